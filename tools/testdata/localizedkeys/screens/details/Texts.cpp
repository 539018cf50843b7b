/*
 * Builds one string from lookups whose keys come as plain literals, a conditional, a wrapped
 * argument and a concatenation.
 */
#include <string>

std::string localized(const std::string& key);

std::string texts(bool flag)
{
    std::string s = localized("PRESENT");
    s += localized("MISSING");
    s += localized("EMPTY");
    s += localized(flag ? "MISSING_A" : "PRESENT");
    s += localized(
        "MISSING_B");
    s += localized(std::string("MISSING_C") + "lower case text");
    s += localized("NUMBER");
    return s;
}
