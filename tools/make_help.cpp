// Writes the user guide, Help/Help.pdf, into the program folder at build time, so the repository holds its
// text rather than an opaque binary.
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace {

// The guide is HTML in a raw string, so its tags and entities go straight into QTextDocument's
// HTML subset without escaping; headings and paragraphs become the PDF's text flow.
const char* const kGuide = R"(
<h1>Quarvel ZQ4105 &mdash; configuration tool</h1>
<p>The tool edits up to six profiles of the ZQ4105 gaming mouse and keeps a macro library and a recoil library.
It never talks to the mouse itself: <b>Apply</b> writes the configuration and tells the companion program
<i>hid</i> to put it into effect.</p>
<h2>Profiles</h2>
<p>Pick a profile in the list to edit it. Double-click its name to rename it; double-click its picture to choose
another one. Profiles can be exported to and imported from <i>.ini</i> files.</p>
<h2>Buttons</h2>
<p>Each of the six buttons can be given a function, a recorded macro or a recoil-compensation profile. At least
one button always keeps the primary click, and at most four buttons run macros or recoil profiles.</p>
<h2>Sensitivity</h2>
<p>Four DPI stages (800 to 6400, or off) with their indicator colours, the polling rate, and the pointer,
scroll and double-click speeds.</p>
<h2>Lighting</h2>
<p>Effect, brightness, speed and colours of the mouse's lighting.</p>
<h2>Files</h2>
<p>The configuration lives in <i>~/.config/Quarvel/ZQ4105/</i>: <i>GamingMouse</i> (settings),
<i>MacroSetting</i> (macros) and <i>BulletSetting</i> (recoil profiles). Closing the window without
<b>Apply</b> discards the changes.</p>
)";

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The GUI application is made before the check because laying out text with fonts needs one;
    // without an output path nothing is written and the exit code is 2.
    if (argc < 2)
        return 2;
    // The only argument is the path of the PDF to write.
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setTitle(QStringLiteral("Quarvel ZQ4105 help"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The resolution sets how many writer units make an inch; the document is laid out onto A4
    // pages at this resolution.
    writer.setResolution(96);
    QTextDocument document;
    document.setHtml(QString::fromUtf8(kGuide));
    // print breaks the document into pages of the writer's size and writes each one into the PDF.
    document.print(&writer);
    return 0;
}
