#pragma once
// The times a file system keeps for a file, and the two moves of another program that leave them looking as they were:
// putting the modification time back after a write, and writing within the second of the last write on a file system
// that counts whole seconds. Which of them the code under test must see through is left to the tests.

#include <QString>
#include <QtGlobal>

namespace zq::platform {
class ManualClock;
}

namespace zq::test {

struct FileTimes {
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    friend bool operator==(const FileTimes&, const FileTimes&) = default;
};

// All zero for a file that cannot be looked at.
FileTimes TimesOf(const QString& path);
// Sets the modification time of path, leaving its access time; the system sets the change time to now.
bool SetModificationTime(const QString& path, qint64 modifiedNs);
// Sleeps until the real-time clock has just started a new second, so that the steps after it fall within one second.
void WaitForNewSecond();
// Moves clock on until its real time lies ms past the newer of path's times, as if the file had been left alone that
// long; a clock already past that point stays where it is.
void AdvancePastFileTimes(platform::ManualClock& clock, const QString& path, int ms);

} // namespace zq::test
