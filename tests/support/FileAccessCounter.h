#pragma once
// Counts how often this process opens one file for reading and replaces it by a rename (the last step of every atomic
// save), by standing between the program and the C library's open and rename while a counter lives. What counts as too
// many is left to the tests.

#include <QByteArray>
#include <QString>

namespace zq::test {

class FileAccessCounter {
public:
    // Counts for the file at path, named as the program names it, until the counter goes; one counter at a time.
    explicit FileAccessCounter(const QString& path);
    ~FileAccessCounter();
    FileAccessCounter(const FileAccessCounter&) = delete;
    FileAccessCounter& operator=(const FileAccessCounter&) = delete;

    int reads() const { return reads_; }
    int writes() const { return writes_; }

    // For the stand-ins of open and rename only.
    void Opened(const char* path, int flags);
    void Renamed(const char* to);

private:
    QByteArray path_;
    int reads_ = 0;
    int writes_ = 0;
};

} // namespace zq::test
