#pragma once

#include <string>

#include "graphics/Image.h"

namespace screens {

// One of the application's own images ("images/<name>.png" among the resources), or an empty image
// when there is none of that name.
graphics::Image screenImage(const std::string& name);

}  // namespace screens
