#pragma once

// Runs the platform test helper in one role and collects the lines it prints, serving this process's event loop while
// it waits so that the helper can reach endpoints of this process. What the lines mean is left to the tests.

#include <QProcess>
#include <QStringList>

namespace zq::platform::test {

class HelperProcess {
public:
    explicit HelperProcess(const QStringList& args);
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // True once the helper printed exactly this line (now or before). Without serving events, this process's own
    // queue stands still meanwhile, which shows whether something reached the helper without it.
    bool waitForLine(const QString& line, int timeoutMs = 5000, bool serveEvents = true);

    // The exit code, or -1 when it did not exit in time or crashed.
    int waitForExit(int timeoutMs = 5000);

    // Ends the helper with SIGKILL, as a crash would, and reaps it.
    void kill();

    QStringList lines();

private:
    void collect();

    QProcess process_;
    QByteArray partial_;
    QStringList lines_;
};

} // namespace zq::platform::test
