#pragma once

#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/ContentUnifiedContentFields.h"

// The base of the entry view models of unified search results: the kind of the result ("ASSET",
// "CATEGORY", "BUNDLE", "TV_CHANNEL", "TV_SCHEDULE") and its poster, kept under the tag names of
// the concrete subclass, so the two subclasses never find each other's poster.
class UnifiedContainerBrowserEntryInfo : public ContentContainerBrowserEntryInfo,
                                         public ContentPosterFields,
                                         public ContentUnifiedContentFields {
public:
    UnifiedContainerBrowserEntryInfo();
    explicit UnifiedContainerBrowserEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

protected:
    explicit UnifiedContainerBrowserEntryInfo(const BrowserViewModelClass& posterClass);
    UnifiedContainerBrowserEntryInfo(QVContentEntry& entry, const BrowserViewModelClass& posterClass);
};
