#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace zq::platform {

namespace {

QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The entries of a folder in code-point order. Skins look up many names that are not there (a control without a
// mask, a state without its own image), so the listing is kept until the folder changes. Paths are resolved on more
// than one thread (windows decode pictures in the background), so the kept listings are shared under a lock.
QStringList SortedEntries(const QString& folder)
{
    struct Listing {
        std::filesystem::file_time_type modified;
        QStringList entries;
    };
    static std::mutex lock;
    static QHash<QString, Listing> listings;
    // The folder's time without the calendar conversions QFileInfo makes, which cost more than the listing saves.
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(std::filesystem::path(folder.toStdString()), error);
    const std::lock_guard guard(lock);
    Listing& listing = listings[folder];
    if (error || listing.modified != modified || listing.entries.isEmpty()) {
        listing.entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
        std::sort(listing.entries.begin(), listing.entries.end());
        listing.modified = modified;
    }
    return listing.entries;
}

// Finds `name` among the entries of `folder`: the exact name if present, else the first case-insensitive match in
// code-point order so that the choice does not depend on the file system's listing order.
QString matchEntry(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + name))
        return name;
    for (const QString& entry : SortedEntries(folder)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

void setProgramFolderForTesting(const QString& folder)
{
    programFolderOverride() = folder.isEmpty() ? QString() : withTrailingSlash(folder);
}

QString resolveProgramPath(const QString& backslashPath)
{
    QString path = backslashPath;
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/'))
        return path;

    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QStringList components;
    for (const QString& part : parts) {
        // Skin files are authored outside the tool; they must not reach above the program folder.
        if (part == u"..")
            return {};
        if (part != u".")
            components << part;
    }

    // Skins name their files as they are spelled on disk, so one look at the whole path usually settles it.
    const QString exact = programFolder() + components.join(u'/');
    if (QFileInfo::exists(exact))
        return QDir::toNativeSeparators(exact);

    QString resolved = programFolder();
    bool lookingUp = true;
    for (qsizetype i = 0; i < components.size(); ++i) {
        QString name = components[i];
        if (lookingUp) {
            const QString match = matchEntry(resolved, name);
            if (match.isEmpty())
                lookingUp = false;
            else
                name = match;
        }
        resolved += name;
        if (i + 1 < components.size())
            resolved += u'/';
    }
    return QDir::toNativeSeparators(resolved);
}

} // namespace zq::platform
