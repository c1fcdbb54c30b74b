/*
 * Starts the helper binary named by ZQ_PLATFORM_TEST_HELPER with its error output forwarded and
 * splits its standard output into lines. Every wait and lines() call collects first, so lines_
 * holds every complete line seen so far and partial_ holds the unfinished tail. The destructor
 * kills a helper that is still running.
 */
#include "HelperProcess.h"

#include <QDeadlineTimer>
#include <QTest>

namespace zq::platform::test {

HelperProcess::HelperProcess(const QStringList& args)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(ZQ_PLATFORM_TEST_HELPER), args);
    process_.waitForStarted();
}

HelperProcess::~HelperProcess()
{
    kill();
}

bool HelperProcess::waitForLine(const QString& line, int timeoutMs, bool serveEvents)
{
    if (!serveEvents) {
        const QDeadlineTimer deadline(timeoutMs);
        for (collect(); !lines_.contains(line) && !deadline.hasExpired(); collect())
            process_.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
        return lines_.contains(line);
    }
    // Stops early when the helper exits; the lines it printed before are still checked.
    const bool ended = QTest::qWaitFor(
        [&] {
            collect();
            return lines_.contains(line) || process_.state() == QProcess::NotRunning;
        },
        timeoutMs);
    collect();
    // ended is also true when the helper exited, so the final check on the line decides the
    // result.
    return ended && lines_.contains(line);
}

int HelperProcess::waitForExit(int timeoutMs)
{
    if (!QTest::qWaitFor([&] { return process_.state() == QProcess::NotRunning; }, timeoutMs))
        return -1;
    collect();
    // A crash gives -1, just like a timeout.
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void HelperProcess::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(5000);
}

QStringList HelperProcess::lines()
{
    collect();
    return lines_;
}

void HelperProcess::collect()
{
    partial_ += process_.readAllStandardOutput();
    // With partial_ "ready\ngot", "ready" joins lines_ and "got" waits for its newline.
    for (qsizetype end = partial_.indexOf('\n'); end >= 0; end = partial_.indexOf('\n')) {
        lines_ << QString::fromUtf8(partial_.left(end));
        partial_.remove(0, end + 1);
    }
}

} // namespace zq::platform::test
