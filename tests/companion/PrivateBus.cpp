/*
 * Runs a dbus-daemon of the test's own in a temporary folder. start writes a bus configuration and
 * one service file per activatable name, launches the daemon without forking and takes the first
 * line it prints as the bus address. connect opens connections to that address, so it needs a
 * start that succeeded; the destructor closes every connection and then stops the daemon.
 */
#include "tests/companion/PrivateBus.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace zq::test {

namespace {

const QString kDaemon = QStringLiteral("dbus-daemon");

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    // Succeeds only when every byte is written; a short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

PrivateBus::PrivateBus(const QStringList& activatable) : activatable_(activatable) {}

PrivateBus::~PrivateBus()
{
    // Connections made under a name stay registered in Qt until disconnected by that name.
    for (const QString& name : std::as_const(connections_))
        QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() != QProcess::NotRunning) {
        // The daemon is asked to end first and killed only if it is still running after 5 s.
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000))
            daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

bool PrivateBus::daemonInstalled()
{
    return !QStandardPaths::findExecutable(kDaemon).isEmpty();
}

bool PrivateBus::start()
{
    // The system's session configuration would offer whatever services this machine has installed; this one has its
    // policy but offers only the services the test names.
    const QString services = dir_.filePath(QStringLiteral("services"));
    const QString config = QStringLiteral(R"(<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <servicedir>%2</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                               .arg(dir_.path(), services);
    if (!dir_.isValid() || !QDir().mkpath(services) || !WriteText(dir_.filePath(QStringLiteral("bus.conf")), config))
        return false;
    for (const QString& name : std::as_const(activatable_)) {
        // Exec=/bin/false makes every attempt to start one of these names fail at once.
        if (!WriteText(services + u'/' + name + QStringLiteral(".service"),
                       QStringLiteral("[D-BUS Service]\nName=%1\nExec=/bin/false\n").arg(name)))
            return false;
    }
    // The daemon's error output is dropped; only its standard output, which carries the address,
    // is read.
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    daemon_.start(kDaemon, {QStringLiteral("--config-file=") + dir_.filePath(QStringLiteral("bus.conf")),
                            QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(5000))
        return false;
    // The address ends with a newline, so reading waits, up to 5 s for each chunk, until a whole
    // line is there.
    while (!daemon_.canReadLine()) {
        if (!daemon_.waitForReadyRead(5000))
            return false;
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    return !address_.isEmpty();
}

QDBusConnection PrivateBus::connect()
{
    // The counter is shared by every bus in the process, so names stay distinct across buses:
    // test-bus-1, test-bus-2 and on.
    static int made = 0;
    const QString name = QStringLiteral("test-bus-%1").arg(++made);
    connections_.append(name);
    return QDBusConnection::connectToBus(address_, name);
}

} // namespace zq::test
