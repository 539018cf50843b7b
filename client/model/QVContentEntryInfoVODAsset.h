#pragma once

#include "client/model/QVContentEntryInfo.h"
#include "client/model/QVParentalLevelReadings.h"

// A VOD asset (a film or an episode) of the on-demand catalogue.
class QVContentEntryInfoVODAsset : public QVContentEntryInfo, public QVParentalLevelReadings {
public:
    static std::shared_ptr<QVContentEntryInfoVODAsset> qvContentEntryInfoVODAsset(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    std::optional<std::string> getPrice() const;
    std::optional<std::string> getDirector() const;
    std::optional<std::string> getCast() const;
    std::optional<std::string> getYear() const;
    bool getHighDef() const;
    std::optional<std::string> getDetailInfo() const;
    std::optional<std::string> getAvailableUntil() const;
    std::optional<std::string> getDuration() const;
    std::optional<std::string> getProviderID() const;
    // Bought when the asset's element holds a resource element.
    bool isPurchased() const;
    // The asset's own "protocol" tag is "hls" in any case.
    bool isHLSContent() const;
    std::optional<std::string> getHLSMedia() const;
    std::optional<std::string> getTrailerID() const;
    std::optional<std::string> getTrailerURI() const;
    std::optional<std::string> getGenre() const;
    // Seconds; the leading integer of "resource.bookmarkPosition", 0 when none.
    double getBookmarkPosition() const;
    bool isRecommendationsDefined() const;
    // The stars of the related ratings, or "-1" when the asset has none.
    std::optional<std::string> getRecommendedRating() const;

protected:
    const QVContentEntry& readingsEntry() const override { return *this; }
};
