#pragma once

#include "browsing/browsers/QVDetailEntryInfoBrowser.h"

// One unified entry (such as content pushed by a paired device), turned on request into the
// detail snapshot of its real kind.
class UnifiedDetailEntryInfoBrowser : public QVDetailEntryInfoBrowser {
public:
    static std::shared_ptr<UnifiedDetailEntryInfoBrowser> unifiedDetailEntryInfoBrowser(
        std::shared_ptr<QVContentManager> manager);

    // The detail snapshot of the entry's real kind, or none.
    std::shared_ptr<DetailEntryInfo> getClassSpecificDetailEntryInfo(const std::shared_ptr<DetailEntryInfo>& unified);

protected:
    explicit UnifiedDetailEntryInfoBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<QVContentEntry> generateNewDetailEntryWithAccessInfo(const AccessInfo& info) override;
};
