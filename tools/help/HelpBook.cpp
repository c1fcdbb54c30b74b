/*
 * Lays out the user guide as an A4 PDF. Layout loads the Markdown body into a QTextDocument, swaps
 * the named pictures in from the map, styles blocks, tables and frames, and numbers chapters and
 * sections. It then adds page breaks until no heading, picture or short paragraph is stranded at a
 * page's end. Paint draws a title page, the contents pages and one PDF page per document page,
 * each body page with a running chapter header and a footer. Build must run before Paint, since
 * Paginate fills the heading list that the contents and headers read.
 */
#include "tools/help/HelpBook.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace zq::help {

namespace {

// Page geometry in the writer's units: 96 per inch, so pictures keep their pixel sizes as a scale.
constexpr int kResolution = 96;
constexpr double kMarginSide = 76;   // 20 mm
constexpr double kMarginTop = 92;    // the running header sits above
constexpr double kMarginBottom = 84; // the page number sits below
// From the page's top edge to the running header's baseline; the header's rule is drawn 8 units
// below it, inside the top margin.
constexpr double kHeaderBaseline = 52;
constexpr double kFooterRise = 40; // from the page's bottom edge to the page number's baseline
// A picture is shown at this share of its pixel size, unless its title names a share of the text width.
constexpr double kPictureScale = 0.75;

const QString kBodyFace = QStringLiteral("Open Sans");
const QString kCodeFace = QStringLiteral("DejaVu Sans Mono");
// Every picture the Markdown names must begin with this prefix, and the rest of the name is the
// key looked up in the pictures map, so "shot:main-window" needs a picture "main-window".
const QString kPictureScheme = QStringLiteral("shot:");
const QColor kText(0x22, 0x23, 0x26);
const QColor kMuted(0x6B, 0x6E, 0x75);
const QColor kRule(0xD4, 0xD6, 0xDA);
const QColor kAccent(255, 103, 97);
const QColor kHeading(0xC8, 0x3F, 0x3A); // the accent, darkened to read on paper
const QColor kQuoteBackground(0xFF, 0xF1, 0xF0);
const QColor kCodeBackground(0xF1, 0xF2, 0xF4);
const QColor kTableHeader(0xF1, 0xF2, 0xF4);
const QColor kTitleBand(0x12, 0x13, 0x16);

// Marks set on blocks while the body is styled, read when it is paginated and its contents listed.
constexpr int kKeepWithNext = QTextFormat::UserProperty + 1; // the block must not end a page
constexpr int kPicture = QTextFormat::UserProperty + 2;      // the block holds one picture
// Set by NumberHeadings: the number and the bare title, kept on the block so Paginate can list the
// headings after the number has been written into the block's text.
constexpr int kHeadingNumber = QTextFormat::UserProperty + 3;
constexpr int kHeadingTitle = QTextFormat::UserProperty + 4;
constexpr int kQuoteFrame = QTextFormat::UserProperty + 5; // on a frame: a warning's box

// Merges a format holding only this property, so the block keeps all its other settings.
void MarkBlock(const QTextBlock& block, int property, const QVariant& value)
{
    QTextBlockFormat format;
    format.setProperty(property, value);
    QTextCursor(block).mergeBlockFormat(format);
}

bool IsQuote(const QTextFrame* frame)
{
    return frame->frameFormat().boolProperty(kQuoteFrame);
}

// One line of the contents, gathered by Paginate in document order.
struct Heading {
    int level = 0;
    QString number;
    QString title;
    int page = 0; // physical page, title page = 1
};

QFont Font(const QString& face, double points, int weight = QFont::Normal, bool italic = false)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    return font;
}

// Puts every run of consecutive blocks that inRun accepts into a frame of its own, the last run first, so the positions
// of the runs before stay valid.
void FrameRuns(QTextDocument& doc, const std::function<bool(const QTextBlock&)>& inRun, const QTextFrameFormat& format)
{
    // Each pair runs from the first block's position to the end of the last block's text. A last
    // block at 40 holding "abc" has length 4 (its separator counts), so the run ends at 43.
    std::vector<std::pair<int, int>> runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!inRun(block))
            continue;
        const int start = block.position();
        QTextBlock last = block;
        while (last.next().isValid() && inRun(last.next()))
            last = last.next();
        runs.emplace_back(start, last.position() + last.length() - 1);
        // Resuming after the run keeps a run from being found again from each of its blocks.
        block = last;
    }
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        QTextCursor cursor(&doc);
        cursor.setPosition(run->first);
        cursor.setPosition(run->second, QTextCursor::KeepAnchor);
        cursor.insertFrame(format);
    }
}

// Holds references to the text, pictures and writer, which must outlive it; Build fills doc_ and
// headings_, and Paint then draws from them.
class Layout {
public:
    Layout(const BookText& text, const std::map<QString, QImage>& pictures, QPdfWriter& writer)
        : text_(text), pictures_(pictures), writer_(writer)
    {
        // Writer units with zero margins: A4 at 96 per inch is about 794 by 1123, which leaves a
        // body of about 642 by 947.
        page_ = QSizeF(writer.width(), writer.height());
        body_ = QRectF(kMarginSide, kMarginTop, page_.width() - 2 * kMarginSide,
                       page_.height() - kMarginTop - kMarginBottom);
    }

    bool Build(QString& error);
    void Paint(QPainter& painter);

private:
    void StyleBlocks();
    bool PlacePictures(QString& error);
    void StyleFrames();
    void StyleTables();
    void NumberHeadings();
    // Lays the body out and moves what would end a page alone to the next one, until nothing moves.
    void Paginate();
    // The page of one of the block's lines: 0 the first, -1 the last.
    int PageOf(const QTextBlock& block, int line = 0) const;
    // A paragraph of a few lines that the end of a page cuts in two.
    bool SplitShort(const QTextBlock& block) const;
    // Starts a page with the block (or the frame it opens); false when one starts there already.
    bool BreakBefore(const QTextBlock& block);
    // How many pages the contents take: a line for each chapter and section.
    int ContentsPages() const;

    void PaintTitlePage(QPainter& painter);
    void PaintContents(QPainter& painter, int firstPage);
    void PaintBodyPage(QPainter& painter, int index, int physical);
    void PaintFooter(QPainter& painter, int physical);
    QString ChapterOn(int index) const;

    const BookText& text_;
    const std::map<QString, QImage>& pictures_;
    QPdfWriter& writer_;
    QSizeF page_;
    QRectF body_;
    // Holds only the body; the title and contents pages are painted directly.
    QTextDocument doc_;
    std::vector<Heading> headings_;
};

bool Layout::Build(QString& error)
{
    // The layout measures text with the metrics of the device the pages are painted on, so line
    // breaks match what is drawn.
    doc_.documentLayout()->setPaintDevice(&writer_);
    doc_.setUseDesignMetrics(true);
    doc_.setDefaultFont(Font(kBodyFace, 10));
    doc_.setDocumentMargin(0);
    // The steps depend on their order: StyleBlocks skips the blocks PlacePictures has marked,
    // StyleTables overrides the spacing StyleBlocks gave table cells, and Paginate reads the
    // keep-with-next marks that all of them set.
    doc_.setMarkdown(text_.markdown, QTextDocument::MarkdownDialectGitHub);
    if (!PlacePictures(error))
        return false;
    StyleBlocks();
    StyleTables();
    StyleFrames();
    NumberHeadings();
    // One document page is exactly the body's height, the value PageOf divides by to find a
    // block's page.
    doc_.setPageSize(body_.size());
    Paginate();
    return true;
}

bool Layout::PlacePictures(QString& error)
{
    // Collected first: captions are inserted after each picture's block.
    std::vector<int> positions;
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                positions.push_back(it.fragment().position());
        }
    }
    const double width = body_.width();
    // Works from the last picture back, so a caption block inserted after one picture leaves the
    // positions of the earlier ones unchanged.
    for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
        QTextCursor cursor(&doc_);
        cursor.setPosition(*position);
        // Selects just the image character, so charFormat reads that character's image format.
        cursor.setPosition(*position + 1, QTextCursor::KeepAnchor);
        QTextImageFormat format = cursor.charFormat().toImageFormat();
        const QString name = format.name();
        const auto picture = pictures_.find(name.mid(kPictureScheme.size()));
        // The first unknown or unprefixed name stops the whole build, and no page is painted.
        if (!name.startsWith(kPictureScheme) || picture == pictures_.end()) {
            error = QStringLiteral("the text names a picture there is none of: %1").arg(name);
            return false;
        }
        // A length of 2 is the image character plus the block separator; anything longer means the
        // picture shares its paragraph.
        if (cursor.block().length() != 2) {
            error = QStringLiteral("the picture %1 does not stand in a paragraph of its own").arg(name);
            return false;
        }
        const QImage& image = picture->second;
        // Registered under the full name, which is what the image format refers to.
        doc_.addResource(QTextDocument::ImageResource, QUrl(name), image);
        double shown = image.width() * kPictureScale;
        // A title such as "50%" sets the width as a share of the text width: 50% of a 642-wide
        // body shows at 321. Without one, an 800-pixel picture shows at 600.
        if (const QString title = format.property(QTextFormat::ImageTitle).toString(); title.endsWith(u'%'))
            shown = width * title.chopped(1).toDouble() / 100.0;
        // Never wider than the body: a 1000-pixel picture would come to 750 and is cut to the body
        // width.
        shown = std::min(shown, width);
        format.setWidth(shown);
        // The height follows the image's own aspect ratio.
        format.setHeight(shown * image.height() / image.width());
        cursor.setCharFormat(format);

        QTextBlockFormat pictureBlock;
        pictureBlock.setAlignment(Qt::AlignHCenter);
        pictureBlock.setTopMargin(6);
        pictureBlock.setBottomMargin(4);
        pictureBlock.setProperty(kPicture, true);
        pictureBlock.setProperty(kKeepWithNext, true);
        // Replaces the Markdown's block format whole; keep-with-next holds the picture on the page
        // of its caption or of the text after it.
        cursor.setBlockFormat(pictureBlock);
        // The Markdown alt text becomes the caption; a picture without alt text gets no caption
        // block.
        const QString caption = format.property(QTextFormat::ImageAltText).toString();
        if (caption.isEmpty())
            continue;
        cursor.movePosition(QTextCursor::EndOfBlock);
        QTextBlockFormat captionBlock;
        captionBlock.setAlignment(Qt::AlignHCenter);
        captionBlock.setBottomMargin(14);
        QTextCharFormat captionText;
        captionText.setFont(Font(kBodyFace, 8.5, QFont::Normal, true));
        captionText.setForeground(kMuted);
        cursor.insertBlock(captionBlock, captionText);
        cursor.insertText(caption);
    }
    return true;
}

void Layout::StyleBlocks()
{
    bool firstChapter = true;
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        if (level > 0) {
            // One row per heading level, with levels past 4 sharing the last row. A level 2
            // heading is 14 points with 20 above and 8 below; levels 5 and 6 get 10.5 points.
            constexpr double kSizes[] = {21, 14, 11.5, 10.5};
            constexpr double kAbove[] = {0, 20, 14, 10};
            constexpr double kBelow[] = {16, 8, 5, 4};
            const int i = std::min(level, 4) - 1;
            format.setTopMargin(kAbove[i]);
            format.setBottomMargin(kBelow[i]);
            // exchange returns the old flag, so the first chapter opens the body without a break
            // and every later one starts a new page.
            if (level == 1 && !std::exchange(firstChapter, false))
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            // Keeps a heading on the same page as what follows it.
            format.setProperty(kKeepWithNext, true);
            cursor.setBlockFormat(format);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat text;
            // Levels 1 and 2 are bold in the heading color; deeper levels are demi-bold in the
            // text color.
            text.setFont(Font(kBodyFace, kSizes[i], level <= 2 ? QFont::Bold : QFont::DemiBold));
            text.setForeground(level <= 2 ? kHeading : kText);
            cursor.mergeCharFormat(text);
            continue;
        }
        // Code lines get no margins of their own; the frame that StyleFrames later puts round them
        // supplies the spacing.
        if (format.hasProperty(QTextFormat::BlockCodeFence)) {
            format.setTopMargin(0);
            format.setBottomMargin(0);
            cursor.setBlockFormat(format);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat code;
            code.setFont(Font(kCodeFace, 8.5));
            cursor.mergeCharFormat(code);
            continue;
        }
        // Picture blocks keep the format that PlacePictures gave them.
        if (!format.boolProperty(kPicture)) {
            // A list item followed by an item of the same list gets 3 below; the list's last item
            // gets 8, like any paragraph.
            const bool listGoesOn = block.textList() && block.next().textList() == block.textList();
            format.setLineHeight(128, QTextBlockFormat::ProportionalHeight);
            format.setBottomMargin(listGoesOn ? 3 : 8);
            format.setTopMargin(0);
            // A sentence that announces a list, a table or a picture stays with it.
            if (block.text().trimmed().endsWith(u':'))
                format.setProperty(kKeepWithNext, true);
            cursor.setBlockFormat(format);
        }
        // Names of commands and files inside a sentence; collected first, as a format change splits fragments.
        std::vector<std::pair<int, int>> spans;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Inline code arrives from the Markdown as fixed-pitch text; image fragments are left
            // out so a picture keeps its format.
            if (fragment.charFormat().fontFixedPitch() && !fragment.charFormat().isImageFormat())
                spans.emplace_back(fragment.position(), fragment.position() + fragment.length());
        }
        for (const auto& [start, end] : spans) {
            QTextCursor span(&doc_);
            span.setPosition(start);
            span.setPosition(end, QTextCursor::KeepAnchor);
            QTextCharFormat code;
            code.setFont(Font(kCodeFace, 8.8));
            code.setBackground(kCodeBackground);
            span.mergeCharFormat(code);
        }
    }
}

void Layout::StyleTables()
{
    // Looks only at frames directly under the root frame. StyleTables runs before StyleFrames, so
    // no quote or code frame exists yet to hold a table.
    for (QTextFrame* frame : doc_.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        // Rules between the rows only, the header on a tint.
        QTextTableFormat format = table->format();
        format.setBorder(0);
        format.setBorderCollapse(true);
        format.setCellPadding(5);
        format.setCellSpacing(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // The first row is the header: it is tinted below, and Qt's layout repeats it at the top
        // of each page a table spans.
        format.setHeaderRowCount(1);
        // A name and what it means: the name needs the narrower column.
        if (table->columns() == 2)
            format.setColumnWidthConstraints(
                {QTextLength(QTextLength::PercentageLength, 32), QTextLength(QTextLength::PercentageLength, 68)});
        format.setTopMargin(4);
        format.setBottomMargin(10);
        table->setFormat(format);
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextTableCellFormat look = cell.format().toTableCellFormat();
                // The rule under every cell, row 0 included, draws the lines between rows.
                look.setBottomBorder(0.75);
                look.setBottomBorderBrush(kRule);
                look.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                if (row == 0)
                    look.setBackground(kTableHeader);
                cell.setFormat(look);
                // Overrides the spacing that StyleBlocks gave these blocks: no bottom margin and
                // 115% lines inside cells.
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    const QTextBlock block = it.currentBlock();
                    if (!block.isValid())
                        continue;
                    QTextBlockFormat format = block.blockFormat();
                    format.setBottomMargin(0);
                    format.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
                    QTextCursor(block).setBlockFormat(format);
                }
            }
        }
    }
}

void Layout::StyleFrames()
{
    // Clears side margins and indent, so only the frame's padding insets the text.
    const auto plain = [](QTextBlock block) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(0);
        format.setRightMargin(0);
        format.setIndent(0);
        cursor.setBlockFormat(format);
    };
    QTextFrameFormat quote;
    quote.setBackground(kQuoteBackground);
    quote.setBorder(1);
    quote.setBorderBrush(kAccent);
    quote.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    quote.setPadding(8);
    quote.setTopMargin(4);
    quote.setBottomMargin(8);
    quote.setProperty(kQuoteFrame, true);
    // Quote runs are framed first. FrameRuns scans the document afresh, so the code runs are found
    // with positions that already include the quote frames.
    FrameRuns(
        doc_, [](const QTextBlock& block) { return block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) > 0; },
        quote);
    QTextFrameFormat code;
    code.setBackground(kCodeBackground);
    code.setPadding(8);
    code.setTopMargin(2);
    code.setBottomMargin(10);
    FrameRuns(
        doc_, [](const QTextBlock& block) { return block.blockFormat().hasProperty(QTextFormat::BlockCodeFence); },
        code);
    // Framed blocks still carry their quote level or code fence property, and that is how they are
    // picked out here.
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.intProperty(QTextFormat::BlockQuoteLevel) > 0 || format.hasProperty(QTextFormat::BlockCodeFence))
            plain(block);
    }
    // Every frame and table stands between two empty blocks of the document's own; they take no room. A sentence
    // before a frame stays with it through the block before, and a warning's box stays with the sentence after it,
    // which explains it, through its last block and the block after.
    for (QTextFrame* frame : doc_.rootFrame()->childFrames()) {
        // The blocks just outside the frame: the one before its first position and the one after
        // its last.
        const QTextBlock before = doc_.findBlock(frame->firstPosition() - 1);
        const QTextBlock after = doc_.findBlock(frame->lastPosition() + 1);
        for (const QTextBlock& spacer : {before, after}) {
            // Only an empty block of the root frame counts as a spacer; a block with text, or one
            // inside another frame, is left as it is.
            if (!spacer.isValid() || !spacer.text().isEmpty() || doc_.frameAt(spacer.position()) != doc_.rootFrame())
                continue;
            QTextBlockFormat none;
            none.setTopMargin(0);
            none.setBottomMargin(0);
            // A fixed height of 0.01 with no margins leaves the spacer practically no room.
            none.setLineHeight(0.01, QTextBlockFormat::FixedHeight);
            // The spacer before a frame always holds with the frame; the spacer after holds only
            // for a quote, linking the quote to the sentence after it.
            none.setProperty(kKeepWithNext, spacer == before || IsQuote(frame));
            QTextCursor(spacer).setBlockFormat(none);
        }
        if (IsQuote(frame))
            MarkBlock(doc_.findBlock(frame->lastPosition()), kKeepWithNext, true);
    }
}

void Layout::NumberHeadings()
{
    int chapter = 0;
    int section = 0;
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // Only chapters (level 1) and sections (level 2) are numbered and listed.
        if (level < 1 || level > 2)
            continue;
        if (level == 1) {
            ++chapter;
            section = 0;
        } else {
            ++section;
        }
        // The second section of chapter 3 becomes "3.2"; sections before the first chapter count
        // under chapter 0.
        const QString number =
            level == 1 ? QString::number(chapter) : QStringLiteral("%1.%2").arg(chapter).arg(section);
        // The title is stored before the number is written in, so the contents show it bare.
        MarkBlock(block, kHeadingTitle, block.text());
        MarkBlock(block, kHeadingNumber, number);
        // Inserted at the block's start, so "3.2  " comes before the heading text.
        QTextCursor(block).insertText(number + QStringLiteral("  "));
    }
}

int Layout::PageOf(const QTextBlock& block, int line) const
{
    // In document coordinates, where pages follow each other at intervals of the body height.
    const QRectF rect = doc_.documentLayout()->blockBoundingRect(block);
    double top = rect.top();
    if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        line = line < 0 ? layout->lineCount() - 1 : std::min(line, layout->lineCount() - 1);
        // Adds the line's offset within the block's own layout.
        top += layout->lineAt(line).y() - layout->boundingRect().top();
    }
    // Allows half a unit of slack. With a body 947 high, a line whose top lands at 946.6 counts as
    // page 1, not 0; a top of 2000 gives floor(2000.5 / 947) = 2, the third page.
    return static_cast<int>(std::floor((top + 0.5) / body_.height()));
}

bool Layout::SplitShort(const QTextBlock& block) const
{
    constexpr int kShortParagraph = 6;
    const QTextLayout* layout = block.layout();
    // True for 2 to 6 lines in the root frame (not in a table or a box) whose first and last lines
    // fall on different pages.
    return layout && layout->lineCount() > 1 && layout->lineCount() <= kShortParagraph &&
           doc_.frameAt(block.position()) == doc_.rootFrame() && PageOf(block, 0) != PageOf(block, -1);
}

bool Layout::BreakBefore(const QTextBlock& block)
{
    QTextFrame* frame = doc_.frameAt(block.position());
    // When the block opens a frame, the break is set on the frame's format rather than on the
    // block's.
    if (frame && frame != doc_.rootFrame() && frame->firstPosition() == block.position()) {
        QTextFrameFormat format = frame->frameFormat();
        // Returning false when a break is set already tells Paginate nothing moved.
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            return false;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        frame->setFrameFormat(format);
        return true;
    }
    QTextBlockFormat format = block.blockFormat();
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        return false;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
    return true;
}

void Layout::Paginate()
{
    // Each pass lays out, moves at most one group to the next page and starts over, since a break
    // shifts everything after it; a pass that moves nothing ends the loop.
    for (bool moved = true; moved;) {
        moved = false;
        // Asking for the document size makes the layout place every block, so PageOf reads fresh
        // positions.
        doc_.documentLayout()->documentSize(); // lays the whole document out
        for (QTextBlock block = doc_.begin(); block.isValid() && !moved; block = block.next()) {
            // A short paragraph goes to the next page whole; a heading or a picture goes with what follows it.
            const int page = PageOf(block);
            if (!SplitShort(block)) {
                const QTextBlock next = block.next();
                // Apart from a split short paragraph, only a kept block whose next block starts on
                // another page needs moving.
                if (!block.blockFormat().boolProperty(kKeepWithNext) || !next.isValid() || PageOf(next) == page)
                    continue;
            }
            // Already at the top of its page: moving it would only leave an empty page.
            const QTextBlock previous = block.previous();
            if (!previous.isValid() || PageOf(previous, -1) != page)
                continue;
            // What is kept with the block goes with it.
            QTextBlock first = block;
            // Walks back over the kept blocks on the same page. If a heading is followed by a kept
            // sentence that ends up stranded, the heading goes with the sentence.
            while (first.previous().isValid() && first.previous().blockFormat().boolProperty(kKeepWithNext) &&
                   PageOf(first.previous(), -1) == page)
                first = first.previous();
            // All of it opens its page already: it is longer than a page can hold together.
            if (!first.previous().isValid() || PageOf(first.previous(), -1) != page)
                continue;
            // A break that was already there leaves moved false, and the scan goes on to the next
            // block.
            moved = BreakBefore(first);
        }
    }
    // Gathered once pagination is final, so each heading's page is its page within the body.
    headings_.clear();
    for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(kHeadingNumber))
            headings_.push_back({format.headingLevel(), format.stringProperty(kHeadingNumber),
                                 format.stringProperty(kHeadingTitle), PageOf(block)});
    }
    // The title page is 1 and the contents follow from 2. With one contents page, body index 0 is
    // page 3, and a heading on index 4 is listed as 7. ContentsPages reads only the levels, so the
    // order here is sound.
    const int firstBodyPage = 2 + ContentsPages();
    for (Heading& heading : headings_)
        heading.page += firstBodyPage;
}

// Contents: a heading line and one line per chapter and section.
constexpr double kContentsTitleHeight = 56;
constexpr double kChapterLine = 30;
constexpr double kSectionLine = 21;

int Layout::ContentsPages() const
{
    // Must place lines exactly as PaintContents does, or the page numbers in the contents and the
    // footers disagree. With a body 947 high, 29 chapter lines reach 926, and a 30th (956) starts
    // a second page.
    int pages = 1;
    double y = kContentsTitleHeight;
    for (const Heading& heading : headings_) {
        const double line = heading.level == 1 ? kChapterLine : kSectionLine;
        if (y + line > body_.height()) {
            ++pages;
            y = 0;
        }
        y += line;
    }
    return pages;
}

void Layout::Paint(QPainter& painter)
{
    PaintTitlePage(painter);
    // Every page after the first needs newPage before it is painted.
    writer_.newPage();
    const int contents = ContentsPages();
    PaintContents(painter, 2);
    // One PDF page per document page, numbered on from the contents.
    const int pages = doc_.pageCount();
    for (int index = 0; index < pages; ++index) {
        writer_.newPage();
        PaintBodyPage(painter, index, 2 + contents + index);
    }
}

void Layout::PaintTitlePage(QPainter& painter)
{
    const double band = 470;
    // A dark band across the top 470 units, with a 4-unit accent stripe under it.
    painter.fillRect(QRectF(0, 0, page_.width(), band), kTitleBand);
    painter.fillRect(QRectF(0, band, page_.width(), 4), kAccent);
    // Both pictures are optional and are skipped when absent; a missing field draws as empty text.
    if (const auto logo = pictures_.find(QStringLiteral("logo")); logo != pictures_.end())
        painter.drawImage(QRectF(kMarginSide, 84, logo->second.width() * 0.8, logo->second.height() * 0.8),
                          logo->second);
    painter.setPen(Qt::white);
    painter.setFont(Font(kBodyFace, 30, QFont::Bold));
    painter.drawText(QRectF(kMarginSide, 230, body_.width(), 60), Qt::AlignLeft | Qt::AlignVCenter,
                     text_.Field(QStringLiteral("title")));
    painter.setPen(QColor(0xC9, 0xCB, 0xD0));
    painter.setFont(Font(kBodyFace, 15));
    painter.drawText(QRectF(kMarginSide, 292, body_.width(), 40), Qt::AlignLeft | Qt::AlignVCenter,
                     text_.Field(QStringLiteral("subtitle")));
    if (const auto window = pictures_.find(QStringLiteral("main-window")); window != pictures_.end()) {
        const QImage& image = window->second;
        const double width = body_.width();
        // Spans the body width from y 380, so it overlaps the band's lower edge, with its height
        // kept in proportion.
        const QRectF place(kMarginSide, 380, width, width * image.height() / image.width());
        painter.drawImage(place, image);
    }
    painter.setPen(kMuted);
    painter.setFont(Font(kBodyFace, 10));
    painter.drawText(QRectF(kMarginSide, page_.height() - 150, body_.width(), 80),
                     Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, text_.Field(QStringLiteral("title-note")));
}

void Layout::PaintContents(QPainter& painter, int firstPage)
{
    int physical = firstPage;
    painter.setPen(kHeading);
    painter.setFont(Font(kBodyFace, 21, QFont::Bold));
    painter.drawText(QRectF(body_.left(), body_.top(), body_.width(), 40), Qt::AlignLeft | Qt::AlignVCenter,
                     text_.Field(QStringLiteral("contents")));
    double y = kContentsTitleHeight;
    for (const Heading& heading : headings_) {
        const bool chapter = heading.level == 1;
        const double line = chapter ? kChapterLine : kSectionLine;
        // Uses the same break rule as ContentsPages, and paints the footer before leaving the
        // page.
        if (y + line > body_.height()) {
            PaintFooter(painter, physical);
            writer_.newPage();
            ++physical;
            y = 0;
        }
        const QFont font = Font(kBodyFace, chapter ? 11 : 10, chapter ? QFont::Bold : QFont::Normal);
        const QFontMetricsF metrics(font, &writer_);
        // The baseline sits near the bottom of the line's slot: 8 up for a chapter, 6 for a
        // section.
        const double baseline = body_.top() + y + line - (chapter ? 8 : 6);
        const double indent = chapter ? 0 : 30;
        const double numberWidth = chapter ? 30 : 40;
        const QString page = QString::number(heading.page);
        const double pageLeft = body_.right() - metrics.horizontalAdvance(page);
        const QString title =
            metrics.elidedText(heading.title, Qt::ElideRight, pageLeft - body_.left() - indent - numberWidth - 24);
        painter.setFont(font);
        painter.setPen(kText);
        painter.drawText(QPointF(body_.left() + indent, baseline), heading.number);
        const double titleLeft = body_.left() + indent + numberWidth;
        painter.drawText(QPointF(titleLeft, baseline), title);
        painter.drawText(QPointF(pageLeft, baseline), page);
        // The dotted leader runs from 8 past the title to 8 before the number, and is drawn only
        // when there is room.
        const double leaderLeft = titleLeft + metrics.horizontalAdvance(title) + 8;
        if (leaderLeft < pageLeft - 8) {
            QPen dots(kRule, 1.2, Qt::DotLine);
            painter.setPen(dots);
            painter.drawLine(QPointF(leaderLeft, baseline), QPointF(pageLeft - 8, baseline));
        }
        y += line;
    }
    PaintFooter(painter, physical);
}

QString Layout::ChapterOn(int index) const
{
    QString chapter;
    const int firstBodyPage = 2 + ContentsPages();
    // Headings are in page order, so the chapter last opened on or before this page wins. With the
    // body from page 3 and chapters on pages 5 and 9, index 4 (page 7) shows the first chapter,
    // and index 6 (page 9) shows nothing.
    for (const Heading& heading : headings_) {
        if (heading.level != 1)
            continue;
        if (heading.page - firstBodyPage > index)
            break;
        // The page that opens a chapter shows its heading already.
        chapter =
            heading.page - firstBodyPage == index ? QString() : heading.number + QStringLiteral("  ") + heading.title;
    }
    return chapter;
}

void Layout::PaintBodyPage(QPainter& painter, int index, int physical)
{
    if (const QString chapter = ChapterOn(index); !chapter.isEmpty()) {
        painter.setPen(kMuted);
        painter.setFont(Font(kBodyFace, 8));
        painter.drawText(QPointF(body_.left(), kHeaderBaseline), chapter);
        painter.fillRect(QRectF(body_.left(), kHeaderBaseline + 8, body_.width(), 0.75), kRule);
    }
    painter.save();
    // Shifts the document up so its slice for this page lands at the body's top: for a body 947
    // high, index 2 draws from document y 1894.
    painter.translate(body_.left(), body_.top() - index * body_.height());
    QAbstractTextDocumentLayout::PaintContext context;
    // Blocks that only touch the page's edges stay off it: clipped away they would still leave their text in the
    // PDF, where a search or a copy would find it.
    context.clip = QRectF(0, index * body_.height() + 0.5, body_.width(), body_.height() - 1);
    context.palette.setColor(QPalette::Text, kText);
    painter.setClipRect(context.clip);
    doc_.documentLayout()->draw(&painter, context);
    painter.restore();
    PaintFooter(painter, physical);
}

void Layout::PaintFooter(QPainter& painter, int physical)
{
    // The page number's baseline is 40 above the bottom edge, with the rule 18 above it.
    const double baseline = page_.height() - kFooterRise;
    painter.fillRect(QRectF(body_.left(), baseline - 18, body_.width(), 0.75), kRule);
    painter.setPen(kMuted);
    painter.setFont(Font(kBodyFace, 8));
    painter.drawText(QPointF(body_.left(), baseline), text_.Field(QStringLiteral("running-title")));
    painter.setPen(kText);
    painter.setFont(Font(kBodyFace, 9, QFont::DemiBold));
    const QString number = QString::number(physical);
    const QFontMetricsF metrics(painter.font(), &writer_);
    // The page number is right-aligned at the body's right edge.
    painter.drawText(QPointF(body_.right() - metrics.horizontalAdvance(number), baseline), number);
}

} // namespace

// Takes both arguments by value and moves them in; Layout refers to these members while it runs.
HelpBook::HelpBook(BookText text, std::map<QString, QImage> pictures)
    : text_(std::move(text)), pictures_(std::move(pictures))
{
}

bool HelpBook::Write(const QString& path, QString& error) const
{
    QPdfWriter writer(path);
    // Zero margins make the writer's width and height the whole page, inside which Layout sets its
    // own margins.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Set before Layout reads the writer's size, so every size is in 96-per-inch units.
    writer.setResolution(kResolution);
    writer.setTitle(text_.Field(QStringLiteral("title")) + QStringLiteral(" \u2014 ") +
                    text_.Field(QStringLiteral("subtitle")));
    writer.setCreator(QStringLiteral("make_help"));
    // Build runs before the painter begins, so a picture error ends the write before anything is
    // painted.
    Layout layout(text_, pictures_, writer);
    if (!layout.Build(error))
        return false;
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    layout.Paint(painter);
    painter.end();
    return true;
}

} // namespace zq::help
