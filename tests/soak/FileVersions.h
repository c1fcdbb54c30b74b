#pragma once
// The contents the files of one folder may have at any moment of a soak: for each file every version a writer made,
// byte for byte, and whether it may be missing. A file holding anything else is a mix of two versions or a part of
// one. How the versions are found, and what they mean, is left to the tests.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zq::test {

class FileVersions {
public:
    explicit FileVersions(QString folder) : folder_(std::move(folder)) {}

    const QString& folder() const { return folder_; }
    QString path(const QString& name) const { return folder_ + u'/' + name; }

    // Takes every file of the folder, as it is now, for one of its versions; returns how many versions were new.
    int Record();
    void Add(const QString& name, const QByteArray& bytes) { versions_[name].insert(bytes); }
    void AllowMissing(const QString& name) { mayBeMissing_.insert(name); }
    int count(const QString& name) const { return static_cast<int>(versions_.value(name).size()); }

    // What is wrong with the folder after writers were killed; empty when nothing is. Each file must hold one of its
    // versions, and the folder nothing but the files and temporaries ("<file>.partial-XXXXXX") that killed writers
    // left. Such a temporary was named only once complete, so it must hold a version too, and the next save of its
    // file, made here, must remove it; temporariesLeft counts them. Where the writers named their temporaries from
    // the start (namedFromStart), a killed one may have left one half written, which the next save must still remove.
    QStringList Check(int& temporariesLeft, bool namedFromStart = false) const;

private:
    QString folder_;
    QHash<QString, QSet<QByteArray>> versions_;
    QSet<QString> mayBeMissing_;
};

} // namespace zq::test
