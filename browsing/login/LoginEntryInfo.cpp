/*
 * Looks up and edits root access infos by working on a copy of the whole map, keyed by decimal
 * text, and compares the server version as text.
 */
#include "browsing/login/LoginEntryInfo.h"

#include "browsing/viewmodels/AccessInfo.h"

std::shared_ptr<LoginEntryInfo> LoginEntryInfo::loginEntryInfo()
{
    return std::shared_ptr<LoginEntryInfo>(new LoginEntryInfo());
}

std::shared_ptr<AccessInfo> LoginEntryInfo::accessInfoObjectFor(int32_t rootType) const
{
    // One local copy serves both find and end; iterators from two getter calls would belong to
    // different maps.
    const auto infos = rootAccessInfoObjects();
    auto found = infos.find(std::to_string(rootType));
    return found == infos.end() ? nullptr : found->second;
}

void LoginEntryInfo::setAccessInfoObjectFor(int32_t rootType, std::shared_ptr<AccessInfo> accessInfo)
{
    auto infos = rootAccessInfoObjects();
    // Null removes the entry, so a lookup never meets a stored null from here.
    if (accessInfo)
        infos[std::to_string(rootType)] = std::move(accessInfo);
    else
        infos.erase(std::to_string(rootType));
    setRootAccessInfoObjects(std::move(infos));
}

bool LoginEntryInfo::isServerVersion56andAbove() const
{
    return isServerVersion56andAbove(serverVersion());
}

// For example, "5.6.1" gives a negative compare and true, while "5.6" is a proper prefix, gives a
// positive one and false.
bool LoginEntryInfo::isServerVersion56andAbove(const OptionalString& serverVersion)
{
    if (!serverVersion || serverVersion->empty()) return false;
    // std::string compares as unsigned bytes, a proper prefix first: the platform's plain order.
    return std::string("5.6.0").compare(*serverVersion) <= 0;
}
