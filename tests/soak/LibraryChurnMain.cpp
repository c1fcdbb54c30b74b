// Makes the library churn's saves on the user's macro and recoil libraries, turn after turn, until killed; exits 1
// when a save fails. The argument is the folder of the churn's exchange files.
#include "tests/soak/LibraryChurn.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    zq::test::LibraryChurn churn(zq::DataFiles::ForCurrentUser(), QString::fromLocal8Bit(argv[1]));
    if (!churn.Restore())
        return 1;
    for (int step = 0;; step = (step + 1) % zq::test::LibraryChurn::kSteps) {
        if (!churn.Step(step))
            return 1;
    }
}
