#pragma once
// Lays one edition of the user guide out on A4 pages and writes it as a PDF: a title page with the tool's window, a
// table of contents with the page of every chapter and section, then the Markdown body with numbered headings, the
// pictures scaled to the page and captioned, warnings and commands in boxes, a running header and page numbers.
// A heading or a picture never ends a page when what follows it could go with it. The text and the pictures are the
// caller's.

#include "tools/help/BookText.h"

#include <QImage>
#include <QString>

#include <map>

namespace zq::help {

class HelpBook {
public:
    // pictures: every picture the body names as "shot:<name>", and "main-window" and "logo" for the title page.
    HelpBook(BookText text, std::map<QString, QImage> pictures);

    // Writes the PDF to path; false with the reason in error.
    bool Write(const QString& path, QString& error) const;

private:
    BookText text_;
    std::map<QString, QImage> pictures_;
};

} // namespace zq::help
