#pragma once

#include "browsing/BrowserEntryTimeFrameFields.h"
#include "browsing/ClonedField.h"
#include "browsing/ContentDetailInfoFields.h"
#include "browsing/ContentParentalControlFields.h"
#include "browsing/ContentPosterFields.h"
#include "browsing/DetailEntryInfo.h"
#include "browsing/DetailEntryInfoCastAndDirectedByFields.h"

// The detail view model of a programme of the guide. It answers the generic type code 255.
// channelInfo is absent when built; the search screen may attach a channel snapshot, which
// copying copies.
class EPGProgramDetailEntryInfo : public DetailEntryInfo,
                                  public ContentDetailInfoFields,
                                  public ContentPosterFields,
                                  public BrowserEntryTimeFrameFields,
                                  public DetailEntryInfoCastAndDirectedByFields,
                                  public ContentParentalControlFields {
public:
    EPGProgramDetailEntryInfo();
    explicit EPGProgramDetailEntryInfo(QVContentEntry& entry);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    // Title, poster, then description, genre, director and cast in the short form.
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

    // Seconds.
    double duration() const { return duration_.get(); }
    void setDuration(double value) { duration_.set(value); }
    std::optional<std::string> genre() const { return genre_.get(); }
    void setGenre(std::optional<std::string> value) { genre_.set(std::move(value)); }
    std::optional<std::string> seriesId() const { return seriesId_.get(); }
    void setSeriesId(std::optional<std::string> value) { seriesId_.set(std::move(value)); }
    std::optional<std::string> channelId() const { return channelId_.get(); }
    void setChannelId(std::optional<std::string> value) { channelId_.set(std::move(value)); }
    std::shared_ptr<BrowserViewModel> channelInfo() const { return channelInfo_.get(); }
    void setChannelInfo(std::shared_ptr<BrowserViewModel> value) { channelInfo_.set(std::move(value)); }

private:
    AtomicField<double> duration_;
    AtomicField<std::optional<std::string>> genre_;
    AtomicField<std::optional<std::string>> seriesId_;
    AtomicField<std::optional<std::string>> channelId_;
    ClonedField<BrowserViewModel> channelInfo_;
};
