#include "companion/CommandLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zq::companion {

namespace {

QString OneLine(QString text)
{
    for (QChar& ch : text) {
        if (ch == u'\n' || ch == u'\r')
            ch = u' ';
    }
    return text;
}

QString LocalTimeStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    // With an explicit offset the stamp stays unambiguous when the log is read in another time zone.
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

} // namespace

CommandLog::CommandLog(QString path, qint64 limitBytes) : path_(std::move(path)), limitBytes_(limitBytes) {}

bool CommandLog::append(const QString& command, const QString& result)
{
    if (path_.isEmpty())
        return false;
    const QByteArray line =
        QStringLiteral("%1 %2: %3\n").arg(LocalTimeStamp(), OneLine(command), OneLine(result)).toUtf8();
    rotateIfFull(line.size());
    if (!open())
        return false;
    // Flushed line by line: a reader sees every command as soon as it is logged.
    return file_->write(line) == line.size() && file_->flush();
}

bool CommandLog::open()
{
    if (file_ && file_->isOpen())
        return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    file_ = std::make_unique<QFile>(path_);
    return file_->open(QIODevice::WriteOnly | QIODevice::Append);
}

void CommandLog::rotateIfFull(qint64 incomingBytes)
{
    qint64 size = 0;
    if (file_ && file_->isOpen()) {
        size = file_->size();
    } else {
        const QFileInfo info(path_);
        if (!info.isFile())
            return;
        size = info.size();
    }
    if (size == 0 || size + incomingBytes <= limitBytes_)
        return;
    file_.reset();
    QFile::remove(previousPath());
    QFile::rename(path_, previousPath());
}

} // namespace zq::companion
