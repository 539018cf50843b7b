/*
 * Holds the one shared screen, made on the first call of mainScreen, with size and scale read from
 * the environment then.
 */
#include "ui/Screen.h"

#include <cstdio>
#include <cstdlib>

namespace ui {

Screen& Screen::mainScreen()
{
    static Screen screen;
    return screen;
}

Screen::Screen()
{
    if (const char* size = std::getenv("QV_SCREEN_SIZE")) {
        double w = 0, h = 0;
        if (std::sscanf(size, "%lfx%lf", &w, &h) == 2 && w > 0 && h > 0) setSize(w, h);
    }
    // Text that is no number gives 0 from atof, which setScale ignores, so the scale stays 1.
    if (const char* scale = std::getenv("QV_SCREEN_SCALE")) setScale(std::atof(scale));
}

void Screen::setSize(double width, double height)
{
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

void Screen::setScale(double scale)
{
    if (scale > 0) scale_ = scale;
}

}  // namespace ui
