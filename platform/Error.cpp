/*
 * Turns an error into one line such as "PlatformFileErrorDomain -3: no home directory"; a
 * description that isn't a string is left out.
 */
#include "platform/Error.h"

namespace platform {

std::string Error::description() const
{
    std::string text = domain + " " + std::to_string(code);
    if (auto found = userInfo.find(kLocalizedDescriptionKey); found != userInfo.end()) {
        if (auto s = found->second.string()) text += ": " + *s;
    }
    return text;
}

}  // namespace platform
