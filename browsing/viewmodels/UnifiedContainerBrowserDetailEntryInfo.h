#pragma once

#include "browsing/viewmodels/UnifiedContainerBrowserEntryInfo.h"

// The entry view model of a unified result without children (QVContentEntryInfoUnified).
class UnifiedContainerBrowserDetailEntryInfo : public UnifiedContainerBrowserEntryInfo {
public:
    UnifiedContainerBrowserDetailEntryInfo();
    explicit UnifiedContainerBrowserDetailEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
};
