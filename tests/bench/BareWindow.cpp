// The yardstick for the tool's start: a bare Qt program that opens a frameless window of the given size showing one
// JPEG and reports its first frame on screen the way the tool does: bare_window <picture.jpg> <size-of.jpg>, the
// window taking the size of the second picture as the tool's takes its skin background's.
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
public:
    BareWindow(const QString& path, const QSize& size) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture_.load(path);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).drawImage(0, 0, picture_);
        if (!painted_ && qEnvironmentVariableIsSet("ZQ4105_REPORT_FIRST_PAINT")) {
            painted_ = true;
            // The frame reaches the screen once this paint is over; nothing is deferred past it.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::fputs("first-paint\nsettled\n", stdout);
                    std::fflush(stdout);
                },
                Qt::QueuedConnection);
        }
    }

private:
    QImage picture_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: bare_window <picture.jpg> <size-of.jpg>\n", stderr);
        return 2;
    }
    BareWindow window(QString::fromLocal8Bit(argv[1]), QImageReader(QString::fromLocal8Bit(argv[2])).size());
    window.show();
    return QApplication::exec();
}
