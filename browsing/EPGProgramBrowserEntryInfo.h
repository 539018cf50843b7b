#pragma once

#include "browsing/BrowserEntryTimeFrameFields.h"
#include "browsing/ContentContainerBrowserEntryInfo.h"
#include "browsing/ContentDetailInfoFields.h"
#include "browsing/ContentParentalControlFields.h"
#include "browsing/ContentPosterFields.h"

// The entry view model of a programme of a channel's guide. channelInfo is absent when built: the
// search screen attaches a copy of the programme's channel snapshot (an object with the title,
// poster, channel, access-info and playable-type capabilities) to show its logo and name; copying
// the programme copies it.
class EPGProgramBrowserEntryInfo : public ContentContainerBrowserEntryInfo,
                                   public ContentPosterFields,
                                   public BrowserEntryTimeFrameFields,
                                   public ContentDetailInfoFields,
                                   public ContentParentalControlFields {
public:
    EPGProgramBrowserEntryInfo();
    explicit EPGProgramBrowserEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    // Title, poster, then the description in the short form.
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

    // Seconds.
    double duration() const { return duration_.get(); }
    void setDuration(double value) { duration_.set(value); }
    std::optional<std::string> channelId() const { return channelId_.get(); }
    void setChannelId(std::optional<std::string> value) { channelId_.set(std::move(value)); }
    std::shared_ptr<BrowserViewModel> channelInfo() const { return channelInfo_.get(); }
    void setChannelInfo(std::shared_ptr<BrowserViewModel> value) { channelInfo_.set(std::move(value)); }

private:
    AtomicField<double> duration_;
    AtomicField<std::optional<std::string>> channelId_;
    ClonedField<BrowserViewModel> channelInfo_;
};
