#pragma once

#include <vector>

#include <QFont>
#include <QString>

#include "graphics/Font.h"
#include "graphics/TextStyle.h"

namespace graphics {

// Qt's font for a graphics font: sized so that one point is one unit of the drawing space.
QFont toQFont(const Font& font);

// Lines of a text as they are drawn and measured.
struct TextLines {
    std::vector<QString> lines;
    std::vector<double> widths;
    double lineHeight = 0;
    double ascent = 0;
    double maxWidth = 0;
};

// Breaks `text` into lines no wider than `width` (0 or less: no limit); at most `maxLines` lines
// (0: no limit), the last one shortened as `mode` says when text is left over.
TextLines layOutText(const Font& font, const QString& text, double width, LineBreakMode mode, int maxLines);

}  // namespace graphics
