#pragma once

#include <string>

// The text of a Live TV screen key in the application's language (the settings' language, or the
// device's). Every key shown by the guide has an English text among the string tables.
std::string liveTVText(const std::string& key);
