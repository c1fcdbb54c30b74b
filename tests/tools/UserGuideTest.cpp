// The user guide in each language: its text against the language file and the function catalogue, and the PDF the
// build wrote from it, read back with pdftotext.
#include "core/FunctionCatalogue.h"
#include "session/SkinFile.h"
#include "tools/help/BookText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <vector>

// Failures name texts as texts.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zq {
namespace {

struct Edition {
    const char* text;     // below tools/help/
    const char* skin;     // below Lan/
    const char* document; // below Help/ of the program folder
};

void PrintTo(const Edition& edition, std::ostream* out)
{
    *out << edition.text;
}

const QString kSource = QStringLiteral(ZQ_SOURCE_DIR);

// The raw values of one section of a language file, by key; texts keep their escapes ("\r\n").
std::map<QString, QString> SectionOf(const QString& path, const QString& wanted)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::map<QString, QString> values;
    QString section;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'['))
            section = line.mid(1, line.indexOf(u']') - 1);
        else if (section == wanted && !line.startsWith(u';') && line.contains(u'='))
            values[line.section(u'=', 0, 0).trimmed()] = line.section(u'=', 1);
    }
    return values;
}

// Every text the tool shows from a language file: the text field of each control line, every other value whole.
QStringList TextsOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList texts;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u';') || line.startsWith(u'[') || !line.contains(u'='))
            continue;
        const QString value = line.section(u'=', 1);
        const QStringList fields = value.split(u',');
        texts << (fields.size() >= 6 ? fields[5] : value).trimmed();
    }
    return texts;
}

// A text as one line: escaped and real line breaks and runs of blanks become single spaces.
QString OneLine(QString text)
{
    return text.replace(QStringLiteral("\\r\\n"), QStringLiteral(" "))
        .replace(QStringLiteral("\\n"), QStringLiteral(" "))
        .replace(QChar::LineSeparator, u' ')
        .simplified();
}

class UserGuideTest : public testing::TestWithParam<Edition> {
protected:
    UserGuideTest()
    {
        help::BookText book;
        EXPECT_TRUE(help::ReadBookText(kSource + "/tools/help/" + GetParam().text, book));
        markdown_ = book.markdown;
        document_.setMarkdown(markdown_, QTextDocument::MarkdownDialectGitHub);
    }

    QString SkinPath() const { return kSource + "/Lan/" + GetParam().skin; }

    struct Quote {
        QString text;
        QString after; // the paragraph that follows it
    };
    std::vector<Quote> Quotes() const
    {
        std::vector<Quote> quotes;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) == 0)
                continue;
            Quote quote;
            for (; block.isValid() && block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) > 0;
                 block = block.next())
                quote.text += u' ' + block.text();
            if (block.isValid() && block.blockFormat().headingLevel() == 0)
                quote.after = block.text().trimmed();
            quote.text = OneLine(quote.text);
            quotes.push_back(quote);
            if (!block.isValid())
                break;
        }
        return quotes;
    }

    // The rows of the table whose first column holds firstName: each row's first and second cell.
    std::vector<std::pair<QString, QString>> TableWith(const QString& firstName) const
    {
        for (QTextFrame* frame : document_.rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (!table || table->columns() < 2)
                continue;
            std::vector<std::pair<QString, QString>> rows;
            const auto cellText = [table](int row, int column) {
                const QTextTableCell cell = table->cellAt(row, column);
                QTextCursor cursor = cell.firstCursorPosition();
                cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                return cursor.selectedText().trimmed();
            };
            for (int row = 1; row < table->rows(); ++row)
                rows.emplace_back(cellText(row, 0), cellText(row, 1));
            if (std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.first == firstName; }))
                return rows;
        }
        return {};
    }

    // The catalogue's entries in order, each with its name in this language, against the rows of the guide's table.
    void ExpectTableOf(std::span<const FunctionInfo> catalogue)
    {
        const SkinFile skin(SkinPath());
        QStringList expected;
        for (const FunctionInfo& info : catalogue)
            expected << skin.Text(info.code);
        const auto rows = TableWith(expected.first());
        QStringList listed;
        for (const auto& [name, meaning] : rows) {
            listed << name;
            EXPECT_FALSE(meaning.isEmpty()) << "no explanation for " << name.toStdString();
        }
        EXPECT_EQ(listed, expected);
    }

    QString markdown_;
    QTextDocument document_;
};

TEST_P(UserGuideTest, EveryWarningIsQuotedWordForWordAndExplained)
{
    const std::vector<Quote> quotes = Quotes();
    const std::map<QString, QString> warnings = SectionOf(SkinPath(), QStringLiteral("WARN_TEXT"));
    ASSERT_GE(warnings.size(), 10u);
    QStringList texts;
    for (const auto& [number, text] : warnings) {
        SCOPED_TRACE("warning " + number.toStdString());
        texts << OneLine(text);
        const auto quote =
            std::find_if(quotes.begin(), quotes.end(), [&](const Quote& quote) { return quote.text == texts.last(); });
        if (quote == quotes.end()) {
            ADD_FAILURE() << "not quoted: " << texts.last().toStdString();
            continue;
        }
        EXPECT_GE(quote->after.size(), 40) << "no explanation after it";
    }
    // A quote the language file no longer has would explain a warning the tool does not show.
    for (const Quote& quote : quotes)
        EXPECT_TRUE(texts.contains(quote.text)) << "no such warning: " << quote.text.toStdString();
}

TEST_P(UserGuideTest, EveryButtonFunctionAndEffectHasARowInMenuOrder)
{
    ExpectTableOf(ButtonFunctions());
    ExpectTableOf(LightingEffects());
}

TEST_P(UserGuideTest, TextsInBoldAreTheToolsOwn)
{
    const QStringList texts = TextsOf(SkinPath());
    static const QRegularExpression bold(QStringLiteral(R"(\*\*(.+?)\*\*)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    int count = 0;
    for (const QRegularExpressionMatch& match : bold.globalMatch(markdown_)) {
        ++count;
        const QString text = match.captured(1).simplified();
        EXPECT_TRUE(texts.contains(text)) << "not a text of the tool: " << text.toStdString();
    }
    EXPECT_GT(count, 100);
}

// The PDF as pdftotext lays it out, one text per page.
QStringList PagesOf(const QString& document)
{
    const QString pdftotext = QStringLiteral(ZQ_PDFTOTEXT);
    if (pdftotext.isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing: scripts/setup.sh installs poppler-utils";
        return {};
    }
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), document, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Ligatures ("fi" as one glyph) come back as their letters.
    QStringList pages =
        QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList LinesOf(const QString& page)
{
    QStringList lines;
    for (const QString& line : page.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

TEST_P(UserGuideTest, TheContentsLeadToEveryChapterAndSectionAndEveryPageHasItsNumber)
{
    const QStringList pages = PagesOf(QStringLiteral(ZQ_PROGRAM_FOLDER "/Help/") + GetParam().document);
    ASSERT_GT(pages.size(), 25);

    // Chapters and sections of the text, numbered as the guide numbers them.
    QStringList headings;
    int chapter = 0;
    int section = 0;
    bool code = false;
    for (const QString& line : markdown_.split(u'\n')) {
        if (line.startsWith(QStringLiteral("```"))) {
            code = !code;
        } else if (!code && line.startsWith(QStringLiteral("# "))) {
            section = 0;
            headings << QStringLiteral("%1 %2").arg(++chapter).arg(line.mid(2).simplified());
        } else if (!code && line.startsWith(QStringLiteral("## "))) {
            headings << QStringLiteral("%1.%2 %3").arg(chapter).arg(++section).arg(line.mid(3).simplified());
        }
    }

    // The contents follow the title page: "<number> <title> <page>" per line.
    static const QRegularExpression entry(QStringLiteral(R"(^(\d+(?:\.\d+)? .+) (\d+)$)"));
    QStringList listed;
    std::vector<int> listedPages;
    int firstBody = 1;
    for (; firstBody < pages.size() && listed.size() < headings.size(); ++firstBody) {
        for (const QString& line : LinesOf(pages[firstBody])) {
            if (const QRegularExpressionMatch match = entry.match(line); match.hasMatch()) {
                listed << match.captured(1);
                listedPages.push_back(match.captured(2).toInt());
            }
        }
    }
    ASSERT_EQ(listed, headings);

    for (std::size_t i = 0; i < listedPages.size(); ++i) {
        SCOPED_TRACE(listed[static_cast<int>(i)].toStdString());
        // The first body page that shows the heading is the one the contents name.
        int shownOn = 0;
        for (int page = firstBody; page < pages.size() && shownOn == 0; ++page) {
            if (LinesOf(pages[page]).contains(listed[static_cast<int>(i)]))
                shownOn = page + 1;
        }
        EXPECT_EQ(shownOn, listedPages[i]);
    }

    for (int page = 1; page < pages.size(); ++page) {
        const QStringList lines = LinesOf(pages[page]);
        ASSERT_FALSE(lines.isEmpty()) << "page " << page + 1 << " is empty";
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral(" %1").arg(page + 1))) << lines.last().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, UserGuideTest,
                         testing::Values(Edition{"Help_En.md", "skin_En.ini", "Help.pdf"},
                                         Edition{"Help_Cs.md", "skin_Cs.ini", "Help_Cs.pdf"}));

} // namespace
} // namespace zq
