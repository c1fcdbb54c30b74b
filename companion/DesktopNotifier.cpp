#include "companion/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace zq::companion {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kAppName = QStringLiteral("Quarvel ZQ4105");
// The icon the installed desktop entries name; a service without it shows its own.
const QString kAppIcon = QStringLiteral(ZQ_APP_ID);

// The start-up question to the bus itself, which answers at once unless something is badly wrong.
constexpr int kProbeTimeoutMs = 500;

QVariant AskBus(const QDBusConnection& connection, const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), method);
    call.setArguments(arguments);
    const QDBusMessage reply = connection.call(call, QDBus::Block, kProbeTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() ? reply.arguments().first()
                                                                                      : QVariant();
}

} // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection connection, QObject* parent)
    : QObject(parent), connection_(std::move(connection))
{
    if (!connection_.isConnected())
        return;
    // Watching starts before the question, so a service coming up in between is not missed.
    auto* watcher = new QDBusServiceWatcher(kService, connection_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) { onOwnerChanged(newOwner); });
    running_ = AskBus(connection_, QStringLiteral("NameHasOwner"), {kService}).toBool();
    activatable_ = AskBus(connection_, QStringLiteral("ListActivatableNames")).toStringList().contains(kService);
}

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::isAvailable() const
{
    return connection_.isConnected() && (running_ || activatable_) && !failed_;
}

bool DesktopNotifier::Show(const QString& summary, const QString& body)
{
    if (!isAvailable())
        return false;
    if (waiting_)
        held_ = Notice{summary, body};
    else
        send(Notice{summary, body});
    return true;
}

void DesktopNotifier::send(const Notice& notice)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // A passing notice: the service need not keep it in its history, nor draw attention to it.
    const QVariantMap hints{{QStringLiteral("transient"), true},
                            {QStringLiteral("urgency"), QVariant::fromValue(uchar(0))}};
    call << kAppName << id_ << kAppIcon << notice.summary << notice.body << QStringList() << hints << kExpireMs;
    sent_ = notice;
    waiting_ = true;
    auto* reply = new QDBusPendingCallWatcher(connection_.asyncCall(call, kReplyTimeoutMs), this);
    connect(reply, &QDBusPendingCallWatcher::finished, this, &DesktopNotifier::onReply);
}

void DesktopNotifier::onReply(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    waiting_ = false;
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        // The service is left until it comes up anew, which also forgets the id.
        failed_ = true;
        const Notice lost = held_.value_or(sent_);
        held_.reset();
        emit undelivered(lost.summary, lost.body);
        return;
    }
    id_ = reply.value();
    if (held_)
        send(*std::exchange(held_, std::nullopt));
}

void DesktopNotifier::onOwnerChanged(const QString& newOwner)
{
    // A new owner knows nothing of the old one's ids, and deserves a try even if the old one failed.
    running_ = !newOwner.isEmpty();
    failed_ = false;
    id_ = 0;
}

} // namespace zq::companion
