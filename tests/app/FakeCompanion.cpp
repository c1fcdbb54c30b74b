// Stands in for the companion: owns its window title and prints each message it gets; with --hang it never
// answers a message, like a companion stuck in device work. Runs until killed.
#include "core/CompanionProtocol.h"
#include "platform/Messages.h"
#include "platform/WindowDirectory.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstring>

namespace {

class Endpoint : public zq::platform::MessageTarget {
public:
    explicit Endpoint(bool hang) : hang_(hang) {}
    zq::platform::LResult onMessage(quint32 msg, zq::platform::WParam, zq::platform::LParam) override
    {
        std::printf("message %u\n", msg);
        std::fflush(stdout);
        while (hang_)
            QThread::sleep(60);
        return 1;
    }

private:
    bool hang_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Endpoint endpoint(argc > 1 && std::strcmp(argv[1], "--hang") == 0);
    if (!zq::platform::registerWindow(zq::kCompanionTitle, &endpoint, zq::platform::Reach::OtherProcesses))
        return 3;
    return QCoreApplication::exec();
}
