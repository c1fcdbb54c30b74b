#pragma once
// What every fuzz target shares: the input as bytes, files in a scratch folder made once per process, and the check
// that stops the run naming the property that failed. What a target feeds the code and what it asserts is its own.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace zq::fuzz {

// Prints the property that does not hold and where, then aborts, which the fuzzer records as a crash with its input.
[[noreturn]] void Fail(const char* property, const char* file, int line);

QByteArray Bytes(const std::uint8_t* data, std::size_t size);

// A path in a folder made in TMPDIR at the first call and removed at exit. Every save of the code under test flushes
// its file to disk, which costs more than the code itself unless TMPDIR is a memory file system (scripts/fuzz.sh
// makes it one).
QString ScratchPath(const QString& name);

// Puts bytes into the file at path as they are, without the atomic replacement the code under test uses.
void WriteInput(const QString& path, const QByteArray& bytes);
QByteArray ReadBack(const QString& path);

} // namespace zq::fuzz

// A property every input must keep; unlike assert it stays in every build.
#define ZQ_FUZZ_CHECK(condition) ((condition) ? void() : ::zq::fuzz::Fail(#condition, __FILE__, __LINE__))
