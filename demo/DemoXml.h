#pragma once

#include <string>

namespace demo {

// Escapes text for XML character data and attribute values.
std::string xmlEscaped(const std::string& text);

}  // namespace demo
