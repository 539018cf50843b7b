#pragma once

#include <string>

// The text of `key` in the string table of the selected application language
// (UserSettingsManager::getDefaultLanguage; the device language when none is selected), or the
// empty text when that table has no such key. Any thread may call it.
std::string localized(const std::string& key);
