/*
 * Looks request headers up by scanning the list in the order received and ignoring case, so the
 * first of several same-named headers wins and an absent one reads as empty.
 */
#include "demo/DemoRequest.h"

#include <strings.h>

namespace demo {

namespace {

bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string DemoRequest::header(const std::string& name) const
{
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return {};
}

bool DemoRequest::hasHeader(const std::string& name) const
{
    for (const auto& entry : headers) {
        if (sameName(entry.first, name)) return true;
    }
    return false;
}

}  // namespace demo
