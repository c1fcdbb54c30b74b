#pragma once
// Appends one time-stamped line per device command to a text log, kept open between commands, and moves a full log
// aside to "<path>.1" so the log never grows without bound. What a command is and how its outcome reads is decided by
// the callers.

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace zq::companion {

class CommandLog {
public:
    static constexpr qint64 kDefaultLimitBytes = 1024 * 1024;

    // The log at path; once it would grow past limitBytes it is moved to path + ".1", replacing an older one.
    explicit CommandLog(QString path, qint64 limitBytes = kDefaultLimitBytes);

    // Appends "<local ISO time with offset> <command>: <result>". Line breaks inside either become spaces, so one
    // command always stays one line. False when the log could not be written.
    bool append(const QString& command, const QString& result);

    const QString& path() const { return path_; }
    QString previousPath() const { return path_ + QStringLiteral(".1"); }

private:
    void rotateIfFull(qint64 incomingBytes);
    // The log open for appending, opened again when it was moved aside or removed since; false when it cannot be.
    bool open();

    QString path_;
    qint64 limitBytes_;
    std::unique_ptr<QFile> file_;
};

} // namespace zq::companion
