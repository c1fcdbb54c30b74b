#pragma once
// Kills a process with SIGKILL at a random moment, as a crash or a power cut would end it, and tells whether that
// moment fell inside a save: the process is stopped first and the files it holds open are looked at. What the
// process does and what is checked after the kill are left to the tests.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <random>

namespace zq::test {

enum class KillMoment {
    Finished, // the process had ended on its own
    Between,  // no save was under way
    MidSave,  // it held a temporary file of a watched folder open: a save was under way
};

// Stops the process pid with SIGSTOP, reads which files it holds open and kills it with SIGKILL; reaping it is left to
// its parent. watchedFolders are the folders whose saves count. It touches no object of the caller's, so any thread
// may call it.
KillMoment StopAndKill(qint64 pid, const QStringList& watchedFolders);

// The same for a process started with QProcess, which reaps it.
KillMoment StopAndKill(QProcess& process, const QStringList& watchedFolders);

// A random wait, uniform between 0 and upToUs microseconds, for each round.
class RandomMoments {
public:
    explicit RandomMoments(unsigned seed) : random_(seed) {}
    int Next(int upToUs) { return std::uniform_int_distribution<int>(0, upToUs)(random_); }

private:
    std::mt19937 random_;
};

// What a soak did, for its report.
struct KillTally {
    int attempts = 0;
    int finished = 0; // ended on their own before the kill came
    int midSave = 0;
    int temporariesLeft = 0; // kills between a temporary's name and its rename; the next save removed each

    void Count(KillMoment moment);
    // One line: the kind, where the kills landed and the time taken.
    QString Summary(const QString& kind, qint64 elapsedMs) const;
};

// Starts program with arguments and this process's environment, its output dropped; false when it does not start.
bool StartQuietly(QProcess& process, const QString& program, const QStringList& arguments = {});

} // namespace zq::test
