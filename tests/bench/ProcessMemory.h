#pragma once
// A process's memory as Linux reports it in /proc/<pid>/status, for benchmarks that set memory beside time.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>

namespace zq::bench {

// The field ("VmRSS:", "VmHWM:", ...) of a process's status in kB; "self" for this process. 0 when it cannot be read.
inline double StatusKb(const QString& process, const char* field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').front().toDouble();
    return 0;
}

} // namespace zq::bench
