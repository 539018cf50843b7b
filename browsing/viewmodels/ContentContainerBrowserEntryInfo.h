#pragma once

#include <memory>

#include "browsing/viewmodels/BrowserViewModel.h"

// The base of the container entry view models: a snapshot of one child entry of a container with
// its title, its index in the container (set by the browser) and an access info without resource
// identifier, also when the entry has one. The factory builds only the concrete subclasses.
//
// Each subclass fills its own fields only when the entry is of its model class (or a subclass of
// it); the poster is read whatever the entry's class.
class ContentContainerBrowserEntryInfo : public BrowserViewModel {
public:
    ContentContainerBrowserEntryInfo() = default;
    // Builds the snapshot under the entry's lock.
    explicit ContentContainerBrowserEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    std::shared_ptr<ContentContainerBrowserEntryInfo> copy() const
    {
        return std::static_pointer_cast<ContentContainerBrowserEntryInfo>(clone());
    }

    int32_t index() const { return index_.get(); }
    void setIndex(int32_t value) { index_.set(value); }

private:
    platform::AtomicField<int32_t> index_;
};
