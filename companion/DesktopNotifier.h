#pragma once
// Shows the companion's short notices through the desktop's notification service on a D-Bus connection, each
// replacing the one before, and says when the service is not there so the caller can show the notice itself.
// Nothing here waits on the bus once it is made: calls go out asynchronously and their replies come back as events.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <optional>

class QDBusPendingCallWatcher;

namespace zq::companion {

class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    // How long the service shows a notice, as long as the companion's own notice window stays.
    static constexpr int kExpireMs = 1500;
    // A call not answered by then counts as failed, and its notice is handed back.
    static constexpr int kReplyTimeoutMs = 2000;

    // Asks the bus once, briefly, whether the service is running or can be started; from then on the bus reports
    // the service coming and going. Make it before the companion serves messages.
    explicit DesktopNotifier(QDBusConnection connection, QObject* parent = nullptr);
    ~DesktopNotifier() override;

    // True when the connection is up, the service is running or can be started, and its last call did not fail
    // since it last came up.
    bool isAvailable() const;
    // True while a notice is on its way to the service and its id has not come back.
    bool isWaiting() const { return waiting_; }

    // Sends the notice, or holds it while an earlier one waits for its id, replacing any notice held before.
    // False when the service is not available: the caller shows the notice another way.
    bool Show(const QString& summary, const QString& body);

signals:
    // A notice that Show accepted never reached the service, and no newer one followed it.
    void undelivered(const QString& summary, const QString& body);

private:
    struct Notice {
        QString summary;
        QString body;
    };

    void send(const Notice& notice);
    void onReply(QDBusPendingCallWatcher* call);
    void onOwnerChanged(const QString& newOwner);

    QDBusConnection connection_;
    bool running_ = false;     // the service has an owner on the bus
    bool activatable_ = false; // the bus can start the service
    bool failed_ = false;      // the last call failed; cleared when the service's owner changes
    bool waiting_ = false;
    uint id_ = 0; // the service's id of the last notice, which the next one replaces
    Notice sent_;
    std::optional<Notice> held_;
};

} // namespace zq::companion
