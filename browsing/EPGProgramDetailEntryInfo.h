#pragma once

#include "browsing/BrowserEntryTimeFrameFields.h"
#include "browsing/ContentDetailInfoFields.h"
#include "browsing/ContentParentalControlFields.h"
#include "browsing/ContentPosterFields.h"
#include "browsing/DetailEntryInfo.h"
#include "browsing/DetailEntryInfoCastAndDirectedByFields.h"
#include "browsing/EPGProgramFields.h"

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
    AtomicField<std::optional<std::string>> genre_;
    AtomicField<std::optional<std::string>> seriesId_;
};
