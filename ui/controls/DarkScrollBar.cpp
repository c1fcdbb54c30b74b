/*
 * Copies the bar's current palette, replaces its background, button, shading and button-text
 * colours with fixed dark values, and sets it back, so every other colour role keeps what the bar
 * already had.
 */
#include "ui/controls/DarkScrollBar.h"

#include <QColor>
#include <QPalette>
#include <QScrollBar>

namespace zq {

void DarkenScrollBar(QScrollBar& bar)
{
    QPalette colours = bar.palette();
    colours.setColor(QPalette::Window, QColor(16, 17, 20));
    colours.setColor(QPalette::Base, QColor(16, 17, 20));
    colours.setColor(QPalette::Button, QColor(40, 43, 50));
    colours.setColor(QPalette::Light, QColor(62, 66, 74));
    colours.setColor(QPalette::Dark, QColor(24, 26, 30));
    colours.setColor(QPalette::Mid, QColor(46, 49, 56));
    colours.setColor(QPalette::ButtonText, QColor(190, 190, 190));
    bar.setPalette(colours);
}

} // namespace zq
