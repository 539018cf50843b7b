#pragma once

#include <memory>

#include "browsing/viewmodels/BrowserViewModel.h"

// The base of the detail view models: a snapshot of one single content entry (not a container)
// with its title and an access info that carries the entry's resource identifier. Detail browsers
// build one per completed get request (and again when the poster arrives); the factory builds
// only the concrete subclasses.
//
// Each subclass reads its poster whatever the entry's class and fills its other fields only when
// the entry is of its model class (or a subclass of it).
class DetailEntryInfo : public BrowserViewModel {
public:
    DetailEntryInfo() = default;
    // Builds the snapshot under the entry's lock.
    explicit DetailEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    std::shared_ptr<DetailEntryInfo> copy() const { return std::static_pointer_cast<DetailEntryInfo>(clone()); }
};
