#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "client/model/QVServicePackage.h"

class QVContentEntry;

// The follow request of the login sequence and its reply: the "followUp" element describing the
// subscriber, the device and the operator's configuration for this client. Each getter reads the
// reply entry; a missing tag gives nothing, false or 0 unless said otherwise. Thread-safe.
class QVFollowTask {
public:
    // A new task with a plain reply entry whose root tag name is "followUp".
    static std::shared_ptr<QVFollowTask> qvFollowTaskWithUUID(std::string uuid, std::string appVersion);

    std::shared_ptr<QVContentEntry> followEntry() const;
    void setFollowEntry(std::shared_ptr<QVContentEntry> entry);
    std::string uuid() const;
    void setUuid(std::string uuid);
    std::string version() const;
    void setVersion(std::string version);

    std::optional<std::string> getCustomerID() const;
    std::optional<std::string> getDeviceID() const;
    std::optional<std::string> getCurrencyCharacter() const;
    bool getHasVOD() const;
    std::optional<std::string> getMovieRating() const;
    std::optional<std::string> getProgramRating() const;
    // The same TV rating limit as `getProgramRating`: the reply has no separate channel tag.
    std::optional<std::string> getChannelTvRating() const;
    int32_t getMovieRatingId() const;
    int32_t getTVRatingId() const;
    bool getSuggestiveDialogRating() const;
    bool getLanguageRating() const;
    bool getSexRating() const;
    bool getViolenceRating() const;
    bool getFantasyViolenceRating() const;
    bool getBlockUnrated() const;
    bool getParentalControlDefault() const;
    std::optional<std::string> getThemeURI() const;
    std::optional<std::string> getThemeVersion() const;
    std::optional<std::string> getLocalizationId() const;
    std::optional<std::string> getRSUserName() const;
    std::optional<std::string> getRSService() const;
    // The default package without "servicePackages"; otherwise the union of the packages named by
    // "activePackage" (no feature at all without one).
    QVServicePackage getServicePackage() const;
    // "0.0.0" when the reply has none.
    std::string getServerVersion() const;
    // The leading decimal digits of the text (0 when none); nothing without the tag.
    std::optional<int64_t> getPlaybackCounter() const;
    std::optional<int64_t> getPlaybackTime() const;
    // Seconds: the text's leading floating-point number, 0 when none.
    double getDeviceReportTimeInterval() const;
    std::optional<std::string> getVODRecommendationsBrowseURI() const;
    double getRecommendationsTimeThreshold() const;
    bool getMSCSEnabledFlag() const;

private:
    std::optional<std::string> text(std::string_view path) const;
    bool flag(std::string_view path) const;

    mutable std::mutex lock_;  // guards the three fields
    std::shared_ptr<QVContentEntry> followEntry_;
    std::string uuid_;
    std::string version_;
};
