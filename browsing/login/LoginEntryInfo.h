/*
 * Holds the results of a login in independently guarded fields, which the accessors copy in and
 * out without checking or deriving anything. Records come from a factory and are shared by
 * pointer, so a value set by one holder is seen by the others. The root access infos form one map
 * that is read and replaced as a whole; the per-type accessors build on that. Since no lock spans
 * two fields, values that belong together should be set before the record is shared with other
 * threads.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/model/QVCustomerEntryInfo.h"
#include "platform/AtomicField.h"

// Forward declarations are enough here because the record only holds shared pointers to these
// types. Code that looks inside them must include their headers.
class AccessInfo;
class QVContentEntryLogin;

// Root type numbers of `accessInfoObjectFor`: the screens a login opens.
inline constexpr int32_t kLoginRootLiveTV = 0;
// These numbers turn into map keys as decimal text, so 1 is stored under "1" and 128 under "128".
// Code that reads the map directly must use the same text form.
inline constexpr int32_t kLoginRootOnDemand = 1;
inline constexpr int32_t kLoginRootRecommendations = 128;
inline constexpr int32_t kLoginRootOnDemandSearch = 129;
inline constexpr int32_t kLoginRootLiveTVSearch = 130;

// What a successful login yields: the session of every later request, the root access infos of
// the live-TV, on-demand, search and recommendation screens, the customer's accounts and master
// password, the parental-rating limits, the remote-scheduler account, the multiscreen flag, the
// seven feature flags and the device-report data. Only the login browser fills one.
//
// A plain shared record passed by reference: no copy, no lock over several fields. Each getter and
// setter is on its own safe against concurrent use. The accounts' passwords and PINs and the
// master password are secrets: never logged, never written to a file.
class LoginEntryInfo {
public:
    using OptionalString = std::optional<std::string>;
    using Accounts = std::vector<QVCustomerEntryInfo::Account>;
    using AccessInfos = std::map<std::string, std::shared_ptr<AccessInfo>>;

    // The largest finite single-precision value: the threshold while recommendations are off.
    static constexpr double kNoRecommendationsThreshold = 3.4028234663852886e38;

    // An empty record with an empty root dictionary.
    static std::shared_ptr<LoginEntryInfo> loginEntryInfo();

    // Copying is deleted so that holders share one record through its shared pointer; a copy would
    // stop following later updates.
    LoginEntryInfo(const LoginEntryInfo&) = delete;
    LoginEntryInfo& operator=(const LoginEntryInfo&) = delete;

    // The access info stored under the decimal text of `rootType`, or nothing.
    std::shared_ptr<AccessInfo> accessInfoObjectFor(int32_t rootType) const;
    // A null access info erases the entry: setting null for 128 removes key "128", and the next
    // lookup for 128 returns null. Erasing a key that is not there changes nothing.
    void setAccessInfoObjectFor(int32_t rootType, std::shared_ptr<AccessInfo> accessInfo);

    // True for a present, non-empty version that does not sort before "5.6.0" in plain byte order
    // (whole strings, not numeric parts: "10.0.0" and "5.10.0" are older).
    bool isServerVersion56andAbove() const;
    // Takes the version as an argument, so it can be checked without a record. The member overload
    // passes its stored version here, which keeps one rule for both.
    static bool isServerVersion56andAbove(const OptionalString& serverVersion);

    // An optional string tells "not set" from "set to empty text", so test for presence before
    // dereferencing. The getter returns the caller's own copy, which later setter calls do not
    // change.
    OptionalString serverVersion() const { return serverVersion_.get(); }
    void setServerVersion(OptionalString value) { serverVersion_.set(std::move(value)); }
    // Only the pointer is copied. The entry itself is shared, so a change made through it is
    // visible to the other holders.
    std::shared_ptr<QVContentEntryLogin> loginEntry() const { return loginEntry_.get(); }
    void setLoginEntry(std::shared_ptr<QVContentEntryLogin> value) { loginEntry_.set(std::move(value)); }
    // Returns a copy of the map whose access infos are still the shared objects. Inserting into or
    // erasing from the copy leaves the record as it was until the map is set again.
    AccessInfos rootAccessInfoObjects() const { return rootAccessInfoObjects_.get(); }
    // Replaces the whole map, so an entry missing from the new value is gone from the record.
    void setRootAccessInfoObjects(AccessInfos value) { rootAccessInfoObjects_.set(std::move(value)); }
    // Each call copies the whole list. Keep the result in a local before iterating, because begin
    // and end taken from two calls would belong to different vectors.
    Accounts customerAccountsList() const { return customerAccountsList_.get(); }
    void setCustomerAccountsList(Accounts value) { customerAccountsList_.set(std::move(value)); }
    OptionalString primaryAccountPass() const { return primaryAccountPass_.get(); }
    void setPrimaryAccountPass(OptionalString value) { primaryAccountPass_.set(std::move(value)); }
    OptionalString currencyCharacter() const { return currencyCharacter_.get(); }
    void setCurrencyCharacter(OptionalString value) { currencyCharacter_.set(std::move(value)); }
    // The rating text and the numeric rating id further down are separate fields. Setting one does
    // not update the other, so code that changes a limit must set both.
    OptionalString movieRating() const { return movieRating_.get(); }
    void setMovieRating(OptionalString value) { movieRating_.set(std::move(value)); }
    OptionalString programRating() const { return programRating_.get(); }
    void setProgramRating(OptionalString value) { programRating_.set(std::move(value)); }
    OptionalString channelTvRating() const { return channelTvRating_.get(); }
    void setChannelTvRating(OptionalString value) { channelTvRating_.set(std::move(value)); }
    int32_t movieRatingId() const { return movieRatingId_.get(); }
    void setMovieRatingId(int32_t value) { movieRatingId_.set(value); }
    int32_t tvRatingId() const { return tvRatingId_.get(); }
    void setTvRatingId(int32_t value) { tvRatingId_.set(value); }
    // This flag and the content flags after it are independent; no setter changes another flag or
    // a rating limit.
    bool suggestiveDialogRating() const { return suggestiveDialogRating_.get(); }
    void setSuggestiveDialogRating(bool value) { suggestiveDialogRating_.set(value); }
    bool languageRating() const { return languageRating_.get(); }
    void setLanguageRating(bool value) { languageRating_.set(value); }
    bool sexRating() const { return sexRating_.get(); }
    void setSexRating(bool value) { sexRating_.set(value); }
    bool violenceRating() const { return violenceRating_.get(); }
    void setViolenceRating(bool value) { violenceRating_.set(value); }
    bool fantasyViolenceRating() const { return fantasyViolenceRating_.get(); }
    void setFantasyViolenceRating(bool value) { fantasyViolenceRating_.set(value); }
    bool blockUnrated() const { return blockUnrated_.get(); }
    void setBlockUnrated(bool value) { blockUnrated_.set(value); }
    bool parentalControlDefault() const { return parentalControlDefault_.get(); }
    void setParentalControlDefault(bool value) { parentalControlDefault_.set(value); }
    // User name, password and server are three separate fields. A reader running between two of
    // the setters can see a new name with an old server.
    OptionalString rsUserName() const { return rsUserName_.get(); }
    void setRsUserName(OptionalString value) { rsUserName_.set(std::move(value)); }
    OptionalString rsPassword() const { return rsPassword_.get(); }
    void setRsPassword(OptionalString value) { rsPassword_.set(std::move(value)); }
    OptionalString rsServer() const { return rsServer_.get(); }
    void setRsServer(OptionalString value) { rsServer_.set(std::move(value)); }
    bool mscsConfigured() const { return mscsConfigured_.get(); }
    void setMscsConfigured(bool value) { mscsConfigured_.set(value); }
    // The feature flags are only stored here. Turning one off clears no related data, so callers
    // must check the flag themselves.
    bool featureVOD() const { return featureVOD_.get(); }
    void setFeatureVOD(bool value) { featureVOD_.set(value); }
    bool featureEPG() const { return featureEPG_.get(); }
    void setFeatureEPG(bool value) { featureEPG_.set(value); }
    bool featurePlayback() const { return featurePlayback_.get(); }
    void setFeaturePlayback(bool value) { featurePlayback_.set(value); }
    bool featureRS() const { return featureRS_.get(); }
    void setFeatureRS(bool value) { featureRS_.set(value); }
    bool featureMSE() const { return featureMSE_.get(); }
    void setFeatureMSE(bool value) { featureMSE_.set(value); }
    // Switching this flag does not touch the recommendations threshold; whoever fills the record
    // sets both.
    bool featureRecommed() const { return featureRecommed_.get(); }
    void setFeatureRecommed(bool value) { featureRecommed_.set(value); }
    bool featureSoftRemote() const { return featureSoftRemote_.get(); }
    void setFeatureSoftRemote(bool value) { featureSoftRemote_.set(value); }
    // Presence differs from zero: a stored 0 still makes the optional true in a condition, so test
    // the contained value separately.
    std::optional<int64_t> playbackCounter() const { return playbackCounter_.get(); }
    void setPlaybackCounter(std::optional<int64_t> value) { playbackCounter_.set(value); }
    std::optional<int64_t> playbackTime() const { return playbackTime_.get(); }
    void setPlaybackTime(std::optional<int64_t> value) { playbackTime_.set(value); }
    double deviceReportTimeInterval() const { return deviceReportTimeInterval_.get(); }
    void setDeviceReportTimeInterval(double value) { deviceReportTimeInterval_.set(value); }
    // While recommendations are off, compare with kNoRecommendationsThreshold and not with the
    // largest double, which is far greater.
    double recommendationsTimeThreshold() const { return recommendationsTimeThreshold_.get(); }
    void setRecommendationsTimeThreshold(double value) { recommendationsTimeThreshold_.set(value); }

private:
    // Private, so records are created through loginEntryInfo(), which calls new itself because
    // make_shared cannot reach this constructor.
    LoginEntryInfo() = default;

    // Each field guards just its own value, so two getter calls in a row are not a snapshot of one
    // moment.
    platform::AtomicField<OptionalString> serverVersion_;
    // The guard covers replacing the pointer, not access to the entry it points to.
    platform::AtomicField<std::shared_ptr<QVContentEntryLogin>> loginEntry_;
    // The map is guarded as one value, so changing a single entry means copying it, editing the
    // copy and storing it back.
    platform::AtomicField<AccessInfos> rootAccessInfoObjects_;
    platform::AtomicField<Accounts> customerAccountsList_;
    platform::AtomicField<OptionalString> primaryAccountPass_;
    platform::AtomicField<OptionalString> currencyCharacter_;
    platform::AtomicField<OptionalString> movieRating_;
    platform::AtomicField<OptionalString> programRating_;
    platform::AtomicField<OptionalString> channelTvRating_;
    platform::AtomicField<int32_t> movieRatingId_;
    platform::AtomicField<int32_t> tvRatingId_;
    platform::AtomicField<bool> suggestiveDialogRating_;
    platform::AtomicField<bool> languageRating_;
    platform::AtomicField<bool> sexRating_;
    platform::AtomicField<bool> violenceRating_;
    platform::AtomicField<bool> fantasyViolenceRating_;
    platform::AtomicField<bool> blockUnrated_;
    platform::AtomicField<bool> parentalControlDefault_;
    platform::AtomicField<OptionalString> rsUserName_;
    platform::AtomicField<OptionalString> rsPassword_;
    platform::AtomicField<OptionalString> rsServer_;
    platform::AtomicField<bool> mscsConfigured_;
    platform::AtomicField<bool> featureVOD_;
    platform::AtomicField<bool> featureEPG_;
    platform::AtomicField<bool> featurePlayback_;
    platform::AtomicField<bool> featureRS_;
    platform::AtomicField<bool> featureMSE_;
    platform::AtomicField<bool> featureRecommed_;
    platform::AtomicField<bool> featureSoftRemote_;
    platform::AtomicField<std::optional<int64_t>> playbackCounter_;
    platform::AtomicField<std::optional<int64_t>> playbackTime_;
    platform::AtomicField<double> deviceReportTimeInterval_;
    platform::AtomicField<double> recommendationsTimeThreshold_;
};
