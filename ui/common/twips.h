#pragma once

#include <QRect>
#include <QSize>
#include <cmath>

namespace tavrino::ui {

// Window measures are given in twips (1440 to the inch). At 96 dots per inch 15 twips make one
// device-independent pixel, so Qt scales them on high-DPI screens.
inline int Twips(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

inline QRect TwipsRect(int left, int top, int width, int height) {
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

inline QSize TwipsSize(int width, int height) {
    return {Twips(width), Twips(height)};
}

}  // namespace tavrino::ui
