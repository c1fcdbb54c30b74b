/*
 * Runs one command of the command-line client and turns its outcome into a CtlExit code. RunCtl
 * picks a handler by the first argument and passes the rest to Show, Export, Import, Apply or
 * Send. Every handler shares one Context that holds the two streams and the user's file paths.
 * Show and export read the stored set, which is repaired only in memory. Import and apply first
 * pass RefuseWhileToolRuns, then load a LiveConfiguration and write through it. Send turns words
 * into a message with two parameters and delivers it only to a tool window that answers.
 */
#include "ctl/CtlCommand.h"

#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "platform/Messages.h"
#include "platform/RemoteWindow.h"
#include "platform/SingleInstance.h"
#include "platform/UserFolders.h"
#include "platform/WindowDirectory.h"
#include "session/LiveConfiguration.h"
#include "session/ProfileReport.h"
#include "session/SkinFile.h"

#include <QFileInfo>

#include <optional>

namespace zq {

namespace {

// Built once per RunCtl call; the file paths are resolved for the current user when it is
// constructed.
struct Context {
    QTextStream& out;
    QTextStream& err;
    DataFiles files = DataFiles::ForCurrentUser();
};

// Wrong usage adds a pointer to the help and exits 2; Fail below prints only the problem and exits
// 1.
int Usage(Context& c, const QString& problem)
{
    c.err << "zq4105-ctl: " << problem << "\n"
          << "Try 'zq4105-ctl --help'.\n";
    return CtlExit::Usage;
}

int Fail(Context& c, const QString& problem)
{
    c.err << "zq4105-ctl: " << problem << "\n";
    return CtlExit::Failed;
}

// Accepts only text that parses as an int inside the inclusive range, so "6" against 0..5 gives
// nullopt. With no slots in use the range is 0..-1, which refuses every value.
std::optional<int> Number(const QString& text, int lowest, int highest)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Whether the tool runs is its lock's to say: a running tool may be too busy to answer (a long import, every
// connection of its window taken), and a write behind its back would still be undone by its next apply.
enum class Tool { Closed, Answering, Busy };

// window is nonzero only in the Answering state; the other states leave it at 0.
struct ToolWindow {
    Tool state = Tool::Closed;
    platform::WindowHandle window = 0; // while it answers
};

// The single-instance lock alone decides Closed. A tool that holds the lock but shows no window of
// that title within the timeout, or whose window cannot be found, counts as Busy.
ToolWindow FindTool(int answerTimeoutMs)
{
    if (!platform::SingleInstance::isRunning(kSingleInstanceName))
        return {};
    if (!platform::waitForWindow(kMainWindowTitle, answerTimeoutMs))
        return {Tool::Busy};
    const platform::WindowHandle window = platform::findWindow(kMainWindowTitle);
    return {window ? Tool::Answering : Tool::Busy, window};
}

// Refuses to write the user's files while the tool runs; `what` names the command ("import", "apply").
std::optional<int> RefuseWhileToolRuns(Context& c, const QString& what)
{
    // Busy breaks out of the switch so that it reaches the longer message below.
    switch (FindTool(platform::kAnswerTimeoutMs).state) {
    case Tool::Closed:
        return std::nullopt;
    case Tool::Answering:
        return Fail(c, QStringLiteral("the configuration tool is open; %1 there, or close it first").arg(what));
    case Tool::Busy:
        break;
    }
    return Fail(c, QStringLiteral("the configuration tool is open but busy (it does not answer); nothing was written. "
                                  "Wait until it is idle and %1 there, or close it first")
                       .arg(what));
}

// The set as stored, repaired in memory only: reading never writes the user's file.
ProfileSet Stored(const Context& c)
{
    return ReadConfiguration(c.files.settings);
}

// The lambda holds the SkinFile by value, so the skin lives exactly as long as the lookup that
// LiveConfiguration keeps.
LiveConfiguration::TextLookup LanguageTexts(const ProfileSet& set)
{
    // The client owns the skin it reads, as the main window owns the one its windows draw from.
    return [skin = SkinFile(SkinFileForLanguage(set.lan_id))](int number) { return skin.Text(number); };
}

QString DescribeProfile(const ProfileSet& set, int slot)
{
    // For example, slot 2 when it is both current and active gives the header "[profile 2,
    // current, active]".
    QString text = QStringLiteral("[profile %1%2%3]\n")
                       .arg(slot)
                       .arg(slot == set.Current ? QStringLiteral(", current") : QString())
                       .arg(slot == set.Active ? QStringLiteral(", active") : QString());
    return text + ProfileReport::Describe(set.profiles[slot]);
}

int Show(Context& c, const QStringList& args)
{
    if (args.size() > 1)
        return Usage(c, QStringLiteral("show takes at most one slot"));
    const ProfileSet set = Stored(c);
    std::optional<int> only;
    if (args.size() == 1) {
        // The slot is checked against the slots the stored set uses, not against the device's full
        // slot count.
        only = Number(args[0], 0, set.SlotsInUse() - 1);
        if (!only)
            return Usage(c, QStringLiteral("no profile slot '%1' (0..%2)").arg(args[0]).arg(set.SlotsInUse() - 1));
    }
    // The header fields are printed even when only one profile is asked for.
    c.out << "settings: " << c.files.settings << "\n";
    c.out << "profiles: " << set.Totle << "\ncurrent: " << set.Current << "\nactive: " << set.Active << "\n";
    c.out << "tray-icon: " << set.Show_TrayIcon << "\non-screen-display: " << set.Show_OSD << "\n";
    for (int slot = 0; slot < set.SlotsInUse(); ++slot) {
        if (!only || *only == slot)
            c.out << DescribeProfile(set, slot);
    }
    return CtlExit::Ok;
}

int Export(Context& c, const QStringList& args)
{
    if (args.size() != 2)
        return Usage(c, QStringLiteral("export takes a slot and a file"));
    const ProfileSet set = Stored(c);
    const std::optional<int> slot = Number(args[0], 0, set.SlotsInUse() - 1);
    if (!slot)
        return Usage(c, QStringLiteral("no profile slot '%1' (0..%2)").arg(args[0]).arg(set.SlotsInUse() - 1));
    if (!SaveProfile(args[1], set.profiles[*slot], 0, true))
        return Fail(c, QStringLiteral("could not write %1").arg(args[1]));
    c.out << "exported profile " << *slot << " to " << args[1] << "\n";
    return CtlExit::Ok;
}

int Import(Context& c, const QStringList& args)
{
    if (args.size() != 1)
        return Usage(c, QStringLiteral("import takes one file"));
    // The file is checked before the tool's lock, so a missing file is reported even while the
    // tool runs.
    if (!QFileInfo(args[0]).isFile())
        return Fail(c, QStringLiteral("no such file: %1").arg(args[0]));
    // The open tool would reload from the file and lose its unapplied edits, or undo the import at its next apply.
    if (const std::optional<int> refused = RefuseWhileToolRuns(c, QStringLiteral("import")))
        return *refused;
    platform::ensureConfigFolder();
    // The language texts come from a separate stored read made before Load.
    LiveConfiguration live(c.files, LanguageTexts(Stored(c)));
    live.Load();
    switch (live.ImportProfile(args[0])) {
    case LiveConfiguration::ProfileImportResult::Imported:
        break;
    case LiveConfiguration::ProfileImportResult::Unreadable:
        return Fail(c, QStringLiteral("%1 holds no profile; nothing was imported").arg(args[0]));
    case LiveConfiguration::ProfileImportResult::NotSaved:
        return Fail(c, QStringLiteral("could not write %1").arg(c.files.settings));
    }
    // The profile written is reported as the set's current slot, together with the name it now
    // holds.
    const ProfileSet& set = live.profiles();
    c.out << "imported into profile " << set.Current << " as " << set.profiles[set.Current].Profil_Name.toQString()
          << "\n";
    return CtlExit::Ok;
}

int Apply(Context& c, const QStringList& args)
{
    if (!args.isEmpty())
        return Usage(c, QStringLiteral("apply takes no arguments"));
    if (const std::optional<int> refused = RefuseWhileToolRuns(c, QStringLiteral("apply")))
        return *refused;
    platform::ensureConfigFolder();
    LiveConfiguration live(c.files, LanguageTexts(Stored(c)));
    live.Load();
    const LiveConfiguration::ApplyResult result = live.Apply();
    // Every file that could not be written is named, the old one of each is left as it was.
    if (!result.macrosSaved)
        Fail(c, QStringLiteral("could not write %1").arg(c.files.macros));
    if (!result.settingsSaved)
        Fail(c, QStringLiteral("could not write %1; nothing was applied").arg(c.files.settings));
    if (!result.ok())
        return CtlExit::Failed;
    // Files that were saved but not delivered to the companion give exit 3, not 1, and the report
    // goes to err.
    if (!result.delivered) {
        c.err << "zq4105-ctl: saved profile " << live.profiles().Active
              << ", but it was not put into effect: the companion is not running\n";
        return CtlExit::NotInEffect;
    }
    c.out << "applied profile " << live.profiles().Active << "\n";
    return CtlExit::Ok;
}

int Send(Context& c, const QStringList& args)
{
    if (args.isEmpty())
        return Usage(c, QStringLiteral("send needs a message: reload, dpi SLOT STAGE, osd 0|1, close, quit"));
    const QString what = args[0];
    quint32 msg = 0;
    qint64 wParam = 0, lParam = 0;
    // Each word needs its exact argument count; "reload now" falls through to the unknown-message
    // branch.
    if (what == QLatin1String("reload") && args.size() == 1) {
        msg = kMsgReload;
    } else if (what == QLatin1String("dpi") && args.size() == 3) {
        // The slot range is the full slot count rather than the stored set, since the running tool
        // holds its own configuration.
        const std::optional<int> slot = Number(args[1], 0, kProfileSlots - 1);
        const std::optional<int> stage = Number(args[2], 0, kDpiStages);
        if (!slot || !stage)
            return Usage(c, QStringLiteral("dpi takes a slot 0..5 and a stage 0..4"));
        msg = kMsgShowDpiStage;
        wParam = *slot;
        lParam = *stage;
    } else if (what == QLatin1String("osd") && args.size() == 2) {
        const std::optional<int> on = Number(args[1], 0, 1);
        if (!on)
            return Usage(c, QStringLiteral("osd takes 0 or 1"));
        msg = kMsgOsdSwitch;
        wParam = *on;
    } else if (what == QLatin1String("close") && args.size() == 1) {
        msg = kMsgCloseAll;
        // Close carries the confirm value in wParam.
        wParam = kCloseAllConfirm;
    } else if (what == QLatin1String("quit") && args.size() == 1) {
        msg = kMsgQuit;
    } else {
        return Usage(c, QStringLiteral("unknown message '%1'").arg(args.join(u' ')));
    }
    // A tool busy for a moment gets as long to answer as a send waits for its reply.
    const ToolWindow tool = FindTool(platform::RemoteWindow::sendTimeout());
    switch (tool.state) {
    case Tool::Closed:
        return Fail(c, QStringLiteral("the configuration tool is not running"));
    case Tool::Busy:
        return Fail(c, QStringLiteral("the configuration tool is running but busy (it does not answer); the message "
                                      "was not delivered"));
    case Tool::Answering:
        break;
    }
    platform::sendMessage(tool.window, msg, wParam, lParam);
    return CtlExit::Ok;
}

} // namespace

QString CtlUsage()
{
    return QStringLiteral(
        "Usage: zq4105-ctl COMMAND [ARGUMENTS]\n"
        "Scripting client of the Quarvel ZQ4105 configuration tool. SLOT is a profile slot, 0..5.\n"
        "\n"
        "  show [SLOT]          print the stored configuration, or one profile\n"
        "  export SLOT FILE     write a stored profile to a profile file (.ini)\n"
        "  import FILE          load a profile file into the current profile and save it (tool closed)\n"
        "  apply                save and put the current profile into effect (tool closed)\n"
        "  send reload          make the running tool reload its files\n"
        "  send dpi SLOT STAGE  make the running tool show DPI stage 0..4 of a profile\n"
        "  send osd 0|1         switch the on-screen display off or on in the running tool\n"
        "  send close           close the running tool and its dialogs\n"
        "  send quit            quit the running tool\n"
        "\n"
        "Exit status: 0 success, 1 failure, 2 wrong usage, 3 saved but not put into effect (the companion is\n"
        "not running).\n");
}

int RunCtl(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // out and err are bound by reference, so everything printed goes straight to the caller's
    // streams.
    Context c{out, err};
    if (arguments.isEmpty())
        return Usage(c, QStringLiteral("missing command"));
    const QString command = arguments[0];
    // The command word is dropped, so handlers see only their own arguments.
    const QStringList args = arguments.mid(1);
    // Any of the three help forms prints to out and exits 0, not 2.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        out << CtlUsage();
        return CtlExit::Ok;
    }
    if (command == QLatin1String("show"))
        return Show(c, args);
    if (command == QLatin1String("export"))
        return Export(c, args);
    if (command == QLatin1String("import"))
        return Import(c, args);
    if (command == QLatin1String("apply"))
        return Apply(c, args);
    if (command == QLatin1String("send"))
        return Send(c, args);
    // Nothing matched, so the command is echoed back with exit 2.
    return Usage(c, QStringLiteral("unknown command '%1'").arg(command));
}

} // namespace zq
