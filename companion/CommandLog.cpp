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
    QDir().mkpath(QFileInfo(path_).absolutePath());
    rotateIfFull(line.size());
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return file.write(line) == line.size();
}

void CommandLog::rotateIfFull(qint64 incomingBytes)
{
    const QFileInfo info(path_);
    if (!info.isFile() || info.size() == 0 || info.size() + incomingBytes <= limitBytes_)
        return;
    QFile::remove(previousPath());
    QFile::rename(path_, previousPath());
}

} // namespace zq::companion
