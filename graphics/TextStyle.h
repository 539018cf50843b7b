#pragma once

#include "graphics/Color.h"
#include "graphics/Font.h"

namespace graphics {

enum class TextAlignment { Left, Center, Right };

// How text that does not fit is broken into lines or shortened. The truncating modes put an
// ellipsis ("…") at the end, the start or the middle of the last line that fits.
enum class LineBreakMode { WordWrap, CharacterWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// How an image context draws a text in a rectangle.
struct TextStyle {
    Font font;
    Color color = Color::blackColor();
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::TruncateTail;
    // The most lines drawn; 0 for as many as the rectangle's height holds.
    int numberOfLines = 1;
};

}  // namespace graphics
