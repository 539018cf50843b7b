#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/Font.h"
#include "graphics/Size.h"
#include "graphics/TextStyle.h"

namespace graphics {

// A text broken into lines for one font, width, line-break mode and line limit, and shaped into
// glyphs once: measuring it and drawing it (ImageContext::drawTextLayout) as often as needed costs
// no further layout. Keep one for as long as the text and those four stay the same.
//
// Copies share the lines. Immutable; made and read on any thread.
class TextLayout {
public:
    struct Impl;

    // No text: no lines, size 0 x 0.
    TextLayout();
    // A width of 0 or less does not limit the lines (one line per paragraph); `maxLines` 0 takes as
    // many lines as the text needs. When text is left over, the last line allowed is shortened as
    // `mode` says. Line ends always break, but on a single line they count as spaces.
    TextLayout(std::string_view text, const Font& font, double width, LineBreakMode mode, int maxLines);

    const Font& font() const;
    double width() const;
    LineBreakMode lineBreakMode() const;
    int lineCount() const;
    // The font's distance from one baseline to the next.
    double lineHeight() const;
    // The widest line (no wider than the width when there is one) and the height of the lines,
    // both rounded up: what Font::sizeOfText answers for the same arguments.
    Size size() const;

    // How many layouts this process has made so far (tests and benchmarks count the work with it).
    static uint64_t madeCount();

    const Impl& impl() const { return *impl_; }

private:
    std::shared_ptr<const Impl> impl_;
};

}  // namespace graphics
