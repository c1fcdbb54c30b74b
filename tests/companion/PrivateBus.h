#pragma once
// A D-Bus daemon of a test's own in a temporary folder: no service is there but those the test registers, and the
// bus can start only the services the test names (with a program that fails at once). It ends with the object.

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace zq::test {

class PrivateBus {
public:
    // activatable: well-known names the bus offers to start.
    explicit PrivateBus(const QStringList& activatable = {});
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // False where the program is missing; tests then skip.
    static bool daemonInstalled();

    // Starts the daemon and reads its address; false when it does not start within 5 s.
    bool start();
    const QString& address() const { return address_; }
    // A new connection to the bus under a name of its own; closed when the bus ends.
    QDBusConnection connect();

private:
    QTemporaryDir dir_;
    QStringList activatable_;
    QProcess daemon_;
    QString address_;
    QStringList connections_;
};

} // namespace zq::test
