#pragma once

#include <string>
#include <string_view>

#include "graphics/Size.h"

namespace graphics {

enum class LineBreakMode;

// A typeface and a size in points. The names the system asks for ("Arial", "Arial-BoldMT",
// "Helvetica-Bold", the system font) map to families installed here: sans-serif names to
// "DejaVu Sans", serif names to "DejaVu Serif", fixed-pitch names to "DejaVu Sans Mono"; a
// "Bold", "Italic" or "Oblique" in the style part of the name (after "-") picks that style.
//
// Measuring needs the GUI application and makes one when there is none (ensureGuiApplication).
// Copyable value; measuring is safe from any thread.
class Font {
public:
    Font();  // the system font at 17 points
    Font(std::string family, double pointSize, bool bold = false, bool italic = false);

    // The font for a name as the system writes it; an unknown name gives the system font family.
    static Font named(std::string_view name, double pointSize);
    static Font systemFont(double pointSize);
    static Font boldSystemFont(double pointSize);
    static Font italicSystemFont(double pointSize);

    const std::string& family() const { return family_; }
    double pointSize() const { return pointSize_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    Font withSize(double pointSize) const { return Font(family_, pointSize, bold_, italic_); }

    // Distance from one baseline to the next.
    double lineHeight() const;
    double ascender() const;
    double descender() const;  // positive: the distance below the baseline

    // The size of the text on one line (line ends count as spaces), width rounded up.
    Size sizeOfText(std::string_view text) const;
    // The size of the text broken into lines no wider than `width` (line ends always break);
    // with `numberOfLines` above 0 at most that many lines are counted. Both rounded up.
    Size sizeOfText(std::string_view text, double width, LineBreakMode mode, int numberOfLines = 0) const;

    friend bool operator==(const Font&, const Font&) = default;

private:
    std::string family_;
    double pointSize_;
    bool bold_;
    bool italic_;
};

}  // namespace graphics
