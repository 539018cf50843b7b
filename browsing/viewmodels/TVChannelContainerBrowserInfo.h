#pragma once

#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/TVChannelViewModelFields.h"

// The container view model of a channel with its programmes (a channel's guide): the channel's
// data and the window of the programmes the container holds, from the start of the first
// programme child to the end of the last one (absent without programme children).
class TVChannelContainerBrowserInfo : public ContentContainerBrowserInfo,
                                      public ContentPosterFields,
                                      public TVChannelViewModelFields {
public:
    TVChannelContainerBrowserInfo();
    explicit TVChannelContainerBrowserInfo(QVContentEntryContainer& container);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

    // The access info's content identifier.
    std::optional<std::string> objectId() const override;

    std::optional<platform::Date> startDate() const { return startDate_.get(); }
    void setStartDate(std::optional<platform::Date> value) { startDate_.set(value); }
    std::optional<platform::Date> endDate() const { return endDate_.get(); }
    void setEndDate(std::optional<platform::Date> value) { endDate_.set(value); }

private:
    platform::AtomicField<std::optional<platform::Date>> startDate_;
    platform::AtomicField<std::optional<platform::Date>> endDate_;
};
