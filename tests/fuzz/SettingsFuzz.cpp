// The settings file as the tool and the companion read it: whatever the file holds, the repaired set is in range and
// stays as it is when repaired again, a save followed by a load gives the same profiles back, and saving them again
// changes no byte.
#include "core/ConfigurationStore.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProfileChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zq;
    static const QString path = fuzz::ScratchPath(QStringLiteral("GamingMouse"));
    fuzz::WriteInput(path, fuzz::Bytes(data, size));

    const ProfileSet loaded = ReadConfiguration(path);
    fuzz::CheckSetRanges(loaded);
    ProfileSet repairedAgain = loaded;
    repairedAgain.Validate();
    ZQ_FUZZ_CHECK(repairedAgain == loaded);

    ZQ_FUZZ_CHECK(SaveAll(path, loaded));
    const QByteArray saved = fuzz::ReadBack(path);
    const ProfileSet reloaded = ReadConfiguration(path);
    ZQ_FUZZ_CHECK(fuzz::SameInUse(reloaded, loaded));
    ZQ_FUZZ_CHECK(SaveAll(path, reloaded));
    ZQ_FUZZ_CHECK(fuzz::ReadBack(path) == saved);
    return 0;
}
