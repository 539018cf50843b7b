#pragma once

#include "browsing/viewmodels/BrowserEntryTimeFrameFields.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentDetailInfoFields.h"
#include "browsing/viewmodels/ContentParentalControlFields.h"
#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/EPGProgramFields.h"

// The entry view model of a programme of a channel's guide. channelInfo is absent when built: the
// search screen attaches a copy of the programme's channel snapshot (an object with the title,
// poster, channel, access-info and playable-type capabilities) to show its logo and name; copying
// the programme copies it.
class EPGProgramBrowserEntryInfo : public ContentContainerBrowserEntryInfo,
                                   public ContentPosterFields,
                                   public BrowserEntryTimeFrameFields,
                                   public ContentDetailInfoFields,
                                   public ContentParentalControlFields,
                                   public EPGProgramFields {
public:
    EPGProgramBrowserEntryInfo();
    explicit EPGProgramBrowserEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    // Title, poster, then the description in the short form.
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;
};
