/*
 * Checks reading of skin lines and skin files. ParseSkinLine splits a comma line into name,
 * rectangle, single-image flag and text, cutting name and text to lengths that ParseSkinLineWhole
 * does not cut, and both hold huge numbers to a limit. SkinFile is checked for choosing the
 * language file, case-blind names, hexadecimal text keys and defaults, DrawSkinPicture for scaling
 * and skipping missing pictures, and the shipped language files for every text in use.
 */
#include "session/SkinFile.h"
#include "core/FunctionCatalogue.h"
#include "platform/ProgramFolder.h"
#include "session/SkinItem.h"
#include "tests/support/TestFolders.h"
#include "ui/skin/SkinPicture.h"
#include "ui/skin/SkinText.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(ParseSkinLineTest, Fields)
{
    struct Case {
        const char* line;
        const char* name;
        SkinRect rect;
        int singleImage;
        const char* text;
    };
    // Fields after the name are left, top, width and height, kept as left, top, right and bottom:
    // 10, 20, 80, 30 gives right 90 and bottom 50. The flag is 1 whenever TRUE appears in the
    // line, even in NOTTRUE or CaptionTRUE; a line with no comma has an empty name; a non-number
    // such as x leaves top, width and height at 0; and escapes like \r\n stay as written.
    const Case cases[] = {
        {"OK,10,20,80,30,TRUE,Apply,", "OK", {10, 20, 90, 50}, 1, "Apply"},
        {"OK,10,20,80,30,FALSE,Apply,", "OK", {10, 20, 90, 50}, 0, "Apply"},
        {"Icon,5,6,7,8", "Icon", {5, 6, 12, 14}, 0, "7"},
        {"Logo,1,2,3,4,logo.png,0", "Logo", {1, 2, 4, 6}, 0, "logo.png"},
        {"A,1,2", "A", {1, 2, 1, 2}, 0, "1"},
        {"Caption", "", {0, 0, 0, 0}, 0, ""},
        {"CaptionTRUE", "", {0, 0, 0, 0}, 1, ""},
        {"B,1,2,3,4,NOTTRUE,Go,", "B", {1, 2, 4, 6}, 1, "Go"},
        {"B,1,x,3,4,t,", "B", {1, 0, 1, 0}, 0, "t"},
        {"B, 7,-2,10,10,t,", "B", {7, -2, 17, 8}, 0, "t"},
        {"", "", {0, 0, 0, 0}, 0, ""},
        {"Txt,0,0,10,10,Hello\\r\\nWorld,", "Txt", {0, 0, 10, 10}, 0, "Hello\\r\\nWorld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SkinItem item = ParseSkinLine(QString::fromUtf8(c.line));
        EXPECT_EQ(item.name.toQString(), QString::fromUtf8(c.name));
        EXPECT_EQ(item.rect, c.rect);
        EXPECT_EQ(item.singleImage, c.singleImage);
        EXPECT_EQ(item.text.toQString(), QString::fromUtf8(c.text));
    }
}

TEST(ParseSkinLineTest, LongNameAndTextAreCutToTheirFields)
{
    const QString line = QString(60, u'n') + ",1,2,3,4," + QString(150, u't') + ",";
    const SkinItem item = ParseSkinLine(line);
    EXPECT_EQ(item.name.toQString(), QString(39, u'n'));
    EXPECT_EQ(item.text.toQString(), QString(99, u't'));
    EXPECT_EQ(ParseSkinLineWhole(line).text, QString(150, u't'));
}

// Numbers beyond any screen, up to and past the int range, are held to the skin limit where they are read, so
// edges, sizes and the place of a text in the rectangle come out without overflow.
TEST(ParseSkinLineTest, HugeNumbersAreHeldToTheSkinLimit)
{
    struct Case {
        const char* line;
        SkinRect rect;
        int textTop; // top of a 20-pixel text line placed in the rectangle
    };
    // Values are held to -32767..32767 before the edges are added, so right and bottom reach at
    // most 65534 and -2147483648 becomes -32767, not -32768. The text tops match top + (height -
    // 20) / 2 truncated toward zero: 20 + (30 - 20) / 2 = 25, and -32767 + (-32787) / 2 = -49160.
    const Case cases[] = {
        {"B,2147483647,2147483647,2147483647,2147483647,t,", {32767, 32767, 65534, 65534}, 49140},
        {"B,-2147483648,-2147483648,-2147483648,-2147483648,t,", {-32767, -32767, -65534, -65534}, -49160},
        {"B,99999999999999999999,0,10,4294967296,t,", {32767, 0, 32777, 32767}, 16373},
        {"B,-40000,32768,70000,-1,t,", {-32767, 32767, 0, 32766}, 32757},
        {"B,10,20,80,30,t,", {10, 20, 90, 50}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SkinLine line = ParseSkinLineWhole(QString::fromLatin1(c.line));
        EXPECT_EQ(line.rect, c.rect);
        EXPECT_EQ(ParseSkinLine(QString::fromLatin1(c.line)).rect, c.rect);
        const QRect rect = line.rect.toQRect();
        EXPECT_EQ(rect.width(), c.rect.right - c.rect.left);
        EXPECT_EQ(rect.height(), c.rect.bottom - c.rect.top);
        EXPECT_EQ(SkinTextTop(rect, 20), c.textTop);
    }
}

class SkinFileTest : public ::testing::Test {
protected:
    // Each test gets its own program folder; TearDown restores the empty path and clears the image
    // cache so cached pictures do not carry into later tests.
    void SetUp() override
    {
        QDir().mkpath(folders_.path("program"));
        platform::setProgramFolderForTesting(folders_.path("program"));
    }
    void TearDown() override
    {
        platform::setProgramFolderForTesting(QString());
        ClearImageCache();
    }
    test::TestFolders folders_;
};

TEST_F(SkinFileTest, LanguageSettingChoosesTheFile)
{
    // Spelled in another case on disk: names are looked up without regard to case.
    ASSERT_TRUE(test::WriteBytes(folders_.path("program/LAN/Skin_EN.ini"), "[GLOBAL]\nFONT=Open Sans\n"));
    ASSERT_TRUE(test::WriteBytes(folders_.path("program/lan/skin_cs.INI"), "[GLOBAL]\n"));
    const QString english = QFileInfo(SkinFileForLanguage(1)).fileName();
    EXPECT_EQ(english, "Skin_EN.ini");
    // Only language 1 picks the English file; 0, 2, 15 and -1 all fall to the Czech one.
    for (const int lanId : {0, 2, 15, -1})
        EXPECT_EQ(QFileInfo(SkinFileForLanguage(lanId)).fileName().toLower(), "skin_cs.ini") << lanId;

    EXPECT_EQ(SkinFile(SkinFileForLanguage(1)).FontFace(), "Open Sans");
    // The Czech file has no FONT key, so the face falls back to Segoe UI.
    EXPECT_EQ(SkinFile(SkinFileForLanguage(0)).FontFace(), "Segoe UI");
}

TEST_F(SkinFileTest, NumberedTextsUseUpperCaseHexadecimalKeys)
{
    ASSERT_TRUE(test::WriteBytes(folders_.path("program/Lan/skin_En.ini"),
                                 "[FUNC_STRING]\n0=zero\nA=ten\n90=Macro\nFF=last\n"));
    const SkinFile skin(SkinFileForLanguage(1));
    // Keys are read as upper-case hexadecimal: 10 looks up A, 144 looks up 90 and 255 looks up FF;
    // 17 has no key and gives an empty text.
    EXPECT_EQ(skin.Text(0), "zero");
    EXPECT_EQ(skin.Text(10), "ten");
    EXPECT_EQ(skin.Text(144), "Macro");
    EXPECT_EQ(skin.Text(255), "last");
    EXPECT_EQ(skin.Text(17), "");
    // A missing section or key gives a zero rectangle, and a missing file gives empty texts,
    // without any error.
    EXPECT_EQ(skin.Item("MAIN", "1").rect, (SkinRect{0, 0, 0, 0}));

    EXPECT_EQ(SkinFile(folders_.path("program/Lan/missing.ini")).Text(144), "");
}

// Each skin value answers from its own file, whichever others exist; copies share one parse.
TEST_F(SkinFileTest, ASkinValueAnswersFromItsOwnFile)
{
    const QString englishPath = folders_.path("program/Lan/skin_En.ini");
    ASSERT_TRUE(
        test::WriteBytes(englishPath, "[GLOBAL]\nFONT=Open Sans\n[FUNC_STRING]\n90=Macro\n[MAIN]\n1=b,1,2,3,4,Go,\n"));
    ASSERT_TRUE(test::WriteBytes(folders_.path("program/Lan/skin_Cs.ini"), "[FUNC_STRING]\n90=Makro\n"));
    // Made before the English value and used after it, to show one file's values do not replace
    // another's.
    const SkinFile czech(SkinFileForLanguage(0));

    const SkinFile english(SkinFileForLanguage(1));
    const SkinFile copy = english;
    EXPECT_EQ(copy.Text(144), "Macro");
    EXPECT_EQ(copy.FontFace(), "Open Sans");
    EXPECT_EQ(copy.Item("MAIN", "1").rect, (SkinRect{1, 2, 4, 6}));
    EXPECT_EQ(czech.FontFace(), "Segoe UI");
    // A default-constructed SkinFile has no file and answers with empty text.
    EXPECT_EQ(SkinFile().Text(144), "");
    EXPECT_EQ(czech.Text(144), "Makro");
    EXPECT_EQ(czech.Path(), SkinFileForLanguage(0));
}

TEST_F(SkinFileTest, PictureIsDrawnScaledIntoItsRectangleAndMissingOnesDrawNothing)
{
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QDir().mkpath(folders_.path("program/Skins/defaultpic"));
    // Saved as Skins/defaultpic/Red.PNG while the skin line names red.png, so the picture lookup
    // ignores case in folder and file names.
    ASSERT_TRUE(red.save(folders_.path("program/Skins/defaultpic/Red.PNG")));
    ASSERT_TRUE(test::WriteBytes(folders_.path("program/Lan/skin_En.ini"),
                                 "[MAIN_PIC]\nLOGO=Logo,10,10,20,20,red.png,\nGONE=G,0,0,5,5,none.png,\n"));
    const SkinFile skin(SkinFileForLanguage(1));

    QImage surface(40, 40, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::black);
    {
        QPainter painter(&surface);
        DrawSkinPicture(painter, skin, "MAIN_PIC", "LOGO");
        DrawSkinPicture(painter, skin, "MAIN_PIC", "GONE");
        DrawSkinPicture(painter, skin, "MAIN_PIC", "ABSENT");
    }
    EXPECT_EQ(surface.pixel(10, 10), QColor(Qt::red).rgb());
    EXPECT_EQ(surface.pixel(29, 29), QColor(Qt::red).rgb());
    EXPECT_EQ(surface.pixel(30, 30), QColor(Qt::black).rgb());
    EXPECT_EQ(surface.pixel(2, 2), QColor(Qt::black).rgb());
}

// The shipped language files name every function, effect, warning and the other numbered texts in use.
TEST(LanguageFilesTest, EveryTextInUseIsPresentInBothLanguages)
{
    // Fixed numbered texts, followed by the code of every button function and lighting effect.
    std::vector<int> numbers = {0x10, 0x70, 0x71, 0x72, 0x80, 0x81, 0x90, 0x91};
    for (const FunctionInfo& info : ButtonFunctions())
        numbers.push_back(info.code);
    for (const FunctionInfo& info : LightingEffects())
        numbers.push_back(info.code);

    for (const char* file : {"skin_En.ini", "skin_Cs.ini"}) {
        SCOPED_TRACE(file);
        // Built from ZQ_SOURCE_DIR, so these are the language files in the source tree, not ones
        // in the scratch folder.
        const SkinFile skin(QStringLiteral(ZQ_SOURCE_DIR "/Lan/") + QString::fromLatin1(file));
        EXPECT_EQ(skin.FontFace(), "Open Sans");
        for (const int number : numbers)
            EXPECT_FALSE(skin.Text(number).trimmed().isEmpty()) << "text " << std::hex << number;
        for (const int warning : {11, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24})
            EXPECT_FALSE(skin.Value("WARN_TEXT", QString::number(warning)).isEmpty()) << "warning " << warning;
        // Menu captions are drawn with mnemonics on; a single '&' would vanish.
        for (const int number : numbers)
            EXPECT_FALSE(skin.Text(number).contains(u'&')) << "text " << std::hex << number;
    }
    // Czech is really Czech: its texts differ from the English ones and carry diacritics.
    EXPECT_EQ(SkinFile(QStringLiteral(ZQ_SOURCE_DIR "/Lan/skin_Cs.ini")).Text(0xC2),
              QStringLiteral("P\u0159ep\u00edn\u00e1n\u00ed DPI"));
}

} // namespace
} // namespace zq
