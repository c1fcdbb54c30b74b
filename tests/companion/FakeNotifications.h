#pragma once
// A stand-in for the desktop's notification service: records every notice it is sent and answers with ids 7, 8, ...,
// or with an error while told to fail.

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace zq::test {

class FakeNotifications : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString app;
        uint replacesId = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
    };

    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");

    // Serves the service's object on connection and takes its name there; false when either is refused.
    bool serveOn(QDBusConnection connection);

    // Forgets the calls and answers from 7 again.
    void reset()
    {
        calls.clear();
        nextId_ = 7;
    }

    std::vector<Call> calls;
    bool failing = false;

public slots:
    uint Notify(const QString& app, uint replacesId, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout);

private:
    uint nextId_ = 7;
};

} // namespace zq::test
