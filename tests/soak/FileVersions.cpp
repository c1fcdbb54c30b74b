/*
 * Tracks, for each entry of one folder, every byte-exact version seen, and judges the folder after
 * kills against them. Record snapshots the folder into per-name sets. Check then requires each
 * known file to hold a recorded version, classes unknown entries as allowed temporaries or stray
 * files, and performs a real atomic save to confirm it sweeps each temporary.
 */
#include "tests/soak/FileVersions.h"

#include "core/AtomicWrite.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFileInfo>

namespace zq::test {

namespace {

// Temporaries are recognised by this text anywhere in the name; the part before its last
// occurrence must name a tracked file.
const QString kTemporaryMark = QStringLiteral(".partial-");

QStringList Entries(const QString& folder)
{
    // Hidden and system entries are included so dot-named temporaries are not overlooked.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

int FileVersions::Record()
{
    int added = 0;
    for (const QString& name : Entries(folder_)) {
        QSet<QByteArray>& versions = versions_[name];
        const qsizetype before = versions.size();
        versions.insert(ReadBytes(path(name)));
        // A set ignores duplicates, so recording unchanged bytes adds nothing; a return of 0 means
        // no new versions appeared.
        added += static_cast<int>(versions.size() - before);
    }
    return added;
}

QStringList FileVersions::Check(int& temporariesLeft, bool namedFromStart) const
{
    QStringList problems;
    for (auto it = versions_.cbegin(); it != versions_.cend(); ++it) {
        const QString& name = it.key();
        // A file may be absent only if AllowMissing named it.
        if (!QFileInfo::exists(path(name))) {
            if (!mayBeMissing_.contains(name))
                problems.append(name + QStringLiteral(" is missing"));
        } else if (!it.value().contains(ReadBytes(path(name)))) {
            problems.append(
                QStringLiteral("%1 holds %2 bytes that no writer wrote").arg(name).arg(QFileInfo(path(name)).size()));
        }
    }
    for (const QString& name : Entries(folder_)) {
        if (versions_.contains(name))
            continue;
        // When the mark is absent, lastIndexOf gives -1 and left(-1) returns the whole name; the
        // contains test below catches that case.
        const QString file = name.left(name.lastIndexOf(kTemporaryMark));
        if (!name.contains(kTemporaryMark) || !versions_.contains(file)) {
            problems.append(name + QStringLiteral(" is left in the folder"));
            continue;
        }
        // The counter is the caller's and accumulates across calls.
        ++temporariesLeft;
        const QByteArray left = ReadBytes(path(name));
        // Without names from the start, a temporary is named only once complete, so it must match
        // a recorded version.
        if (!namedFromStart && !versions_.value(file).contains(left))
            problems.append(name + QStringLiteral(" was named before it was complete"));
        // The next save of the file: the same bytes where the file exists, so that nothing but the sweep happens.
        const QByteArray current = QFileInfo::exists(path(file)) ? ReadBytes(path(file)) : left;
        // Rewriting the file's current bytes leaves its content unchanged, so the only effect is
        // the sweep; the temporary must be gone afterward.
        if (!WriteFileAtomically(path(file), current) || QFileInfo::exists(path(name)))
            problems.append(name + QStringLiteral(" outlived the next save of ") + file);
    }
    return problems;
}

} // namespace zq::test
