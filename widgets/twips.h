#pragma once
// Places and sizes of the windows are designed in twips; 15 twips make one logical pixel.

#include <QRect>
#include <QSize>
#include <QWidget>
#include <cmath>

namespace abacor {

constexpr int Twips(int twips) {
    return static_cast<int>(twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15));
}

// A designed outer window size maps to the client size without the frame of 90 x 360 twips.
constexpr QSize ClientSizeOfOuter(int outerWidthTwips, int outerHeightTwips) {
    return QSize(Twips(outerWidthTwips - 90), Twips(outerHeightTwips - 360));
}

inline void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}

}  // namespace abacor
