#pragma once

// Sets or clears environment variables for the lifetime of a test and puts the old values back afterwards. Which
// variables matter to the code under test is for each test to say.

#include <QByteArray>
#include <QList>
#include <optional>

namespace zq::platform::test {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // nullopt removes the variable.
    void set(const char* name, const std::optional<QByteArray>& value);

private:
    struct Saved {
        QByteArray name;
        std::optional<QByteArray> value;
    };
    QList<Saved> saved_;
};

} // namespace zq::platform::test
