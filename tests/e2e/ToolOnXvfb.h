#pragma once
// The built tool and the companion on a real X server (Xvfb), driven with real pointer and key events (xdotool): the
// fixture finds the tool's windows and their places, clicks, types and takes screenshots into the build tree's
// screenshots/ folder.

#include "core/CompanionProtocol.h"
#include "core/ConfigurationStore.h"
#include "core/DataFiles.h"
#include "platform/ProgramFolder.h"
#include "platform/UserFolders.h"
#include "session/SkinFile.h"
#include "tests/support/TestFolders.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zq {

struct Language {
    int lanId;
    const char* tag;
};

inline QString Xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral(ZQ_XDOTOOL), arguments);
    xdotool.waitForFinished(5000);
    return QString::fromUtf8(xdotool.readAllStandardOutput());
}

// The built tool and the companion on the X server; the helpers find the tool's windows and drive it with real
// pointer and key events.
class ToolOnXvfb : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
        platform::setProgramFolderForTesting(QStringLiteral(ZQ_PROGRAM_FOLDER));
        skin_ = SkinFile(SkinFileForLanguage(language_.lanId));
        ASSERT_TRUE(platform::ensureConfigFolder());
        QDir().mkpath(QStringLiteral(ZQ_SCREENSHOTS));
    }
    void TearDown() override
    {
        for (QProcess* process : {&tool_, &hid_})
            Stop(*process);
        platform::setProgramFolderForTesting(QString());
    }
    static void Stop(QProcess& process)
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Starts the tool and waits for its first paint and its main window.
    void StartTool()
    {
        main_ = QRect();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZQ4105_REPORT_FIRST_PAINT", "1");
        tool_.setProcessEnvironment(environment);
        tool_.start(QStringLiteral(ZQ_TOOL), {});
        ASSERT_TRUE(tool_.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tool_.readAllStandardOutput().contains("first-paint"); }, 15000));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (const QRect& rect : Windows())
                if (rect.width() > 1000)
                    main_ = rect;
            return !main_.isNull();
        }));
    }
    bool ToolEnds(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return tool_.state() == QProcess::NotRunning; }, timeoutMs);
    }

    // The visible windows of the tool, with their places on the screen.
    std::vector<QRect> Windows()
    {
        return WindowsOf({"search", "--onlyvisible", "--pid", QString::number(tool_.processId())});
    }
    // The visible window with this title, or a null rectangle after a while.
    QRect WindowTitled(const QString& title)
    {
        QRect found;
        (void)QTest::qWaitFor([&] {
            const std::vector<QRect> windows =
                WindowsOf({"search", "--onlyvisible", "--name", QLatin1Char('^') + title + QLatin1Char('$')});
            if (!windows.empty())
                found = windows.front();
            return !found.isNull();
        });
        return found;
    }
    // The places of the windows an xdotool search finds.
    static std::vector<QRect> WindowsOf(const QStringList& search)
    {
        std::vector<QRect> windows;
        for (const QString& id : Xdotool(search).split(u'\n', Qt::SkipEmptyParts)) {
            QRect rect;
            for (const QString& line : Xdotool({"getwindowgeometry", "--shell", id}).split(u'\n')) {
                const QString value = line.section(u'=', 1);
                if (line.startsWith("X="))
                    rect.moveLeft(value.toInt());
                else if (line.startsWith("Y="))
                    rect.moveTop(value.toInt());
                else if (line.startsWith("WIDTH="))
                    rect.setWidth(value.toInt());
                else if (line.startsWith("HEIGHT="))
                    rect.setHeight(value.toInt());
            }
            windows.push_back(rect);
        }
        return windows;
    }
    // The first window that shows and is accepted, or a null rectangle after a while.
    QRect WindowWhere(const std::function<bool(const QRect&)>& accept)
    {
        QRect found;
        const bool shown = QTest::qWaitFor([&] {
            for (const QRect& rect : Windows())
                if (accept(rect))
                    found = rect;
            return !found.isNull();
        });
        return shown ? found : QRect();
    }
    // A dialog of the given size, centred over the main window.
    QRect DialogWindow(const QSize& size)
    {
        return WindowWhere([&](const QRect& rect) {
            return rect.size() == size && (rect.center() - main_.center()).manhattanLength() <= 2;
        });
    }
    QRect WindowAt(const QPoint& at)
    {
        return WindowWhere([&at](const QRect& rect) { return (rect.topLeft() - at).manhattanLength() <= 1; });
    }
    // The centre of a control of a window at `window`, by its skin line.
    QPoint At(const QRect& window, const char* section, const char* key) const
    {
        return window.topLeft() + skin_.Item(section, key).rect.toQRect().center();
    }
    // Writes the case's language into the settings file the tool will start from.
    void WriteLanguage(const DataFiles& files)
    {
        ProfileSet set;
        LoadConfiguration(set, QString(), files.settings);
        set.lan_id = language_.lanId;
        ASSERT_TRUE(SaveAll(files.settings, set));
    }
    // Picks a top-level item of row `row`'s function menu (slots of 24 pixels).
    void PickFunction(int row, int item)
    {
        constexpr int kSlot = 24;
        const QRect button = skin_.Item("MOUSE", QByteArray("F") + QByteArray::number(row + 1))
                                 .rect.toQRect()
                                 .translated(main_.topLeft());
        Click(button.center());
        const QRect menu = WindowWhere([&](const QRect& rect) {
            return rect.left() == button.left() &&
                   (rect.top() == button.bottom() + 1 || rect.bottom() == button.top() - 1);
        });
        ASSERT_FALSE(menu.isNull()) << "the function menu did not open";
        Click(menu.topLeft() + QPoint(60, item * kSlot + kSlot / 2));
    }
    // The companion's state file once it holds `text` (or as it is after a while).
    static QString CompanionStateWith(const QString& text)
    {
        const QString path = platform::stateFolder() + QStringLiteral("device-state");
        QString state;
        (void)QTest::qWaitFor([&] {
            state = QString::fromUtf8(test::ReadBytes(path));
            return state.contains(text);
        });
        return state;
    }
    // Height of a row of the library panel's lists.
    static constexpr int kNameRow = 41;
    // Row r of the library panel's visible list, on the screen.
    QPoint LibraryRow(int row) const
    {
        const QRect list = skin_.Item("MAIN", "24").rect.toQRect().translated(main_.topLeft());
        return QPoint(list.left() + 60, list.top() + row * kNameRow + kNameRow / 2);
    }
    // The centre of a control of the main window, on the screen.
    QPoint On(const char* section, const char* key) const
    {
        return main_.topLeft() + skin_.Item(section, key).rect.toQRect().center();
    }
    void Click(const QPoint& at)
    {
        Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        Settle();
    }
    void DoubleClick(const QPoint& at)
    {
        Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", "2", "--delay",
                 "80", "1"});
        Settle();
    }
    void Point(const QPoint& at)
    {
        Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        Settle();
    }
    // Presses and releases keys (xdotool names: Escape, Return) in the window that has the keyboard focus.
    void Key(const char* key)
    {
        Xdotool({"key", "--delay", "60", key});
        Settle();
    }
    void Type(const char* text)
    {
        // "--" so that a text such as "-51" is typed rather than read as an option.
        Xdotool({"type", "--delay", "60", "--", text});
        Settle();
    }
    // Gives the tool a moment to handle what it was sent and to paint.
    void Settle() { QTest::qWait(250); }
    void Screenshot(const char* page)
    {
        const QString path = QStringLiteral(ZQ_SCREENSHOTS "/%1-%2.png").arg(QLatin1String(language_.tag), page);
        QRect area = main_;
        for (const QRect& window : Windows())
            area = area.united(window);
        const QPixmap shot =
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }

    Language language_{1, "en"};
    SkinFile skin_; // the tool's skin file, which says where its controls lie
    QProcess hid_;
    QProcess tool_;
    QRect main_;
};

// The same, once per language of the skin (the test's parameter).
class ToolOnXvfbInLanguage : public ToolOnXvfb, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        language_ = GetParam();
        ToolOnXvfb::SetUp();
    }
};

} // namespace zq
