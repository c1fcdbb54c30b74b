/*
 * Reads the shipped skin files for the main window, once for each language parameter, and checks
 * the layout against the window's size and the images that ship with it. The fixture points the
 * program folder and skin file at the build's copy, and the destructor resets both so later tests
 * start clean. At turns one skin line into a labelled rectangle, and OnPage gathers the lines
 * shown on a page so that overlaps are checked only among controls that appear together. Widths
 * are measured with the skin's own font at the heights the window draws with.
 */
#include "core/FunctionCatalogue.h"
#include "macro/ui/NameListRow.h"
#include "platform/ProgramFolder.h"
#include "session/LiveConfiguration.h"
#include "session/PageRules.h"
#include "session/SkinFile.h"
#include "ui/main/MainWindowIds.h"
#include "ui/skin/ImageLoading.h"
#include "ui/skin/MainBackdrops.h"
#include "ui/skin/SkinText.h"

#include <QFileInfo>
#include <QFontMetrics>

#include <map>

#include <gtest/gtest.h>

namespace zq {
namespace {

struct Placed {
    // Used only in failure messages.
    QString name; // section/key
    QRect rect;
};

// The main window's lines of the shipped skin files, in both languages, with the images the build drew for them.
class ShippedMainSkinTest : public testing::TestWithParam<int> {
protected:
    ShippedMainSkinTest()
    {
        platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
        SetSkinFile(SkinFileForLanguage(GetParam()));
        // Loaded after SetSkinFile, since Width measures with this face.
        LoadSkinFontFace();
    }
    ~ShippedMainSkinTest() override
    {
        SetSkinFile(QString());
        platform::setProgramFolderForTesting(QString());
    }
    static Placed At(const QString& section, const QString& key)
    {
        // Keys are passed exactly as written, so "6 " and "64 " keep their trailing space in the
        // lookup.
        return {section + u'/' + key, ReadSkinItem(section, key).rect.toQRect()};
    }
    static int Width(const QString& text, int height) { return QFontMetrics(SkinFont(height)).horizontalAdvance(text); }

    // What shows on a page: the page's own lines and everything that is always there.
    static std::vector<Placed> OnPage(int page)
    {
        std::vector<Placed> placed;
        // Lines shown on every page, whichever page is selected.
        for (int key : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                        17, 24, 31, 32, 33, 34, 35, 41, 42, 51, 52, 53, 54, 55, 56})
            placed.push_back(At("MAIN", QString::number(key)));
        // The only LIGHT lines that every page shows.
        placed.push_back(At("LIGHT", "9"));
        placed.push_back(At("LIGHT", "10"));
        placed.push_back(At("MAIN_PIC", "LOGO"));
        const auto add = [&placed](const char* section, std::initializer_list<const char*> keys) {
            for (const char* key : keys)
                placed.push_back(At(section, key));
        };
        if (page == kPageButtons) {
            add("MOUSE", {"F1", "F2", "F3", "F4", "F5", "F6", "N1", "N2", "N3", "N4", "N5", "N6"});
            add("MOUSE_PIC", {"Mouse"});
            add("MOUSE_TEXT", {"1"});
        } else if (page == kPageSensitivity) {
            add("SENSITIVITY",
                {"1", "2", "3", "4", "5", "11", "12", "13", "14", "18", "21", "22", "23", "24", "54", "61", "63"});
            add("SENSITIVITY_TEXT", {"1", "2", "3", "4", "5", "6", "7", "8"});
        } else {
            // The lighting page, the only page the tests pass here besides buttons and
            // sensitivity.
            add("LIGHT", {"1", "2", "3", "4", "5", "6 ", "7", "11", "50"});
            for (int key = 21; key <= 44; ++key)
                placed.push_back(At("LIGHT", QString::number(key)));
            add("LIGHT_PIC", {"Light", "1"});
            add("LIGHT_TEXT", {"1", "2", "3", "4", "6", "7"});
        }
        return placed;
    }
};

TEST_P(ShippedMainSkinTest, NothingOnAPageOverlapsAndEverythingFitsTheWindow)
{
    QSize window;
    QImage background;
    // The window takes the background picture's size, so every bound below comes from the image.
    ASSERT_TRUE(LoadPicture(SkinImagePath(SkinValue("MAINSCREEN", "Main")), background, &window));
    EXPECT_NEAR(window.width(), 1200, 50);
    EXPECT_EQ(window.height(), 700);
    EXPECT_EQ(kMainPictureRect.right() + 1, window.width()) << "the main picture reaches the right edge";
    for (int page : {kPageButtons, kPageSensitivity, kPageLighting}) {
        const std::vector<Placed> placed = OnPage(page);
        // Pairwise check, quadratic in the number of lines. OnPage lists only one switch of each
        // pair (61 and 63, not 62 and 64; LIGHT 7 and not 8), so pairs that share a place are not
        // counted as overlaps.
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_FALSE(placed[i].rect.isEmpty()) << placed[i].name.toStdString();
            EXPECT_TRUE(QRect(QPoint(0, 0), window).contains(placed[i].rect)) << placed[i].name.toStdString();
            for (std::size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].rect.intersects(placed[j].rect))
                    << page << ": " << placed[i].name.toStdString() << " and " << placed[j].name.toStdString();
        }
    }
    // The spots lie on the mouse picture, and each pair of switches, like the cycle buttons, shares one place.
    const QRect mouse = At("MOUSE_PIC", "Mouse").rect;
    // M1 to M6 are not in OnPage, so they are checked only against the picture and never against
    // each other.
    for (int row = 1; row <= 6; ++row)
        EXPECT_TRUE(mouse.contains(At("MOUSE", QStringLiteral("M%1").arg(row)).rect)) << row;
    EXPECT_EQ(At("SENSITIVITY", "61").rect, At("SENSITIVITY", "62").rect);
    EXPECT_EQ(At("SENSITIVITY", "63").rect, At("SENSITIVITY", "64 ").rect);
    EXPECT_EQ(At("LIGHT", "7").rect, At("LIGHT", "8").rect);
    // The page texts stay out of the band the window is dragged by.
    for (const char* section : {"MOUSE_TEXT", "SENSITIVITY_TEXT", "LIGHT_TEXT"}) {
        for (int key = 1; key <= 8; ++key) {
            const QRect rect = At(section, QString::number(key)).rect;
            // Keys that a section lacks read as empty rectangles and pass; MOUSE_TEXT has only key
            // 1 in OnPage.
            EXPECT_TRUE(rect.isEmpty() || rect.top() > kTopBand.bottom()) << section << key;
        }
    }
}

// A button has one number: its row's badge shows the number the library lists give it, and the rows stand in the
// order of those numbers, top to bottom.
TEST_P(ShippedMainSkinTest, EachRowsBadgeShowsItsButtonsNumberAndTheRowsStandInThatOrder)
{
    // Sorted by number, so iteration below runs from the lowest number to the highest.
    std::map<int, int> rowTopByNumber;
    for (int button = 1; button <= kShownButtons; ++button) {
        SCOPED_TRACE(button);
        const SkinItem badge = ReadSkinItem("MOUSE", QStringLiteral("N%1").arg(button));
        const QString number = AssignedButtonLabel(button);
        EXPECT_EQ(badge.text.toQString(), number);
        EXPECT_EQ(ReadSkinItem("MOUSE", QStringLiteral("F%1").arg(button)).rect.top, badge.rect.top) << "one row";
        // toInt gives 0 for a label that is not a number, and a label used twice overwrites its
        // entry; the size check then fails.
        rowTopByNumber[number.toInt()] = badge.rect.top;
    }
    // Proves the numbers are distinct: for example, two badges both reading 3 would leave fewer
    // entries than kShownButtons.
    ASSERT_EQ(rowTopByNumber.size(), static_cast<std::size_t>(kShownButtons));
    int above = -1;
    // Each row must sit strictly lower than the row with the next smaller number; starting from -1
    // lets a row at top 0 pass.
    for (const auto& [number, top] : rowTopByNumber) {
        EXPECT_GT(top, above) << "the row numbered " << number;
        above = top;
    }
}

TEST_P(ShippedMainSkinTest, EveryTextFitsOnOneLineOfItsRectangle)
{
    struct Text {
        const char* section;
        const char* key;
        int height;
    };
    const Text texts[] = {
        {"MOUSE_TEXT", "1", kHeadlineFontHeight},   {"LIGHT_TEXT", "1", kHeadlineFontHeight},
        {"LIGHT_TEXT", "2", kHeadlineFontHeight},   {"LIGHT_TEXT", "3", kBodyFontHeight},
        {"LIGHT_TEXT", "4", kBodyFontHeight},       {"LIGHT_TEXT", "6", kBodyFontHeight},
        {"LIGHT_TEXT", "7", kBodyFontHeight},       {"SENSITIVITY_TEXT", "1", kBodyFontHeight},
        {"SENSITIVITY_TEXT", "2", kBodyFontHeight}, {"SENSITIVITY_TEXT", "3", kBodyFontHeight},
        {"SENSITIVITY_TEXT", "4", kBodyFontHeight}, {"SENSITIVITY_TEXT", "5", kBodyFontHeight},
        {"SENSITIVITY_TEXT", "6", kBodyFontHeight}, {"SENSITIVITY_TEXT", "7", kBodyFontHeight},
        {"SENSITIVITY_TEXT", "8", kBodyFontHeight},
    };
    for (const Text& t : texts) {
        const QString line = SkinValue(t.section, t.key);
        SCOPED_TRACE(line.toStdString());
        // name, x, y, w, h, text, last: a comma inside the text would cut it.
        EXPECT_EQ(line.count(u','), 6);
        const SkinItem item = ReadSkinItem(t.section, t.key);
        EXPECT_FALSE(item.text.isEmpty());
        // Checks a single line: the text's width must fit and the rectangle must be as tall as one
        // font line.
        EXPECT_LE(Width(item.text.toQString(), t.height), item.rect.width());
        EXPECT_GE(item.rect.height(), QFontMetrics(SkinFont(t.height)).height());
    }
}

TEST_P(ShippedMainSkinTest, EveryCaptionFitsItsControl)
{
    constexpr int kCaption = 21; // the main window's buttons
    for (const char* section : {"MAIN", "MOUSE", "SENSITIVITY", "LIGHT"}) {
        for (int key = 1; key <= 64; ++key) {
            const SkinItem item = ReadSkinItem(section, QString::number(key));
            const QString caption = item.text.toQString();
            // Keys with no caption, including missing lines, are skipped.
            if (caption.isEmpty())
                continue;
            // A button of the shared flat set carries its icon, as wide as the button is high, left of the text.
            const int room = item.rect.width() - (item.name.toQString().startsWith("btnPng") ? item.rect.height() : 0);
            // 8 pixels of margin: a 120 by 30 "btnPng" button leaves 90 pixels of room, so its
            // caption may be at most 82 wide.
            EXPECT_LE(Width(caption, kCaption) + 8, room) << section << "/" << key << " " << caption.toStdString();
        }
    }
    // Rows and the effect button read from the left and keep clear of the chevron at their right end.
    constexpr int kChevron = 34;
    // Every function a button row can show must fit after a 14 pixel inset and the chevron.
    const int row = ReadSkinItem("MOUSE", "F1").rect.width() - 14 - kChevron;
    for (const FunctionInfo& function : ButtonFunctions())
        EXPECT_LE(Width(FuncString(function.code), kCaption), row) << FuncString(function.code).toStdString();
    const int effect = ReadSkinItem("LIGHT", "6 ").rect.width() - 12 - kChevron;
    for (const FunctionInfo& function : LightingEffects())
        EXPECT_LE(Width(FuncString(function.code), kCaption), effect) << FuncString(function.code).toStdString();
    const int name = ReadSkinItem("MAIN", "51").rect.width() - 10;
    // The default profile name with " 6" appended, the suffix used for the sixth profile, must fit
    // the profile name field.
    EXPECT_LE(Width(FuncString(kTextDefaultProfileName) + " 6", kCaption), name);
}

TEST_P(ShippedMainSkinTest, EveryImageTheWindowNamesWasDrawn)
{
    for (const char* section : {"MAIN", "MOUSE", "SENSITIVITY", "LIGHT"}) {
        for (const QString key :
             {"1", "3", "7", "10", "11", "21", "31", "41", "51", "61", "64 ", "6 ", "F1", "N1", "M1"}) {
            const SkinItem item = ReadSkinItem(section, key);
            QString name = item.name.toQString();
            // These names are skipped because no "_normal.png" image is checked for them.
            if (name.isEmpty() || name == "area" || name == "edit" || name == "list")
                continue;
            if (name.startsWith("btnPng"))
                name = "btnPng";
            // These lines use a separate "_bar" image. For "F1", "N1" and "M1", toInt gives 0, so
            // they never take this branch.
            if (QString(section) == "LIGHT" && (key == "1" || key == "2"))
                name += "_bar";
            else if (QString(section) == "SENSITIVITY" && key.toInt() >= 1 && key.toInt() <= 5)
                name += "_bar";
            EXPECT_TRUE(QFileInfo::exists(SkinImagePath(name + "_normal.png"))) << section << "/" << key.toStdString();
        }
    }
    for (const auto& [section, key] : std::vector<std::pair<QString, QString>>{{"MAIN_PIC", "FRRAME"},
                                                                               {"MAIN_PIC", "FRRAME2"},
                                                                               {"MAIN_PIC", "LOGO"},
                                                                               {"MOUSE_PIC", "Mouse"},
                                                                               {"LIGHT_PIC", "Light"},
                                                                               {"LIGHT_PIC", "1"}}) {
        const SkinItem item = ReadSkinItem(section, key);
        QImage picture;
        QSize size;
        // Picture names come from the item's text and are read from the DefaultPic folder.
        EXPECT_TRUE(LoadAlphaImage(SkinImagePath("DefaultPic\\" + item.text.toQString()), picture, &size))
            << key.toStdString();
        // The frames are one column stretched across their place, cheap to decode; the others are drawn at their own
        // size, so painting never scales them.
        const bool frame = key.startsWith("FRRAME");
        EXPECT_EQ(size, frame ? QSize(1, item.rect.height()) : item.rect.toQRect().size()) << key.toStdString();
    }
    QImage picture;
    EXPECT_TRUE(LoadPicture(SkinImagePath("DefaultPic\\BGDef.jpg"), picture));
    // The default background must match the main picture's rectangle exactly, with no scaling.
    EXPECT_EQ(picture.size(), kMainPictureRect.size());
    // Only checks that the six profile pictures load; their sizes are not tested.
    for (int profile = 1; profile <= 6; ++profile)
        EXPECT_TRUE(LoadPicture(SkinImagePath(QStringLiteral("DefaultPic\\Profile %1.jpg").arg(profile)), picture));
}

// Every test runs for both language parameters, 1 and 0, each with its own skin file.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedMainSkinTest, testing::Values(1, 0));

} // namespace
} // namespace zq
