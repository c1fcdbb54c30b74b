// Writes one edition of the user guide: make_help <program folder> <text.md> <output.pdf> [<pictures folder>].
// The pictures are taken from the tool's own windows, made offscreen over the program folder with a private
// configuration; with a pictures folder they are also saved there as PNG files, to be looked at on their own.
#include "platform/ProgramFolder.h"
#include "platform/UserFolders.h"
#include "tools/help/BookText.h"
#include "tools/help/HelpBook.h"
#include "tools/help/HelpScreens.h"
#include "ui/skin/ImageLoading.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The offscreen screen is a desktop's size, so menus open below their buttons as they usually do.
constexpr char kScreenConfiguration[] =
    R"({ "screens": [ { "name": "help", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96 } ] })";

// The offscreen platform says each time that it cannot shape or raise a window; the pictures need neither.
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int Fail(const QString& problem)
{
    std::fprintf(stderr, "make_help: %s\n", qPrintable(problem));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_help <program folder> <text.md> <output.pdf> [<pictures folder>]\n");
        return 2;
    }
    // Nothing the windows read or write may reach the user's own folders, and no companion may answer them.
    QTemporaryDir home;
    if (!home.isValid())
        return Fail(QStringLiteral("no temporary folder"));
    for (const char* folder : {"config", "state", "runtime"})
        QDir(home.path()).mkpath(QLatin1String(folder));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.filePath(QStringLiteral("runtime"))));
    QFile screens(home.filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly) || screens.write(kScreenConfiguration) < 0)
        return Fail(QStringLiteral("cannot write the screen configuration"));
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));

    qInstallMessageHandler(QuietOffscreenNotices);
    QApplication app(argc, argv);
    const QString programFolder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString textPath = QString::fromLocal8Bit(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);
    zq::platform::setProgramFolderForTesting(programFolder);
    zq::platform::ensureConfigFolder();

    zq::help::BookText text;
    if (!zq::help::ReadBookText(textPath, text))
        return Fail(QStringLiteral("cannot read %1").arg(textPath));
    const int language = text.Field(QStringLiteral("language"), QStringLiteral("1")).toInt();
    const zq::help::SampleNames names{text.List(QStringLiteral("sample-profiles")),
                                      text.List(QStringLiteral("sample-macros")),
                                      text.Field(QStringLiteral("sample-recoil"))};
    std::map<QString, QImage> pictures = zq::help::HelpScreens(language, names).Take();
    if (pictures.empty())
        return Fail(QStringLiteral("the tool's windows could not be pictured"));
    QImage logo;
    if (zq::LoadAlphaImage(zq::platform::resolveProgramPath(QStringLiteral("skins\\DefaultPic\\logo.png")), logo))
        pictures[QStringLiteral("logo")] = logo;

    if (argc > 4) {
        const QDir folder(QString::fromLocal8Bit(argv[4]));
        folder.mkpath(QStringLiteral("."));
        for (const auto& [name, picture] : pictures)
            picture.save(folder.filePath(name + QStringLiteral(".png")));
    }

    // Written beside the document and put in its place when complete, so a failed run never leaves half a guide.
    QDir().mkpath(QFileInfo(output).absolutePath());
    const QString partial = output + QStringLiteral(".part");
    QString error;
    if (!zq::help::HelpBook(text, pictures).Write(partial, error)) {
        QFile::remove(partial);
        return Fail(error);
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output))
        return Fail(QStringLiteral("cannot write %1").arg(output));
    return 0;
}
