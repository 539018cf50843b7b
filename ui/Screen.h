#pragma once

#include "graphics/Rect.h"

namespace ui {

// The screen the windows are made for: its size in points and its scale (pixels per point).
// 1024 x 768 at scale 1 unless QV_SCREEN_SIZE ("WIDTHxHEIGHT") and QV_SCREEN_SCALE say otherwise,
// or a program sets them before it makes its window.
class Screen {
public:
    static Screen& mainScreen();

    graphics::Rect bounds() const { return { 0, 0, width_, height_ }; }
    double scale() const { return scale_; }
    void setSize(double width, double height);
    void setScale(double scale);

private:
    Screen();
    double width_ = 1024;
    double height_ = 768;
    double scale_ = 1;
};

}  // namespace ui
