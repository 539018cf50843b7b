// Looks up one text while the program's globals are being initialized.
std::string localized(const std::string& key);
auto outside = localized("MISSING_OUTSIDE");
