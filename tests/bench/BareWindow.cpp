// The yardstick for the tool's start: a bare Qt program that opens a frameless 1200 x 700 window showing one JPEG and
// reports its first paint the way the tool does: bare_window <picture.jpg>.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(const QString& path) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture_.load(path);
        resize(1200, 700);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).drawImage(0, 0, picture_);
        if (!painted_) {
            painted_ = true;
            if (qEnvironmentVariableIsSet("ZQ4105_REPORT_FIRST_PAINT")) {
                std::fputs("first-paint\n", stdout);
                std::fflush(stdout);
            }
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
    BareWindow window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    window.show();
    return QApplication::exec();
}
