#pragma once

#include <vector>

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <QString>

#include "graphics/Font.h"
#include "graphics/TextLayout.h"
#include "graphics/TextStyle.h"

namespace graphics {

// Metrics are taken against a 72 dpi device, so that a font of N points is N units high in the
// drawing space whatever the screen's resolution; image contexts paint at the same resolution.
const QPaintDevice& metricsDevice();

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

// The lines of a text layout with the glyphs of each, placed from the line's top-left corner at
// 72 dpi (one point of the font is one unit of the drawing space, whatever the target's resolution).
struct TextLayout::Impl {
    Font font;
    double width = 0;
    LineBreakMode mode = LineBreakMode::TruncateTail;
    TextLines lines;
    std::vector<QList<QGlyphRun>> glyphs;  // one list per line
};

}  // namespace graphics
