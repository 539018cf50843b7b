#pragma once

#include <string>

namespace screens {

// The text of `key` in the string table of the selected application language (the device's
// language when none is chosen), empty when the table has none. Main thread or any: the settings
// and the string tables lock themselves.
std::string localized(const std::string& key);

}  // namespace screens
