#pragma once
// Works out every image the skin needs, with its file name and size, from the control and picture lines of the skin
// files plus the fixed pictures (backgrounds, menus, bubble, default pictures), and writes them below the program
// folder. How each image looks is left to ArtPainter.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <map>

namespace zq::art {

class ArtPlan {
public:
    // Takes in the lines of one skin file; sizes of a name used more than once (or in both languages) grow to fit all.
    void addSkinFile(const QString& path);

    // Every image, by its path relative to the program folder ("skins/..."), drawn.
    std::map<QString, QImage> draw() const;

    // Draws everything and writes it below programFolder; false when a file could not be written.
    bool write(const QString& programFolder) const;

private:
    enum class Kind { Skip, Button, Slider, Swatch };
    static Kind KindOf(const QString& section, const QString& key);

    void grow(std::map<QString, QSize>& sizes, const QString& name, QSize size);

    std::map<QString, QSize> buttons_;
    std::map<QString, QSize> flatButtons_; // "btnPng": one shared set
    std::map<QString, QSize> icons_;
    std::map<QString, QSize> thumbs_;
    std::map<QString, QSize> swatches_;
    std::map<QString, QSize> pictures_;      // skins/DefaultPic
    std::map<QString, QSize> ownPictures_;   // skins: the pictures a window draws from its own folder
    std::map<QString, QSize> backgrounds_;   // skins, by MAINSCREEN key's file
    std::map<QString, QString> screenFiles_; // MAINSCREEN key -> file
    QString mainMask_;
    std::map<QString, QSize> dialogExtents_; // MAINSCREEN key -> what its controls cover
    // Main window geometry the pictures are drawn to fit: the overlay's and the mouse picture's rectangles, the
    // button spots on the mouse picture by key ("M1".."M6") and the numbers their rows' badges show, by the same
    // button's badge key ("N1".."N6").
    QRect overlay_;
    QRect mousePicture_;
    std::map<QString, QRect> mouseSpots_;
    std::map<QString, QString> badgeNumbers_;
};

} // namespace zq::art
