#pragma once
// Places and sizes of the windows are designed in twips; 15 twips make one logical pixel.

#include <QRect>
#include <QSize>
#include <QWidget>

namespace abacor {

// A designed rectangle: left and top within the containing window area or panel, then width
// and height, all in twips.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Rounds to the nearest logical pixel, halves away from zero, alike for negative places.
constexpr int Twips(int twips) {
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}

constexpr QRect Pixels(TwipRect rect) {
    return QRect(Twips(rect.left), Twips(rect.top), Twips(rect.width), Twips(rect.height));
}

// A designed outer window size maps to the client size without the frame of 90 x 360 twips.
constexpr QSize ClientSizeOfOuter(int outerWidthTwips, int outerHeightTwips) {
    return QSize(Twips(outerWidthTwips - 90), Twips(outerHeightTwips - 360));
}

inline void PlaceTwips(QWidget* widget, TwipRect rect) {
    widget->setGeometry(Pixels(rect));
}

}  // namespace abacor
