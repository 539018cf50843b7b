// Tests may ask for keys that do not exist.
std::string localized(const std::string& key);
auto probe = localized("MISSING_IN_TEST");
