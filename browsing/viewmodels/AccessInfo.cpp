/*
 * Builds access infos through their setters and compares them field by field, each read being
 * atomic by itself, so a comparison made during an update can see some fields old and others new.
 */
#include "browsing/viewmodels/AccessInfo.h"

std::shared_ptr<AccessInfo> AccessInfo::accessInfoWithContentID(OptionalString contentID, OptionalString browseID,
    OptionalString getURI, OptionalString browseURI, OptionalString resourseID)
{
    auto info = std::make_shared<AccessInfo>();
    info->setContentID(std::move(contentID));
    info->setBrowseID(std::move(browseID));
    info->setGetURI(std::move(getURI));
    info->setBrowseURI(std::move(browseURI));
    info->setResourceID(std::move(resourseID));
    return info;
}

bool AccessInfo::isEqualToAccessInfo(const AccessInfo* other) const
{
    if (!other) return false;
    // True only when both texts are present and unequal: "A" against an absent field does not
    // differ, but an empty text against "x" does.
    auto differ = [](const OptionalString& a, const OptionalString& b) { return a && b && *a != *b; };
    if (differ(contentID(), other->contentID())) return false;
    if (differ(browseID(), other->browseID())) return false;
    if (differ(getURI(), other->getURI())) return false;
    if (differ(browseURI(), other->browseURI())) return false;
    return true;
}

// Creates a plain AccessInfo, so a subclass with fields of its own has to override this to keep
// them in the copy.
std::shared_ptr<AccessInfo> AccessInfo::clone() const
{
    return std::make_shared<AccessInfo>(*this);
}
