#pragma once
// A small on-screen notice that shows one line of text over everything for a moment and then disappears, without
// taking the keyboard focus. What it says and when it appears is decided by the caller.

#include "platform/WindowTimers.h"

#include <QString>
#include <QWidget>

namespace zq::companion {

class OsdNotice : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShowMs = 1500;

    explicit OsdNotice(QWidget* parent = nullptr);

    // Shows text near the bottom of the primary screen; a notice already shown is replaced and shown afresh.
    void showNotice(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    platform::WindowTimers timers_; // the hiding, on the clock in force
};

} // namespace zq::companion
