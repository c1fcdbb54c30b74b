#include "macro/FreshIniFile.h"

#include "core/IniFile.h"
#include "core/TextEncoding.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

// A file written from nothing gets the bytes a new IniFile would: UTF-8 with LF, or UTF-16 for a text UTF-8 cannot
// hold, so every value reads back as it was written.
TEST(FreshIniFileTest, TextIsWrittenAsANewIniFileWouldWriteIt)
{
    struct Case {
        const char* what;
        QString value;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"ASCII", QStringLiteral("Macro 1"), TextEncoding::Utf8},
        {"non-ASCII", QStringLiteral("\u017Dlu\u0165ou\u010Dk\u00FD \U0001F600"), TextEncoding::Utf8},
        {"half of a surrogate pair", QStringLiteral("a") + QChar(0xD83D), TextEncoding::Utf16LE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestFolders folders;
        const QString path = folders.path("MacroSetting");
        FreshIniFile file(path);
        file.WriteString("MacroProfile0", "Name", c.value);
        ASSERT_TRUE(file.Commit());
        EXPECT_EQ(test::ReadBytes(path), EncodeText("[MacroProfile0]\nName=" + c.value + "\n", c.encoding));
        EXPECT_EQ(IniFile(path).GetString("MacroProfile0", "Name", ""), c.value);
    }
}

} // namespace
} // namespace zq
