// Stands in for the companion: owns its window title, counts the messages it gets, runs until killed.
#include "core/CompanionProtocol.h"
#include "platform/Messages.h"
#include "platform/WindowDirectory.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

class Endpoint : public zq::platform::MessageTarget {
public:
    zq::platform::LResult onMessage(quint32 msg, zq::platform::WParam, zq::platform::LParam) override
    {
        std::printf("message %u\n", msg);
        std::fflush(stdout);
        return 1;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Endpoint endpoint;
    if (!zq::platform::registerWindow(zq::kCompanionTitle, &endpoint, zq::platform::Reach::OtherProcesses))
        return 3;
    return QCoreApplication::exec();
}
