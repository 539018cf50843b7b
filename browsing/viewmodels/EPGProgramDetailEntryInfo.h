#pragma once

#include "browsing/viewmodels/BrowserEntryTimeFrameFields.h"
#include "browsing/viewmodels/ContentDetailInfoFields.h"
#include "browsing/viewmodels/ContentParentalControlFields.h"
#include "browsing/viewmodels/ContentPosterFields.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "browsing/viewmodels/DetailEntryInfoCastAndDirectedByFields.h"
#include "browsing/viewmodels/EPGProgramFields.h"

// The detail view model of a programme of the guide. It answers the generic type code 255.
// channelInfo is absent when built; the search screen may attach a channel snapshot, which
// copying copies.
class EPGProgramDetailEntryInfo : public DetailEntryInfo,
                                  public ContentDetailInfoFields,
                                  public ContentPosterFields,
                                  public BrowserEntryTimeFrameFields,
                                  public DetailEntryInfoCastAndDirectedByFields,
                                  public ContentParentalControlFields,
                                  public EPGProgramFields {
public:
    EPGProgramDetailEntryInfo();
    explicit EPGProgramDetailEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    // Title, poster, then description, genre, director and cast in the short form.
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

    std::optional<std::string> genre() const { return genre_.get(); }
    void setGenre(std::optional<std::string> value) { genre_.set(std::move(value)); }
    std::optional<std::string> seriesId() const { return seriesId_.get(); }
    void setSeriesId(std::optional<std::string> value) { seriesId_.set(std::move(value)); }

private:
    platform::AtomicField<std::optional<std::string>> genre_;
    platform::AtomicField<std::optional<std::string>> seriesId_;
};
