#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text that came from the back office, made safe to put on screen: control characters (C0, DEL
// and C1) are dropped, except that tabs, line feeds, carriage returns and the Unicode line and
// paragraph separators become one blank so that words stay apart; bidirectional embeddings,
// overrides and isolates are dropped; malformed UTF-8 becomes U+FFFD. The result is cut to
// `maxCodePoints` code points.
inline constexpr std::size_t kScreenTextMaxCodePoints = 256;

std::string screenText(std::string_view text, std::size_t maxCodePoints = kScreenTextMaxCodePoints);
