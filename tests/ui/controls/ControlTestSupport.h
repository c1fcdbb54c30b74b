#pragma once
// Shared pieces of the control tests: a parent window that records the messages its controls send or post, a private
// program folder with a skin file and images, and helpers to drive a widget with synthetic mouse input.

#include "platform/Messages.h"
#include "session/SkinFile.h"
#include "tests/support/TestFolders.h"

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <vector>

namespace zq::test {

struct Message {
    quint32 msg;
    platform::WParam wParam;
    platform::LParam lParam;
    friend bool operator==(const Message&, const Message&) = default;
};

std::ostream& operator<<(std::ostream& out, const Message& m);

class RecordingParent : public QWidget, public platform::MessageTarget {
public:
    RecordingParent();
    platform::LResult onMessage(quint32 msg, platform::WParam wParam, platform::LParam lParam) override;
    // Messages of one number, in arrival order; posted ones arrive after deliverPosted().
    std::vector<Message> received(quint32 msg) const;
    void clear() { messages_.clear(); }
    // Runs on every message after it is recorded.
    std::function<void(const Message&)> onReceive;

private:
    std::vector<Message> messages_;
};

// Delivers everything posted so far.
void DeliverPosted();

// A program folder of its own: Lan/skin.ini, read into the skin file the tests hand to the controls, and images in
// skins/.
class SkinFolder {
public:
    SkinFolder();
    ~SkinFolder();
    // Writes Lan/skin.ini and reads it into file().
    void writeSkin(const QByteArray& text);
    void writeImage(const QString& relative, const QImage& image);
    QString path(const QString& relative) const { return folders_.path(relative); }
    // The skin file last written; without one every value is "".
    const SkinFile& file() const { return file_; }

private:
    TestFolders folders_;
    SkinFile file_;
};

QImage Solid(QSize size, QColor colour);

// Synthetic mouse input straight to the widget, with the buttons held after the event.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held);
void Press(QWidget* widget, QPoint pos = QPoint(2, 2));
void Release(QWidget* widget, QPoint pos = QPoint(2, 2));
void Click(QWidget* widget, QPoint pos = QPoint(2, 2));
void Move(QWidget* widget, QPoint pos, Qt::MouseButtons held = Qt::NoButton);
void Enter(QWidget* widget);
void Leave(QWidget* widget);
void Wheel(QWidget* widget, int angleY);

// The widget as drawn.
QImage Render(QWidget* widget);

} // namespace zq::test
