// A single-profile exchange file imported into the live configuration and the profile exported again: the import
// puts the file's repaired profile, named after the file, into the current slot and touches nothing else, a file that
// holds no profile is refused without a change, and an export into the same file reads back as the profile in memory.
#include "core/ConfigurationStore.h"
#include "session/LiveConfiguration.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProfileChecks.h"

namespace {

// Three slots on sections out of order, the third current; the first two names are what an import of "Game.ini"
// must not take.
const QByteArray kSettings = "[Setting]\nTotle=3\nCurrent=2\nActive=0\n0=2\n1=0\n2=1\n"
                             "[Profile2Setting]\nProfil_Name=Game\n"
                             "[Profile0Setting]\nProfil_Name=Game(1)\nMouse_Speed=9\n"
                             "[Profile1Setting]\nProfil_Name=Current\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zq;
    static const DataFiles files{fuzz::ScratchPath(QStringLiteral("GamingMouse")), QString(), QString()};
    static const QString exchange = fuzz::ScratchPath(QStringLiteral("Game.ini"));
    static LiveConfiguration live(files, {});
    fuzz::WriteInput(files.settings, kSettings);
    live.Load();
    const ProfileSet before = live.profiles();
    fuzz::WriteInput(exchange, fuzz::Bytes(data, size));

    ProfileRecord expected;
    LoadProfile(exchange, expected, 0, true);
    expected.Profil_Name = LiveConfiguration::ImportedProfileName(exchange, before, before.Current);
    expected.Validate(false);

    // A file that is no profile is refused and changes nothing; any other imports.
    const IniFile read(exchange);
    const bool isProfile = read.isText() && read.HasSection(QStringLiteral("ProfileSetting"));
    const LiveConfiguration::ProfileImportResult result = live.ImportProfile(exchange);
    if (!isProfile) {
        ZQ_FUZZ_CHECK(result == LiveConfiguration::ProfileImportResult::Unreadable);
        ZQ_FUZZ_CHECK(live.profiles() == before);
        return 0;
    }
    ZQ_FUZZ_CHECK(result == LiveConfiguration::ProfileImportResult::Imported);
    ProfileSet after = live.profiles();
    fuzz::CheckSetRanges(after);
    ZQ_FUZZ_CHECK(after.profiles[before.Current] == expected);
    after.profiles[before.Current] = before.profiles[before.Current];
    ZQ_FUZZ_CHECK(after == before);

    ZQ_FUZZ_CHECK(live.ExportProfile(exchange));
    ProfileRecord exported;
    LoadProfile(exchange, exported, 0, true);
    ZQ_FUZZ_CHECK(exported == live.current());
    return 0;
}
