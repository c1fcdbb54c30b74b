/*
 * Tests IniFile, which reads and edits the sections and keys of a text file, together with the
 * text-encoding helpers it relies on. Each test uses the fixture to write raw bytes into a scratch
 * folder and opens an IniFile on that path. It reads with GetString or GetInt and stages edits
 * with WriteString or WriteInt. Only Commit touches the disk, and the test then compares the exact
 * bytes on disk. Reads match names without regard to case and take the first match. Writes keep
 * every byte they do not change, and keep the file's encoding and line ending unless the new text
 * cannot be held in them. Commit returns false when the target cannot be written.
 */
#include "core/IniFile.h"
#include "core/TextEncoding.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include <sys/stat.h>

namespace zq {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Gives each test its own scratch folder. file() always writes to the same file.ini path, so each
// call inside a loop overwrites the previous case's content before a new IniFile reads it.
class IniFileTest : public ::testing::Test {
protected:
    QString file(const QByteArray& content)
    {
        const QString path = folders_.path(QStringLiteral("file.ini"));
        // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in
        // functions returning void, and this one returns the path.
        EXPECT_TRUE(WriteBytes(path, content));
        return path;
    }
    // Must outlive every IniFile a test opens, since all paths handed out point inside its folder.
    test::TestFolders folders_;
};

TEST_F(IniFileTest, ReadsFollowPrivateProfileRules)
{
    // Covers several read rules at once: a comment line, surrounding blanks, a key repeated in
    // another case, a line with no '=', an empty value, and a section repeated in another case.
    const IniFile ini(file("; comment\n"
                           "[Alpha]\n"
                           "Name = first value \n"
                           "name=duplicate key\n"
                           "no equals sign here\n"
                           "Empty=\n"
                           "[alpha]\n"
                           "Other=from duplicate section\n"
                           "[Beta]\n"
                           "Key=b\n"));
    // Both names match without regard to case, the blanks around the value are trimmed, and the
    // later "name=duplicate key" is never reached because the first match wins.
    EXPECT_EQ(ini.GetString("alpha", "NAME", "d"), "first value");
    // A key that is present with nothing after '=' yields the empty string, not the default.
    EXPECT_EQ(ini.GetString("Alpha", "Empty", "d"), "");
    EXPECT_EQ(ini.GetString("Alpha", "Other", "d"), "d"); // only the first section counts
    // A line without '=' defines no key, even though the whole line is used as the key name.
    EXPECT_EQ(ini.GetString("Alpha", "no equals sign here", "d"), "d");
    EXPECT_EQ(ini.GetString("Beta", "Key", "d"), "b");
    EXPECT_EQ(ini.GetString("Gamma", "Key", "d"), "d");
    // existed() is true for any regular file that could be opened, whatever it holds.
    EXPECT_TRUE(ini.existed());
}

TEST_F(IniFileTest, MissingFileGivesDefaults)
{
    // No file is created just by constructing an IniFile on an absent path.
    const IniFile ini(folders_.path("absent"));
    EXPECT_EQ(ini.GetString("S", "K", "dflt"), "dflt");
    EXPECT_EQ(ini.GetInt("S", "K", 42), 42);
    EXPECT_FALSE(ini.existed());
}

// Checks isText() against content that is text in several encodings and content that holds control
// bytes.
TEST_F(IniFileTest, TextFilesAreToldFromBinaryOnes)
{
    struct Case {
        const char* what;
        QByteArray content;
        bool text;
    };
    // An empty file, tabs, CR LF and high bytes all count as text. A single NUL, an escape byte or
    // a picture header makes the file binary. The NUL cases pass an explicit length because a char
    // literal stops at its first NUL.
    const Case cases[] = {
        {"empty", "", true},
        {"tabs and CR LF", "[S]\r\n\tK=\tv\r\n", true},
        {"Windows-1252", "[S]\nK=Caf\xE9\n", true},
        {"UTF-16 with its mark", EncodeText("[S]\r\nK=\u0159\r\n", TextEncoding::Utf16LE), true},
        {"one NUL", QByteArray("[S]\nK=v\0\n", 9), false},
        {"an escape", "[S]\nK=\x1B[1m\n", false},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IniFile ini(file(c.content));
        EXPECT_TRUE(ini.existed());
        EXPECT_EQ(ini.isText(), c.text);
    }
    // Binary or not, what reads as a key is read.
    EXPECT_EQ(IniFile(file(QByteArray("\0\1\2\n[S]\nK=7\n", 13))).GetInt("S", "K", 0), 7);
}

TEST_F(IniFileTest, FilesThatAreNotRegularOnesAreUnreadable)
{
    const QString folder = folders_.path("folder.ini");
    // A folder named like an ini file must not be read as one.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Opening a pipe would wait for a writer for good.
    const QString pipe = folders_.path("pipe.ini");
    // Creates a FIFO that only the owner can read and write; mkfifo returns 0 on success.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe), 0600), 0);
    // All three paths behave alike: reads fall back to defaults, and both existed() and isText()
    // are false.
    for (const QString& path : {folder, pipe, folders_.path("absent.ini")}) {
        SCOPED_TRACE(path.toStdString());
        IniFile ini(path);
        EXPECT_EQ(ini.GetInt("S", "K", 5), 5);
        EXPECT_FALSE(ini.existed());
        EXPECT_FALSE(ini.isText());
    }
    IniFile onPipe(pipe);
    // The staged write gives Commit something to save, so the failure comes from the target and
    // not from an empty edit list.
    onPipe.WriteInt("S", "K", 1);
    EXPECT_FALSE(onPipe.Commit());
    // No regular file took the pipe's place after the failed Commit.
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

TEST_F(IniFileTest, LongValuesComeBackCutTo2047Characters)
{
    const QByteArray longValue(3000, 'v');
    // The value is 3000 characters long, which is well past the limit.
    const IniFile ini(file("[S]\nK=" + longValue + "\n"));
    // Only the first 2047 characters come back, and the rest of the line is dropped.
    EXPECT_EQ(ini.GetString("S", "K", ""), QString(2047, u'v'));
}

TEST_F(IniFileTest, IntegerForms)
{
    struct Case {
        const char* text;
        int expected;
    };
    // Reading stops at the first character that is not a digit, so "12abc" gives 12 and "0x10"
    // gives 0. "abc" has no digits and gives 0. Only an empty value falls back to the default 99.
    // Values beyond the int range are clamped, so "99999999999" gives INT_MAX.
    const Case cases[] = {{"12", 12},
                          {"-5", -5},
                          {"+7", 7},
                          {"12abc", 12},
                          {"abc", 0},
                          {"", 99},
                          {"  8  ", 8},
                          {"0x10", 0},
                          {"99999999999", INT_MAX},
                          {"-99999999999", INT_MIN},
                          {"2147483647", INT_MAX}};
    for (const Case& c : cases) {
        const IniFile ini(file(QByteArray("[S]\nK=") + c.text + "\n"));
        EXPECT_EQ(ini.GetInt("S", "K", 99), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(IniFileTest, StructBlobRoundTripAndRejections)
{
    const unsigned char data[4] = {0x01, 0xFF, 0x10, 0x00};
    // Each byte becomes two upper-case hex digits, followed by one checksum byte. The checksum is
    // the sum of the bytes kept to 8 bits: 0x01+0xFF+0x10+0x00 = 0x110, and 0x110 & 0xFF = 0x10.
    const QString blob = IniFile::EncodeStruct(data, 4);
    EXPECT_EQ(blob, "01FF1000" + QStringLiteral("10")); // checksum 0x110 & 0xFF

    struct Case {
        QString blob;
        bool ok;
    };
    // Lower-case hex is accepted. A length other than exactly two digits per byte plus the
    // checksum is refused, and so are a non-hex digit and a checksum that no longer matches the
    // data.
    const Case cases[] = {
        {blob, true},
        {blob.toLower(), true},
        {QStringLiteral("01FF1001") + "10", false}, // one digit changed: checksum fails
        {blob.left(9), false},                      // short
        {blob + "00", false},                       // long
        {QStringLiteral("01FG1000") + "10", false}, // not hexadecimal
        {QString(), false},
    };
    for (const Case& c : cases) {
        // The output is prefilled with 0xAA so that a refused blob can be shown to have written
        // nothing into it.
        unsigned char out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
        EXPECT_EQ(IniFile::DecodeStruct(c.blob, out, 4), c.ok) << c.blob.toStdString();
        if (c.ok)
            EXPECT_EQ(std::memcmp(out, data, 4), 0);
        else // a rejected blob leaves nothing half-decoded behind
            EXPECT_EQ(out[0], 0xAA);
    }
}

TEST_F(IniFileTest, WritesKeepEverythingElseAndAppendAtSectionEnd)
{
    // Lines before the first section and unknown keys must come through byte for byte.
    const QString path = file("garbage before any section\n"
                              "[Setting]\n"
                              "Totle=6\n"
                              "Unknown=keep me\n"
                              "\n"
                              "[Foreign]\n"
                              "x=1\n");
    IniFile ini(path);
    // Totle already exists, so its line is rewritten in place.
    ini.WriteString("Setting", "Totle", "3");
    // "setting" in lower case resolves to the existing [Setting] section. The new key goes after
    // that section's last key line and before the blank line that ends it.
    ini.WriteString("setting", "New", "n");
    // A section that does not exist is appended at the end of the file, with its key right after
    // it.
    ini.WriteString("Added", "k", "v");
    ASSERT_TRUE(ini.Commit());
    EXPECT_EQ(ReadBytes(path), "garbage before any section\n"
                               "[Setting]\n"
                               "Totle=3\n"
                               "Unknown=keep me\n"
                               "New=n\n"
                               "\n"
                               "[Foreign]\n"
                               "x=1\n"
                               "[Added]\n"
                               "k=v\n");
}

// Added keys wait beside the lines that were read; edits in any order across sections, new ones included, must
// still come out where a single pass would have put them.
TEST_F(IniFileTest, EditsInAnyOrderLandWhereTheyBelong)
{
    // The later "[a]" is a second section under the same name as [A], so reads and writes never
    // see it.
    const QString path = file("; top\n[A]\na=1\n\n[B]\nb=1\n[a]\ndup=1\n");
    IniFile ini(path);
    // New sections come out in the order of their first write, so [New1] precedes [New2]. The
    // later write to "new1" joins [New1].
    ini.WriteString("New1", "x", "1");
    ini.WriteString("A", "n1", "1");
    ini.WriteString("New2", "y", "2");
    ini.WriteString("B", "n2", "2");
    ini.WriteString("new1", "x2", "3");
    // A second write to the same key replaces the pending value; it does not add another line.
    ini.WriteString("A", "n1", "changed");
    ini.WriteString("A", "a", "2");
    ini.WriteString("a", "dup", "x"); // the first section of that name, whatever its case
    // A read sees pending, uncommitted writes, and matches them without regard to case.
    EXPECT_EQ(ini.GetString("A", "N1", ""), "changed");
    ASSERT_TRUE(ini.Commit());
    EXPECT_EQ(ReadBytes(path), "; top\n[A]\na=2\nn1=changed\ndup=x\n\n[B]\nb=1\nn2=2\n[a]\ndup=1\n"
                               "[New1]\nx=1\nx2=3\n[New2]\ny=2\n");
    // A successful Commit leaves nothing pending.
    EXPECT_FALSE(ini.hasChanges());
    // Writing a value equal to the stored one, even through a section name in different case,
    // stages no change.
    ini.WriteString("NEW2", "y", "2");
    EXPECT_FALSE(ini.hasChanges()) << "the same value again is no change";
}

TEST_F(IniFileTest, ValuesCannotAddLines)
{
    const QString path = file("[S]\n");
    IniFile ini(path);
    // The value holds an LF and a CR LF that would otherwise start a new section and key.
    ini.WriteString("S", "Name", "evil\n[Setting]\r\nTotle=0");
    // The value holds a NUL in the middle.
    ini.WriteString("S", "Cut", QStringLiteral("before") + QChar(0) + "after");
    ASSERT_TRUE(ini.Commit());
    // Each CR and each LF becomes one blank, so "\r\n" turns into two blanks. The NUL ends the
    // value, so "after" is dropped.
    EXPECT_EQ(ReadBytes(path), "[S]\nName=evil [Setting]  Totle=0\nCut=before\n");
    // Reading the file back finds no [Setting] section, so the embedded text stayed inside the
    // Name value.
    EXPECT_EQ(IniFile(path).GetString("Setting", "Totle", "none"), "none");
}

TEST_F(IniFileTest, RewritingTheSameContentLeavesTheFileInPlace)
{
    const QString path = file("[S]\nK=1\n");
    // If stat fails, info stays zeroed and the inode reads as 0.
    const auto inode = [&path] {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_ino;
    };
    const auto before = inode();
    IniFile same(path);
    same.WriteInt("S", "K", 1);
    ASSERT_TRUE(same.Commit());
    // When the new bytes equal the old ones, Commit leaves the existing file in place.
    EXPECT_EQ(inode(), before) << "unchanged content is not replaced";

    IniFile changed(path);
    changed.WriteInt("S", "K", 2);
    ASSERT_TRUE(changed.Commit());
    // A changed file gets a new inode, which shows that Commit writes a new file and puts it in
    // place of the old one instead of writing into the old one.
    EXPECT_NE(inode(), before);
    EXPECT_EQ(ReadBytes(path), "[S]\nK=2\n");
}

TEST_F(IniFileTest, CommitWithoutWritesLeavesFileUntouched)
{
    // The content has CR LF and no final line break, so any rewrite would be visible in the bytes.
    const QString path = file("[S]\r\nK=1");
    IniFile ini(path);
    EXPECT_EQ(ini.GetInt("S", "K", 0), 1);
    // With no writes staged, Commit succeeds and leaves the bytes exactly as they were.
    EXPECT_TRUE(ini.Commit());
    EXPECT_EQ(ReadBytes(path), "[S]\r\nK=1");
}

TEST_F(IniFileTest, FilesAreWrittenBackInTheirOwnEncodingAndLineEnding)
{
    struct Case {
        const char* what;
        TextEncoding encoding;
        const char* eol;
    };
    // Each case is one encoding paired with the line ending its file uses.
    const Case cases[] = {{"utf-16le crlf", TextEncoding::Utf16LE, "\r\n"},
                          {"utf-16be crlf", TextEncoding::Utf16BE, "\r\n"},
                          {"utf-8 bom crlf", TextEncoding::Utf8Bom, "\r\n"},
                          {"utf-8 lf", TextEncoding::Utf8, "\n"},
                          {"ansi crlf", TextEncoding::Windows1252, "\r\n"}};
    for (const Case& c : cases) {
        const QString eol = QString::fromLatin1(c.eol);
        // é and € both exist in Windows-1252, so the ANSI case can stay ANSI after the edit.
        const QString before = "[S]" + eol + QStringLiteral("Name=Caf\u00e9 \u20ac") + eol + "K=1" + eol;
        const QString after = "[S]" + eol + QStringLiteral("Name=Caf\u00e9 \u20ac") + eol + "K=2" + eol;
        const QString path = file(EncodeText(before, c.encoding));
        IniFile ini(path);
        EXPECT_EQ(ini.GetString("S", "Name", ""), QStringLiteral("Caf\u00e9 \u20ac")) << c.what;
        ini.WriteInt("S", "K", 2);
        ASSERT_TRUE(ini.Commit());
        // Only K changes. The encoding, any byte order mark that EncodeText emits, and the line
        // endings match the original.
        EXPECT_EQ(ReadBytes(path), EncodeText(after, c.encoding)) << c.what;
    }
}

// An ANSI file goes on in UTF-16 when its own encoding cannot give its text back: it cannot hold a character, or the
// only bytes that were not UTF-8 were written over and the rest would now read as UTF-8.
TEST_F(IniFileTest, AnsiFileMovesToUtf16WhenItCouldNotGiveItsTextBack)
{
    struct Case {
        const char* what;
        QByteArray before;
        const char* key;
        QString value;
        QString after;
    };
    // The first case needs U+0159, which Windows-1252 lacks. In the second, only "Caf\xE9" stopped
    // the file from reading as UTF-8. Once A becomes "Cafe", the remaining \xC3\xA9 would read
    // back as UTF-8 é instead of Ã©, so the text is kept by moving the file to UTF-16LE.
    const Case cases[] = {
        {"a character Windows-1252 lacks", "[S]\r\nName=old\r\n", "Name", QStringLiteral("Profil \u0159"),
         QStringLiteral("[S]\r\nName=Profil \u0159\r\n")},
        {"bytes left that read as UTF-8", "[S]\r\nA=Caf\xE9\r\nB=\xC3\xA9t\xC3\xA9\r\n", "A", QStringLiteral("Cafe"),
         QStringLiteral("[S]\r\nA=Cafe\r\nB=\u00C3\u00A9t\u00C3\u00A9\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(c.before);
        IniFile ini(path);
        ini.WriteString("S", c.key, c.value);
        ASSERT_TRUE(ini.Commit());
        EXPECT_EQ(ReadBytes(path), EncodeText(c.after, TextEncoding::Utf16LE));
        // Reading the saved file again gives back exactly the value that was written.
        EXPECT_EQ(IniFile(path).GetString("S", c.key, ""), c.value);
    }
}

// Half of a surrogate pair has no UTF-8 or Windows-1252 form; a file that must hold one goes on in UTF-16, which gives
// it back unchanged, and a UTF-16 file keeps its own byte order. A save never reports success for a value that would
// read back as something else.
TEST_F(IniFileTest, ALoneSurrogateIsWrittenInUtf16)
{
    // 0xD800 is followed by 'b', and 0xDC00 comes last, so neither surrogate has a partner.
    const QString value = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00);
    struct Case {
        const char* what;
        TextEncoding before;
        TextEncoding after;
    };
    // UTF-8, UTF-8 with a mark and ANSI files all move to UTF-16LE, while a UTF-16BE file keeps
    // big-endian order.
    const Case cases[] = {
        {"utf-8", TextEncoding::Utf8, TextEncoding::Utf16LE},
        {"utf-8 with a mark", TextEncoding::Utf8Bom, TextEncoding::Utf16LE},
        {"ansi", TextEncoding::Windows1252, TextEncoding::Utf16LE},
        {"utf-16be", TextEncoding::Utf16BE, TextEncoding::Utf16BE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(EncodeText(QStringLiteral("[S]\r\nName=old\r\n"), c.before));
        IniFile ini(path);
        ini.WriteString("S", "Name", value);
        ASSERT_TRUE(ini.Commit());
        EXPECT_EQ(ReadBytes(path), EncodeText("[S]\r\nName=" + value + "\r\n", c.after));
        EXPECT_EQ(IniFile(path).GetString("S", "Name", ""), value);
    }
    // The path does not exist yet, so the new file would be UTF-8 unless its text needs UTF-16.
    const QString fresh = folders_.path("new");
    IniFile ini(fresh);
    ini.WriteString("S", "Name", value);
    ASSERT_TRUE(ini.Commit());
    EXPECT_EQ(IniFile(fresh).GetString("S", "Name", ""), value) << "a new file";
}

// What a read gives can be written back and read again unchanged: a NUL ends a value and a CR in it is a blank, as
// in what a write stores.
TEST_F(IniFileTest, ValuesReadAsAWriteLeavesThem)
{
    struct Case {
        const char* what;
        QByteArray content;
        QString value;
    };
    // A CR inside a line reads as a blank. A NUL ends the value, and the blank before the NUL is
    // trimmed, giving "ab". Of "\r\r\n", the final CR LF is the line ending and the extra CR
    // becomes a blank that is trimmed away.
    const Case cases[] = {
        {"a CR inside a line", "[S]\nK=a\rb\n", "a b"},
        {"a NUL after a blank", QByteArray("[S]\nK=ab \0cd\n", 13), "ab"},
        {"a CR before the CR LF", "[S]\r\nK= x\r\r\n", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(c.content);
        IniFile ini(path);
        EXPECT_EQ(ini.GetString("S", "K", "none"), c.value);
        // Writing back exactly what was read must store a value that reads the same.
        ini.WriteString("S", "K", ini.GetString("S", "K", "none"));
        ASSERT_TRUE(ini.Commit());
        EXPECT_EQ(IniFile(path).GetString("S", "K", "none"), c.value);
    }
}

TEST_F(IniFileTest, NewFileIsUtf8WithLf)
{
    const QString path = folders_.path("new");
    IniFile ini(path);
    ini.WriteString("S", "Name", QStringLiteral("\u0159"));
    ASSERT_TRUE(ini.Commit());
    // A new file gets no byte order mark: U+0159 is stored as its two UTF-8 bytes, followed by LF.
    EXPECT_EQ(ReadBytes(path), QByteArray("[S]\nName=\xC5\x99\n"));
}

// A file written from nothing replaces whatever was there with the bytes a new IniFile would get: UTF-8 with LF, or
// UTF-16 for a text UTF-8 cannot hold, so every value reads back as it was written; nothing of the old file is read.
TEST_F(IniFileTest, AnEmptyStartReplacesTheFileAsANewFileWouldBeWritten)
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
        // An old file in another encoding and line ending, with a section the new text does not hold.
        const QString path =
            file(EncodeText("[Old]\r\nKey=1\r\n[MacroProfile0]\r\nName=old\r\n", TextEncoding::Utf16BE));
        // Empty() starts from no content at all but keeps the path, so the old file's sections are
        // not readable through it.
        IniFile fresh = IniFile::Empty(path);
        EXPECT_EQ(fresh.GetString("MacroProfile0", "Name", "none"), "none") << "the old file is not read";
        fresh.WriteString("MacroProfile0", "Name", c.value);
        ASSERT_TRUE(fresh.Commit());
        // Only the written section remains. It uses UTF-8 and LF, or UTF-16LE for a lone high
        // surrogate that UTF-8 cannot hold.
        EXPECT_EQ(ReadBytes(path), EncodeText("[MacroProfile0]\nName=" + c.value + "\n", c.encoding));
        EXPECT_EQ(IniFile(path).GetString("MacroProfile0", "Name", ""), c.value);
    }
}

// A file whose last line has no line break gets none, and a CR that ends it is no line break: it stays.
TEST_F(IniFileTest, FileWithoutFinalLineBreakEndsAsItDid)
{
    struct Case {
        const char* what;
        QByteArray before;
        const char* key;
        QByteArray after;
    };
    // In the second case, the trailing CR ends the last line without being a CR LF, so it must be
    // kept as it is.
    const Case cases[] = {
        {"LF", "[S]\nK=1", "L", "[S]\nK=1\nL=2"},
        {"CR LF with a CR at the end", "[S]\r\nA=1\r\nK=1\r", "A", "[S]\r\nA=2\r\nK=1\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file(c.before);
        IniFile ini(path);
        ini.WriteString("S", c.key, "2");
        ASSERT_TRUE(ini.Commit());
        // A key added to a file with no final break is preceded by a break and followed by none,
        // as in "K=1\nL=2".
        EXPECT_EQ(ReadBytes(path), c.after);
    }
}

TEST_F(IniFileTest, RandomBytesSurviveAnEdit)
{
    QByteArray noise;
    std::uint32_t state = 12345;
    // A linear congruential generator with a fixed seed yields the same 4096 bytes on every run,
    // and each byte is taken from the top 8 bits of the state.
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245 + 12345;
        const char byte = static_cast<char>(state >> 24);
        noise += byte == '\r' ? 'x' : byte; // keep line ending detection out of this test
    }
    const QString path = file(noise);
    IniFile ini(path);
    ini.WriteString("Setting", "Totle", "6");
    ASSERT_TRUE(ini.Commit());
    const QByteArray after = ReadBytes(path);
    // The edit appends a [Setting] section after the noise and leaves every original byte in front
    // of it.
    EXPECT_TRUE(after.startsWith(noise)) << "the original bytes are kept in front";
    EXPECT_EQ(IniFile(path).GetInt("Setting", "Totle", 0), 6);
}

// A file marked as UTF-8 that holds one byte which is not UTF-8: only the value around that byte changes, the
// first section stays a section and the file keeps its mark and line endings.
TEST_F(IniFileTest, OneInvalidByteInAMarkedUtf8FileCostsOnlyItsValue)
{
    const QByteArray bom("\xEF\xBB\xBF");
    // Every line is valid UTF-8 except the single \xFF in Profil_Name.
    const QString path = file(bom + "[Setting]\r\nTotle=4\r\nlan_id=2\r\n"
                                    "[Profile0Setting]\r\nProfil_Name=Caf\xC3\xA9 \xFF!\r\nSYNCFilesPath=\xC5\x99\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.GetInt("Setting", "Totle", 6), 4);
    EXPECT_EQ(ini.GetInt("Setting", "lan_id", 1), 2);
    // Only the bad byte becomes U+FFFD; the é before it still decodes from UTF-8.
    EXPECT_EQ(ini.GetString("Profile0Setting", "Profil_Name", ""), QStringLiteral("Caf\u00e9 \uFFFD!"));
    EXPECT_EQ(ini.GetString("Profile0Setting", "SYNCFilesPath", ""), QStringLiteral("\u0159"));

    // The edit touches [Setting] alone, yet the whole file is re-encoded on save.
    ini.WriteInt("Setting", "Active", 1);
    ASSERT_TRUE(ini.Commit());
    // Active lands after lan_id, and the mark and the CR LF endings stay. The Profil_Name line now
    // holds U+FFFD in UTF-8 where \xFF stood.
    EXPECT_EQ(ReadBytes(path), bom + "[Setting]\r\nTotle=4\r\nlan_id=2\r\nActive=1\r\n"
                                     "[Profile0Setting]\r\nProfil_Name=Caf\xC3\xA9 \xEF\xBF\xBD!\r\n"
                                     "SYNCFilesPath=\xC5\x99\r\n");
}

TEST_F(IniFileTest, UnwritableTargetsFailWithoutDamage)
{
    const QString readOnly = file("[S]\nK=1\n");
    // Gives the owner read permission only, so the file cannot be written.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadUser);
    IniFile ini(readOnly);
    ini.WriteInt("S", "K", 2);
    // Commit fails and the original bytes are left unchanged.
    EXPECT_FALSE(ini.Commit());
    EXPECT_EQ(ReadBytes(readOnly), "[S]\nK=1\n");

    const QString folder = folders_.path("folder");
    QDir().mkpath(folder);
    // A path that names a folder reads as an absent file.
    IniFile onFolder(folder);
    EXPECT_EQ(onFolder.GetInt("S", "K", 5), 5);
    onFolder.WriteInt("S", "K", 2);
    EXPECT_FALSE(onFolder.Commit());
    // The failed Commit leaves the folder in place as a folder.
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // Braces are used because an empty QString() passed in parentheses would make this a function
    // declaration.
    IniFile noPath{QString()};
    noPath.WriteInt("S", "K", 2);
    EXPECT_FALSE(noPath.Commit());
}

TEST(TextEncodingTest, DetectionAndLosslessWindows1252)
{
    // A char literal stops at its first NUL, so the literal gives three bytes and one NUL is
    // appended to make a whole UTF-16 character.
    EXPECT_EQ(DecodeText("\xFF\xFE[\0" + QByteArray(1, '\0')).encoding, TextEncoding::Utf16LE);
    EXPECT_EQ(DecodeText("\xFE\xFF\0[").encoding, TextEncoding::Utf16BE);
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF[S]").encoding, TextEncoding::Utf8Bom);
    EXPECT_EQ(DecodeText("[S]\nName=\xC5\x99").encoding, TextEncoding::Utf8);
    // \xE9 followed by the end of the data is not valid UTF-8, so detection falls back to
    // Windows-1252.
    EXPECT_EQ(DecodeText("[S]\nName=Caf\xE9").encoding, TextEncoding::Windows1252);

    // Every value from 0 to 255 appears once, and many of these byte sequences are not valid
    // UTF-8.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    const DecodedText decoded = DecodeText(everyByte);
    ASSERT_EQ(decoded.encoding, TextEncoding::Windows1252);
    // Byte 0x80 decodes to the euro sign U+20AC.
    EXPECT_EQ(decoded.text.at(0x80), QChar(0x20AC));
    EXPECT_TRUE(CanEncode(decoded.text, TextEncoding::Windows1252));
    // Encoding back gives all 256 bytes unchanged, including the ones Windows-1252 leaves
    // undefined.
    EXPECT_EQ(EncodeText(decoded.text, TextEncoding::Windows1252), everyByte);
    EXPECT_FALSE(CanEncode(QStringLiteral("\u0159"), TextEncoding::Windows1252));
}

TEST(TextEncodingTest, OnlyUtf16HoldsALoneSurrogate)
{
    const QChar high(0xD800);
    const QChar low(0xDC00);
    struct Case {
        const char* what;
        QString text;
        // The cleaned text replaces each lone surrogate with U+FFFD and keeps each proper pair.
        QString cleaned; // every encoding can hold it
    };
    const Case cases[] = {
        {"a pair", QStringLiteral("x") + high + low, QStringLiteral("x") + high + low},
        {"a high one alone", QStringLiteral("x") + high + QStringLiteral("y"), QStringLiteral("x\uFFFDy")},
        {"a low one first", QString(low) + QStringLiteral("y"), QStringLiteral("\uFFFDy")},
        {"a high one last", QStringLiteral("x") + high, QStringLiteral("x\uFFFD")},
        {"a pair the wrong way round", QString(low) + high, QStringLiteral("\uFFFD\uFFFD")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // UTF-8 can encode the text exactly when cleaning it changes nothing.
        const bool whole = c.text == c.cleaned;
        EXPECT_EQ(CanEncode(c.text, TextEncoding::Utf8), whole);
        EXPECT_EQ(CanEncode(c.text, TextEncoding::Utf8Bom), whole);
        // Windows-1252 fails in every case, because each text holds a surrogate, paired or not.
        EXPECT_FALSE(CanEncode(c.text, TextEncoding::Windows1252));
        EXPECT_TRUE(CanEncode(c.text, TextEncoding::Utf16LE));
        EXPECT_TRUE(CanEncode(c.text, TextEncoding::Utf16BE));
        EXPECT_EQ(WithoutLoneSurrogates(c.text), c.cleaned);
        // Both UTF-16 byte orders survive an encode followed by a decode, lone surrogates
        // included.
        for (const TextEncoding encoding : {TextEncoding::Utf16LE, TextEncoding::Utf16BE})
            EXPECT_EQ(DecodeText(EncodeText(c.text, encoding)).text, c.text) << "UTF-16 gives it back";
    }
}

// Each byte that is not UTF-16 after the mark stands as one U+FFFD, an odd last one too.
TEST(TextEncodingTest, AnOddLastByteOfUtf16BecomesAReplacementCharacter)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // A byte left over after the mark, with no second byte to pair with, decodes to U+FFFD,
    // whichever byte order the mark gives.
    const Case cases[] = {
        {"\xFE\xFF\xAE", QStringLiteral("\uFFFD")},
        {"\xFF\xFE\xAE", QStringLiteral("\uFFFD")},
        {QByteArray("\xFF\xFEK\0\xAE", 5), QStringLiteral("K\uFFFD")},
        {QByteArray("\xFE\xFF\0K", 4), QStringLiteral("K")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeText(c.bytes).text, c.text) << c.bytes.toHex().constData();
}

} // namespace
} // namespace zq
