#pragma once

#include <memory>

#include "browsing/viewmodels/BrowserViewModel.h"

class QVContentEntryContainer;

// The base of the container view models: a snapshot of one container entry with its title, its
// access info (resource identifier included), the number of children it held and whether more may
// come. The factory builds it (BrowserObjectsCreator); the browser completes it (poster,
// mayHaveMoreEntries, sub-category counts) and hands it to its delegate. A newer state of the
// container comes as a new snapshot.
//
// Each subclass fills its own fields only when the container is of its model class (or a subclass
// of it); other fields keep their defaults.
class ContentContainerBrowserInfo : public BrowserViewModel {
public:
    ContentContainerBrowserInfo() = default;
    // Builds the snapshot under the container's lock.
    explicit ContentContainerBrowserInfo(QVContentEntryContainer& container);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    std::shared_ptr<ContentContainerBrowserInfo> copy() const
    {
        return std::static_pointer_cast<ContentContainerBrowserInfo>(clone());
    }

    int32_t currentObjectsIntoContainer() const { return currentObjectsIntoContainer_.get(); }
    void setCurrentObjectsIntoContainer(int32_t value) { currentObjectsIntoContainer_.set(value); }
    // False when built; the browser sets it while the container's total count is not yet known.
    bool mayHaveMoreEntries() const { return mayHaveMoreEntries_.get(); }
    void setMayHaveMoreEntries(bool value) { mayHaveMoreEntries_.set(value); }

private:
    platform::AtomicField<int32_t> currentObjectsIntoContainer_;
    platform::AtomicField<bool> mayHaveMoreEntries_;
};
