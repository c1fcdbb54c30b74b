// Replaces the file named first on the command line with the bytes of the second and the third file in turn, until
// killed; exits 1 when a write fails. Nearly all of its time goes to writing, so two of them on one file write at the
// same moments all the time. A fourth argument "named" gives the temporaries a name from the start, as on a file
// system without files that have none.
#include "core/AtomicWrite.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace {

QByteArray Contents(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    if (argc > 4 && std::strcmp(argv[4], "named") == 0)
        zq::setNamedTemporariesForTesting(true);
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QByteArray versions[] = {Contents(argv[2]), Contents(argv[3])};
    for (unsigned i = 0;; ++i) {
        if (!zq::WriteFileAtomically(target, versions[i % 2]))
            return 1;
    }
}
