// Saves two different configurations to the file named on the command line, in turn, until killed.
#include "core/ConfigurationStore.h"
#include "tests/core/CrashTestSets.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const auto sets = zq::test::CrashTestSets();
    for (unsigned i = 0;; ++i) {
        if (!zq::SaveAll(path, sets[i % 2]))
            return 1;
    }
}
