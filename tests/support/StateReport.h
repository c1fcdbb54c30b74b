#pragma once
// Reading the companion's state report from a test. The companion answers a command once it is in effect and writes
// the report right after, so a reader waits for the report's "updated" line to change; what the report must say is
// left to the tests.

#include "tests/support/TestFolders.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QtCore/qtestsupport_core.h>

namespace zq::test {

// The "updated" line of a report; empty when there is none.
inline QByteArray UpdatedLine(const QByteArray& report)
{
    static const QRegularExpression kUpdated(QStringLiteral("^updated: .*$"), QRegularExpression::MultilineOption);
    return kUpdated.match(QString::fromUtf8(report)).captured().toUtf8();
}

// The report at path once its "updated" line differs from the one in before (an empty before: once there is a
// report), or as it is after timeoutMs.
inline QString StateReportAfter(const QString& path, const QByteArray& before, int timeoutMs = 5000)
{
    const QByteArray old = UpdatedLine(before);
    QByteArray report;
    (void)QTest::qWaitFor(
        [&] {
            report = ReadBytes(path);
            const QByteArray updated = UpdatedLine(report);
            return !updated.isEmpty() && updated != old;
        },
        timeoutMs);
    return QString::fromUtf8(report);
}

} // namespace zq::test
