/*
 * Joins a looked-up text, a digit-separated number and a quote character.
 */
#include <string>

std::string localized(const std::string& key);

std::string numbers()
{
    const double big = 1'000'000;
    const char quote = '"';
    return localized("MISSING_AFTER_NUMBER") + std::to_string(big) + quote;
}
