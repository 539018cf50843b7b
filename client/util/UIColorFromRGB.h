#pragma once

#include <cstdint>

#include "graphics/Color.h"

// The opaque colour of 0xRRGGBB; bits above the lowest 24 are ignored.
inline graphics::Color UIColorFromRGB(uint32_t rgb)
{
    return graphics::Color::fromRGB(rgb);
}
