// Plays the other process in the platform tests:
//   endpoint <title>             owns a window reachable by other processes; prints "ready", then "got <msg> <w> <l>"
//                                per message and answers msg + w + l (kMsgSleep first prints "sleeping" and sleeps
//                                w ms; kMsgClose quits)
//   send <title> <msg> <w> <l>   prints "result <r>" for a send to the window, or "missing"
//   post <title> <msg> <w> <l>   posts to the window and exits at once
//   lock <name>                  prints "acquired" and holds the lock until killed, or exits refused
//   marker <args...>             writes its working folder and arguments, one a line, to marker.txt

#include "HelperProtocol.h"

#include "platform/Messages.h"
#include "platform/RemoteWindow.h"
#include "platform/SingleInstance.h"
#include "platform/WindowDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>

using namespace zq::platform;

namespace {

void say(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

class EchoWindow : public MessageTarget {
public:
    LResult onMessage(quint32 msg, WParam wParam, LParam lParam) override
    {
        if (msg == test::kMsgSleep) {
            say(QStringLiteral("sleeping"));
            QThread::msleep(static_cast<unsigned long>(wParam));
        }
        say(QStringLiteral("got %1 %2 %3").arg(msg).arg(wParam).arg(lParam));
        if (msg == kMsgClose)
            QCoreApplication::quit();
        return msg + wParam + lParam;
    }
};

// An optional third argument sets how long the endpoint lets a connection stay silent.
int runEndpoint(const QString& title, const QString& silenceMs)
{
    if (!silenceMs.isEmpty())
        RemoteWindow::setSendTimeout(silenceMs.toInt());
    EchoWindow window;
    if (!registerWindow(title, &window, Reach::OtherProcesses)) {
        say(QStringLiteral("refused"));
        return test::kExitRefused;
    }
    say(QStringLiteral("ready"));
    return QCoreApplication::exec();
}

int runClient(const QStringList& args, bool post)
{
    if (!waitForWindow(args.value(1), 3000)) {
        say(QStringLiteral("missing"));
        return 1;
    }
    const WindowHandle window = findWindow(args.value(1));
    const quint32 msg = args.value(2).toUInt();
    const qint64 wParam = args.value(3).toLongLong();
    const qint64 lParam = args.value(4).toLongLong();
    if (post)
        return postMessage(window, msg, wParam, lParam) ? 0 : 1;
    say(QStringLiteral("result %1").arg(sendMessage(window, msg, wParam, lParam)));
    return 0;
}

int runLock(const QString& name)
{
    SingleInstance instance(name);
    if (!instance.tryAcquire()) {
        say(QStringLiteral("refused"));
        return test::kExitRefused;
    }
    say(QStringLiteral("acquired"));
    return QCoreApplication::exec();
}

int runMarker(const QStringList& args)
{
    // Renamed into place so the test never reads half a file.
    QFile marker(QStringLiteral("marker.tmp"));
    if (!marker.open(QIODevice::WriteOnly))
        return 1;
    marker.write((QStringList{QDir::currentPath()} + args).join(u'\n').toUtf8());
    marker.close();
    return marker.rename(QStringLiteral("marker.txt")) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString role = args.value(0);
    if (role == u"endpoint")
        return runEndpoint(args.value(1), args.value(2));
    if (role == u"send" || role == u"post")
        return runClient(args, role == u"post");
    if (role == u"lock")
        return runLock(args.value(1));
    if (role == u"marker")
        return runMarker(args.mid(1));
    return 2;
}
