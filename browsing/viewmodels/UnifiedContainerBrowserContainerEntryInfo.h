#pragma once

#include "browsing/viewmodels/UnifiedContainerBrowserEntryInfo.h"

// The entry view model of a unified result with children (QVContentContainerUnified).
class UnifiedContainerBrowserContainerEntryInfo : public UnifiedContainerBrowserEntryInfo {
public:
    UnifiedContainerBrowserContainerEntryInfo();
    explicit UnifiedContainerBrowserContainerEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
};
