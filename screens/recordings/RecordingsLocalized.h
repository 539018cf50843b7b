#pragma once

#include <string>

// The text of `key` in the string table of the language the user chose (the device language when
// none is chosen). Every text of the Recordings tab and the recorded-asset detail is looked up
// here. Any thread.
std::string recordingsLocalized(const std::string& key);
