#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/AtomicField.h"

// The address of one content item of the back office: its identifiers and the two request paths
// by which a browser fetches the item's own description (get URI) and pages through its children
// (browse URI). Every field may be absent.
//
// Each field is individually safe against concurrent use; the object as a whole has no lock.
// There is deliberately no operator==: access infos are told apart by identity everywhere except
// through isEqualToAccessInfo(), whose rule skips fields that either side lacks.
class AccessInfo {
public:
    using OptionalString = std::optional<std::string>;

    AccessInfo() = default;
    AccessInfo(const AccessInfo&) = default;
    AccessInfo& operator=(const AccessInfo&) = default;
    virtual ~AccessInfo() = default;

    static std::shared_ptr<AccessInfo> accessInfoWithContentID(OptionalString contentID, OptionalString browseID,
        OptionalString getURI, OptionalString browseURI, OptionalString resourseID);

    OptionalString contentID() const { return contentID_.get(); }
    void setContentID(OptionalString value) { contentID_.set(std::move(value)); }
    OptionalString browseID() const { return browseID_.get(); }
    void setBrowseID(OptionalString value) { browseID_.set(std::move(value)); }
    OptionalString getURI() const { return getURI_.get(); }
    void setGetURI(OptionalString value) { getURI_.set(std::move(value)); }
    OptionalString browseURI() const { return browseURI_.get(); }
    void setBrowseURI(OptionalString value) { browseURI_.set(std::move(value)); }
    OptionalString resourceID() const { return resourceID_.get(); }
    void setResourceID(OptionalString value) { resourceID_.set(std::move(value)); }

    // NO for an absent argument. Otherwise YES unless one of contentID, browseID, getURI and
    // browseURI is present on both sides with different texts (case-sensitive). A field that
    // either side lacks is skipped, so the rule is symmetric but not transitive, and two access
    // infos without fields are equal. The resource identifier never takes part.
    bool isEqualToAccessInfo(const AccessInfo* other) const;
    bool isEqualToAccessInfo(const std::shared_ptr<const AccessInfo>& other) const
    {
        return isEqualToAccessInfo(other.get());
    }

    // A new, independent access info with the same five fields.
    virtual std::shared_ptr<AccessInfo> clone() const;

private:
    platform::AtomicField<OptionalString> contentID_;
    platform::AtomicField<OptionalString> browseID_;
    platform::AtomicField<OptionalString> getURI_;
    platform::AtomicField<OptionalString> browseURI_;
    platform::AtomicField<OptionalString> resourceID_;
};
