#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browsing/browsers/QVContentContainerBrowserDelegate.h"
#include "browsing/composites/TVChannelWithEPGProgramInAirDelegate.h"
#include "multiscreen/MSEPushGate.h"
#include "platform/NotificationCenter.h"

class AccessInfo;
class AppDelegate;
class DVRAssetDetailEntryInfo;
class BrowserViewModel;
class MSEGenericCommand;
class TrailerAssetDetailEntryInfo;
class TVChannelContainerBrowserInfo;
class TVChannelLineupBrowserEntryInfo;
class VODAssetDetailEntryInfo;
class VODBundleContainerBrowserInfo;

// Every playback of the application goes through here: a play request is pushed to the paired
// companion device or started on the tablet (after a parental re-check, with the parental
// monitor started) by posting "kStartPlaybackNotification"; a stop request posts
// "kAbortPlaybackNotification". From the player's stop notification it keeps the last watched
// on-demand asset (per account, for the related-assets row) and sends the bookmark. It resolves
// the next or previous live channel on a swipe, answers the play-button rules of the detail
// screens, and answers a pending pushed command with the play status of a resolved channel.
//
// Main thread, except where an operation says otherwise. The reports of the two shared channel
// browsers arrive on worker threads: the hub copies what it is told and hops to the main thread
// without waiting before it touches its state (a browser's delegate must never wait for a thread
// that may be inside the same browser). Since a report is handled later than it was made, a
// resolved channel counts only while a swipe or a push still waits for that very channel.
//
// The push of a paired screen being resolved is kept here (at most one, admitted by a push gate
// while logged in): every push taken ends with exactly one answer to its device, which releases
// the gate. A newer push, a swipe or a logout answers the older one "7" (request rejected).
class PlaybackHub : public TVChannelWithEPGProgramInAirDelegate,
                    public QVContentContainerBrowserDelegate,
                    public std::enable_shared_from_this<PlaybackHub> {
public:
    static constexpr double kParentalMonitorInterval = 30.0;

    // The hub reads the application's services through `app` at each call, so it may be made
    // before they are.
    static std::shared_ptr<PlaybackHub> playbackHub(std::weak_ptr<AppDelegate> app);
    ~PlaybackHub() override;

    // Registers the observers of the player's stop and channel-swipe notifications.
    void start();

    // Play and stop requests; any thread (moved to the main thread, which is waited for).
    void playContent(const std::shared_ptr<BrowserViewModel>& content,
        const std::shared_ptr<BrowserViewModel>& detailInfo, const std::shared_ptr<BrowserViewModel>& parentalContent,
        const std::string& sourceName);
    void stopPlaybackWithErrorMessage(const std::optional<std::string>& message,
        const std::shared_ptr<BrowserViewModel>& content, const std::shared_ptr<AccessInfo>& accessInfo,
        const std::shared_ptr<BrowserViewModel>& detailInfo, const std::optional<std::string>& source);
    // Any thread; posted on the main thread (later, without waiting, from another thread).
    void postNotificationForPlayContent(const platform::Value::Dictionary& userInfo);
    void postNotificationForAbortContent(const platform::Value::Dictionary& userInfo);

    // Observers of the player's notifications.
    void playbackStoped(const platform::Notification& notification);
    void playNextChannel() { stepToChannel(+1); }
    void playPreviousChannel() { stepToChannel(-1); }

    // Play-button rules of the detail screens.
    bool canEnablePlayButtonForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset);
    bool canEnablePlayButtonForVODBundle(const std::shared_ptr<VODBundleContainerBrowserInfo>& bundle,
        const std::shared_ptr<VODAssetDetailEntryInfo>& asset);
    bool canEnablePlayButtonTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel,
        const std::shared_ptr<TVChannelContainerBrowserInfo>& channelExtendedInfo,
        const std::shared_ptr<BrowserViewModel>& epgInfo);
    bool canEnablePlayButtonForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer);
    // A recording plays only on the tablet (never pushed): playback on, a playback path, not what the
    // player plays now, not restricted, technically playable.
    bool canEnablePlayButtonForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>& asset);

    // The last played on-demand asset and the recommendation access infos.
    void updateLastPlayedContentAssetInfo(
        const std::shared_ptr<BrowserViewModel>& content, std::optional<double> playbackPosition);
    bool saveLastPlayedObject();
    void loadLastPlayedObject();
    std::shared_ptr<AccessInfo> getRelatedVODAccessInfo();
    std::shared_ptr<AccessInfo> getLastPlayedContentAccessInfo();
    std::optional<std::string> lastPlayedContentTitle() const { return lastPlayedContentTitle_; }
    // The recommendations browse URI re-pointed at a content identifier; nothing when either is
    // missing, when the result is empty, or when the identifier is not a plain path segment
    // (empty, "." or "..", or holding "/", "?", "#", "%" or a control character).
    static std::shared_ptr<AccessInfo> relatedAccessInfo(
        const std::shared_ptr<AccessInfo>& recommendations, const std::optional<std::string>& contentID);

    // The first index after `index` in `direction` (+1 or -1, wrapping around a line-up of `count`)
    // whose entry is playable; -1 when no other entry is, after one full round.
    static int32_t nextPlayableIndex(
        int32_t index, int32_t count, int direction, const std::function<bool(int32_t)>& isPlayable);

    int32_t playingContentType() const { return playingContentType_; }
    // YES between a swipe and the end of that channel's resolution (or while its master-password
    // prompt waits).
    bool tvChannelGestureChange() const { return tvChannelGestureChange_; }
    // The stored call that the swipe's prompt held was dropped: a later resolution is no swipe.
    void storedCallDropped();

    // The push being resolved; nothing when none is.
    std::shared_ptr<MSEGenericCommand> lastMSEPushCommand() const { return lastMSEPushCommand_; }
    // Takes a push for resolution: an unanswered older one is answered "7" first. False (and
    // nothing kept) while logged out.
    bool beginMSEPush(std::shared_ptr<MSEGenericCommand> command);
    // Answers the pending push with `status` through its device, forgets it and releases the gate;
    // nothing when no push is pending.
    void answerMSEPush(const std::string& status);
    // Pushes are taken only while logged in; a logout answers the pending one "7".
    void setMSELoggedIn(bool loggedIn);
    // The pending push named a live channel: resolves it with the channel-with-programme-on-air
    // browser, which answers it ("0" played, "2" restricted, "8" not playable, "-1" failed). A
    // swipe still resolving is superseded.
    void resolvePushedChannel(const std::shared_ptr<AccessInfo>& channel);
    // Whether the pending push waits for its channel's resolution (rather than for its item).
    bool mseResolvingChannel() const { return lastMSEPushCommand_ && pushAwaitsChannel_; }
    // Plays an item a paired screen pushed, on the tablet, from `startPosition` seconds (nothing:
    // the item's own start position). Once the stream has loaded, the start position is kept
    // within the stream's duration, forwards or backwards (before that the duration is unknown).
    void playContentFromMSE(const std::shared_ptr<BrowserViewModel>& content,
        const std::shared_ptr<BrowserViewModel>& detailInfo, const std::shared_ptr<BrowserViewModel>& parentalContent,
        std::optional<double> startPosition);
    // A position a paired screen sent: "-1" is the item's own position, a whole number is itself,
    // anything else is 0.
    static double remoteStartPosition(const std::optional<std::string>& text, double ownPosition);
    // `position` within [-duration, duration]; 0 when the duration is not a positive number.
    static double clampedStartPosition(double position, double duration);

    // Reports of the channel-with-programme-on-air browser; any thread.
    void tvChannelWithEPGProgramInAirChannelEntryIsUpdated(
        TVChannelWithEPGProgramInAir& browser, std::shared_ptr<ContentContainerBrowserInfo> channel) override;
    void tvChannelWithEPGProgramInAirEpgProgramEntryIsUpdated(
        TVChannelWithEPGProgramInAir& browser, std::shared_ptr<DetailEntryInfo> programme) override;
    void tvChannelWithEPGProgramInAirChannelEntryNoProgramInAir(
        TVChannelWithEPGProgramInAir& browser, std::shared_ptr<ContentContainerBrowserInfo> channel) override;
    void tvChannelWithEPGProgramInAirRequestPresentError(
        TVChannelWithEPGProgramInAir& browser, const platform::Error& error) override;

    // Reports of the channel line-up browser; any thread.
    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info) override;
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser&, std::shared_ptr<ContentContainerBrowserEntryInfo>) override
    {
    }
    void contentContainerRequestPresentError(QVContentContainerBrowser&, const platform::Error&) override { }

private:
    explicit PlaybackHub(std::weak_ptr<AppDelegate> app);
    void playContentWithParams(const std::shared_ptr<BrowserViewModel>& content,
        const std::shared_ptr<BrowserViewModel>& detailInfo, const std::shared_ptr<BrowserViewModel>& parentalContent,
        const std::string& sourceName);
    void stepToChannel(int direction);
    // A channel resolved, with its programme on air or none; main thread.
    void channelResolved(
        const std::shared_ptr<BrowserViewModel>& channel, const std::shared_ptr<BrowserViewModel>& programme);
    void resolveChannel(const std::shared_ptr<AccessInfo>& channel);
    void endChannelResolution();
    void keepStartWithinStream(const std::shared_ptr<BrowserViewModel>& content);
    bool isAlreadyPlaying(const std::shared_ptr<BrowserViewModel>& content);

    const std::weak_ptr<AppDelegate> app_;
    // Main thread only.
    int32_t playingContentType_ = -1;
    std::shared_ptr<AccessInfo> lastPlayedContentAccessInfo_;
    std::optional<std::string> lastPlayedContentTitle_;
    bool tvChannelGestureChange_ = false;
    std::shared_ptr<MSEGenericCommand> lastMSEPushCommand_;
    bool pushAwaitsChannel_ = false;
    MSEPushGate mseGate_;
    // The get URI of the channel a swipe or a pushed channel waits for; nothing when none does.
    std::optional<std::string> awaitedChannelURI_;
    platform::ObserverToken startPositionToken_;  // the pushed item's first load
    std::vector<platform::ObserverToken> observers_;
};
