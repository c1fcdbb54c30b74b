#include "platform/UserFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace zq::platform {

namespace {

constexpr auto kVendor = "Quarvel";
constexpr auto kProduct = "ZQ4105";
constexpr qsizetype kReadableNameLength = 24;

std::optional<QString>& fallbackParentOverride()
{
    static std::optional<QString> parent;
    return parent;
}

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString existingFolderOrHome(const QString& folder)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return withTrailingSlash(folder);
    return withTrailingSlash(QDir::homePath());
}

// A folder we put sockets in must be ours and closed to everybody else, or another user could replace them.
bool isPrivateFolder(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

QString fallbackRuntimeFolder()
{
    const QString parent = fallbackParentOverride().value_or(QStringLiteral("/tmp"));
    const QString folder = parent + QStringLiteral("/zq4105-%1").arg(geteuid());
    const QByteArray encoded = QFile::encodeName(folder);
    // mkdir fails on anything already there, including a symlink planted by someone else; lstat then judges it.
    ::mkdir(encoded.constData(), 0700);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) != 0 || !isPrivateFolder(info))
        return {};
    return withTrailingSlash(folder);
}

} // namespace

QString configFolder()
{
    return withTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           QStringLiteral("%1/%2/").arg(QLatin1String(kVendor), QLatin1String(kProduct));
}

bool ensureConfigFolder()
{
    const QString base = withTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QDir().mkpath(base);
    QDir().mkdir(base + QLatin1String(kVendor));
    QDir().mkdir(configFolder());
    return QFileInfo(configFolder()).isDir();
}

QString stateFolder()
{
    // Qt 6.4 has no state location; relative values are invalid by the XDG rules and ignored.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return withTrailingSlash(base) + QStringLiteral("%1/%2/").arg(QLatin1String(kVendor), QLatin1String(kProduct));
}

bool ensureStateFolder()
{
    QDir().mkpath(stateFolder());
    return QFileInfo(stateFolder()).isDir();
}

QString desktopFolder()
{
    return existingFolderOrHome(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString picturesFolder()
{
    return existingFolderOrHome(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

QString runtimeFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(xdg)) {
        struct stat info {};
        if (::stat(QFile::encodeName(xdg).constData(), &info) == 0 && isPrivateFolder(info))
            return withTrailingSlash(xdg);
    }
    return fallbackRuntimeFolder();
}

QString runtimeFilePath(const QString& name, const QString& suffix)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return {};
    QString readable;
    for (const QChar c : name.left(kReadableNameLength)) {
        const bool safe =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        readable += safe ? c : QChar(u'_');
    }
    // The hash keeps names apart that differ only in replaced characters or beyond the readable part.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return folder + QStringLiteral("zq-") + readable + u'-' + QString::fromLatin1(hash) + suffix;
}

void setRuntimeFallbackParentForTesting(const std::optional<QString>& parent)
{
    fallbackParentOverride() = parent;
}

} // namespace zq::platform
