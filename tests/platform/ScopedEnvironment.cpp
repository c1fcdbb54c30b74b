#include "ScopedEnvironment.h"

#include <QtGlobal>

namespace zq::platform::test {

ScopedEnvironment::~ScopedEnvironment()
{
    // Newest first, so a variable set twice ends with its original value.
    for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
        if (it->value)
            qputenv(it->name.constData(), *it->value);
        else
            qunsetenv(it->name.constData());
    }
}

void ScopedEnvironment::set(const char* name, const std::optional<QByteArray>& value)
{
    saved_.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace zq::platform::test
