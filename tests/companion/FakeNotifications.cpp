/*
 * Serves the fake object under the notification interface and takes the well-known name on the
 * given connection; each Notify is recorded before it is answered, with an error while failing is
 * set and otherwise with the next id.
 */
#include "tests/companion/FakeNotifications.h"

namespace zq::test {

bool FakeNotifications::serveOn(QDBusConnection connection)
{
    return connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                     QDBusConnection::ExportAllSlots) &&
           connection.registerService(kService);
}

uint FakeNotifications::Notify(const QString& app, uint replacesId, const QString& icon, const QString& summary,
                               const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
{
    calls.push_back({app, replacesId, icon, summary, body, actions, hints, timeout});
    if (failing) {
        // After an error reply the slot's return value is not sent back.
        sendErrorReply(QDBusError::Failed, QStringLiteral("told to fail"));
        return 0;
    }
    return nextId_++;
}

} // namespace zq::test
