/*
 * Decides what plays and announces starts and aborts to the app as notifications. A play request
 * is either handed to a companion device or put through the parental check and posted as a start.
 * Channel changes come from a swipe (stepToChannel) or from another device's push (beginMSEPush,
 * then resolvePushedChannel); both record the awaited URI, ask the in-air browser for the channel
 * and meet in channelResolved, where tvChannelGestureChange_ tells them apart. A push stays open
 * until answerMSEPush replies and frees the gate. The last watched VOD asset is kept per account
 * and serves to find related recommendations.
 */
#include "app/PlaybackHub.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/AppDelegate.h"
#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/composites/TVChannelWithEPGProgramInAir.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserEntryTimeFrameProtocol.h"
#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/ContentPlayableProtocol.h"
#include "browsing/viewmodels/ContentPurchasableProtocol.h"
#include "browsing/viewmodels/DVRAssetDetailEntryInfo.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/requests/QVContentManager.h"
#include "multiscreen/MSEGenericCommand.h"
#include "multiscreen/MSEGenericDevice.h"
#include "multiscreen/MSEPlayStatus.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "shell/Localized.h"
#include "shell/SharedContentPlayer.h"
#include "shell/UserSettingsManager.h"
#include "ui/MoviePlayer.h"

namespace {

using platform::Value;

// Null for null content as well as for content that cannot be played. The pointer is borrowed, so
// the caller has to keep the content alive while using it.
ContentPlayableProtocol* asPlayable(const std::shared_ptr<BrowserViewModel>& content)
{
    return dynamic_cast<ContentPlayableProtocol*>(content.get());
}

// An item without purchase data counts as neither purchased nor free, so it does not enable a play
// button.
bool purchasedOrFree(const std::shared_ptr<BrowserViewModel>& item)
{
    auto* purchasable = dynamic_cast<ContentPurchasableProtocol*>(item.get());
    return purchasable && (purchasable->isPurchased() || purchasable->isFree());
}

bool isOnAir(const std::shared_ptr<BrowserViewModel>& programme)
{
    auto* frame = dynamic_cast<BrowserEntryTimeFrameProtocol*>(programme.get());
    if (!frame) return false;
    const double now = platform::Clock::current().now();
    auto start = frame->startDate();
    auto end = frame->endDate();
    // Both ends are inclusive: with a programme from 1000 to 1600, it is still on air at 1600, and
    // so is a successor that starts at 1600. A missing date means not on air.
    return start && end && start->secondsSince1970 <= now && end->secondsSince1970 >= now;
}

// A content identifier that may stand as one segment of a browse path.
bool isPlainPathSegment(const std::string& id)
{
    // The two dot names would move within the path instead of naming an entry.
    if (id.empty() || id == "." || id == "..") return false;
    // The bytes are read as unsigned so that those of non-ASCII UTF-8 text, 0x80 and above, do not
    // turn negative and fail the control character test.
    for (unsigned char c : id) {
        // A slash would add a level, a question mark or hash would end the path, and a percent
        // sign would start an escape: "a/b" is refused, "tv.12" passes.
        if (c < 0x20 || c == 0x7f || c == '/' || c == '?' || c == '#' || c == '%') return false;
    }
    return true;
}

Value objectValue(const std::shared_ptr<BrowserViewModel>& content)
{
    return Value(platform::ObjectRef(content));
}

}  // namespace

std::shared_ptr<PlaybackHub> PlaybackHub::playbackHub(std::weak_ptr<AppDelegate> app)
{
    return std::shared_ptr<PlaybackHub>(new PlaybackHub(std::move(app)));
}

PlaybackHub::PlaybackHub(std::weak_ptr<AppDelegate> app)
    : app_(std::move(app))
{
}

PlaybackHub::~PlaybackHub() = default;

// Needs a hub already owned by a shared_ptr, as weak_from_this gives nothing inside the
// constructor. Call it once: a second call would register the handlers again, and one notification
// would then step two channels.
void PlaybackHub::start()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The handlers hold the hub weakly, so being registered does not keep it alive.
    std::weak_ptr<PlaybackHub> weak = weak_from_this();
    observers_.push_back(center.addObserver(
        std::string(kStopPlaybackNotification), nullptr, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->playbackStoped(notification);
        }));
    observers_.push_back(
        center.addObserver(std::string(kPlayNextChannelNotification), nullptr, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->playNextChannel();
        }));
    observers_.push_back(center.addObserver(
        std::string(kPlayPreviousChannelNotification), nullptr, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->playPreviousChannel();
        }));
}

void PlaybackHub::playContent(const std::shared_ptr<BrowserViewModel>& content,
    const std::shared_ptr<BrowserViewModel>& detailInfo, const std::shared_ptr<BrowserViewModel>& parentalContent,
    const std::string& sourceName)
{
    // Everything the hub decides belongs to the main thread; a request from elsewhere waits for it.
    platform::onMainThread(
        [self = shared_from_this(), content, detailInfo, parentalContent, sourceName] {
            auto app = self->app_.lock();
            if (!app) return;
            auto companion = app->getCompanionMSEDevice();
            if (!app->featurePlaybackIsOn() && !companion) return;
            // Content goes to the companion unless the request comes from a swipe or was itself
            // pushed here by a device; those two play locally. Without the source check a pushed
            // start would be sent on to the companion instead of playing.
            if (companion && !self->tvChannelGestureChange_ && sourceName != kPlayFromMSE) {
                std::string uri;
                if (content && content->accessInfo()) uri = content->accessInfo()->getURI().value_or("");
                auto* playable = asPlayable(content);
                companion->pushContentWithURI(uri, playable ? playable->startupPlaybackPosition() : 0);
                return;
            }
            // The mark covers a single start. Left set, it would keep later, ordinary requests
            // away from the companion.
            self->tvChannelGestureChange_ = false;
            self->playContentWithParams(content, detailInfo, parentalContent, sourceName);
        },
        platform::Wait::Yes);
}

// parentalContent is the item whose parental data decides, which can differ from what plays: for a
// channel it is the programme on air.
void PlaybackHub::playContentWithParams(const std::shared_ptr<BrowserViewModel>& content,
    const std::shared_ptr<BrowserViewModel>& detailInfo, const std::shared_ptr<BrowserViewModel>& parentalContent,
    const std::string& sourceName)
{
    auto app = app_.lock();
    if (!app) return;
    if (app->isContentRestrictedForCurrentUser(content, parentalContent)) {
        // A restricted item is announced as an abort with its own source name, and the return
        // comes before the monitor or a start notification.
        stopPlaybackWithErrorMessage(localized("PARENTAL_RESTRICTION_MSG"), content,
            content ? content->accessInfo() : nullptr, detailInfo, std::string(kPlayFromParental));
        return;
    }
    if (auto parental = app->parentalControlManager())
        parental->startMonitorForPlayableContent(content, parentalContent, kParentalMonitorInterval);
    // Missing content or detail leaves its key out of the dictionary instead of storing an empty
    // object; the source name is present in every start.
    Value::Dictionary userInfo;
    if (content) userInfo[std::string(kStartPlaybackNotification_PlayableConntent)] = objectValue(content);
    if (detailInfo) userInfo[std::string(kStartPlaybackNotification_DescriptionConntent)] = objectValue(detailInfo);
    userInfo[std::string(kStartPlaybackNotification_SourceName)] = Value(sourceName);
    if (auto* playable = asPlayable(content)) {
        // Only playable content changes the remembered type and leaves full-screen mode; anything
        // else is just announced.
        playingContentType_ = playable->contentType();
        postNotificationForPlayContent(userInfo);
        if (app->getInFullScreenModeState()) app->setInFullScreenModeState(false);
    } else {
        postNotificationForPlayContent(userInfo);
    }
}

void PlaybackHub::postNotificationForPlayContent(const Value::Dictionary& userInfo)
{
    auto app = app_.lock();
    if (!app || !app->featurePlaybackIsOn()) return;
    // The dictionary is copied into the task because the caller's is a local that may be gone when
    // the task runs. The hub is held weakly, so a start is not posted once the hub no longer
    // exists.
    platform::onMainThread(
        [weak = weak_from_this(), userInfo] {
            auto self = weak.lock();
            auto app = self ? self->app_.lock() : nullptr;
            if (!app) return;
            // The device report's monitor counts every start it observes.
            platform::NotificationCenter::defaultCenter().post(
                std::string(kStartPlaybackNotification), nullptr, Value(userInfo));
        },
        platform::Wait::No);
}

void PlaybackHub::stopPlaybackWithErrorMessage(const std::optional<std::string>& message,
    const std::shared_ptr<BrowserViewModel>& content, const std::shared_ptr<AccessInfo>& accessInfo,
    const std::shared_ptr<BrowserViewModel>& detailInfo, const std::optional<std::string>& source)
{
    auto app = app_.lock();
    if (!app || !app->featurePlaybackIsOn()) return;
    // The task owns the hub and all arguments until it has run. Each absent argument leaves its
    // key out, so a receiver can tell "not given" from an empty text.
    platform::onMainThread(
        [self = shared_from_this(), message, content, accessInfo, detailInfo, source] {
            Value::Dictionary userInfo;
            if (message) userInfo[std::string(kAbortPlaybackNotification_Msg)] = Value(*message);
            if (content) userInfo[std::string(kAbortPlaybackNotification_PlayableConntent)] = objectValue(content);
            if (accessInfo)
                userInfo[std::string(kAbortPlaybackNotification_PlayableConntentAccessInfo)]
                    = Value(platform::ObjectRef(accessInfo));
            if (detailInfo) userInfo[std::string(kAbortPlaybackNotification_InfoConntent)] = objectValue(detailInfo);
            if (source) userInfo[std::string(kAbortPlaybackNotification_SourceName)] = Value(*source);
            self->postNotificationForAbortContent(userInfo);
        },
        platform::Wait::Yes);
}

void PlaybackHub::postNotificationForAbortContent(const Value::Dictionary& userInfo)
{
    auto app = app_.lock();
    if (!app || !app->featurePlaybackIsOn()) return;
    // Unlike a start, the abort captures only its data and is therefore posted even if the hub
    // goes away in the meantime.
    platform::onMainThread(
        [userInfo] {
            platform::NotificationCenter::defaultCenter().post(
                std::string(kAbortPlaybackNotification), nullptr, Value(userInfo));
        },
        platform::Wait::No);
}

void PlaybackHub::playbackStoped(const platform::Notification& notification)
{
    auto app = app_.lock();
    if (!app || !app->featurePlaybackIsOn()) return;
    std::shared_ptr<BrowserViewModel> content;
    // A notification without content leaves this null; the last-played record then falls back to
    // what the player holds, while no bookmark is set.
    if (auto* ref = notification.userInfo[std::string(kStopPlaybackNotification_PlayableConntent)].object())
        content = ref->get<BrowserViewModel>();
    std::optional<double> position = notification.userInfo[std::string(kStopPlaybackNotification_Position)].asReal();
    // Comes before the login and type checks below, because the last-played record is also kept
    // without a login.
    updateLastPlayedContentAssetInfo(content, position);

    auto info = app->getLoginInfo();
    // Bookmarks are for VOD assets of a logged-in user only.
    if (!content || !info || !dynamic_cast<VODAssetDetailEntryInfo*>(content.get())) return;
    auto manager = app->getQVContentManager();
    auto* playable = asPlayable(content);
    if (!manager || !playable) return;
    auto access = content->accessInfo();
    manager->requestSetBookmarkForResourceID(
        access ? access->contentID() : std::nullopt, playable->playbackPosition(), info->loginEntry());
}

void PlaybackHub::updateLastPlayedContentAssetInfo(
    const std::shared_ptr<BrowserViewModel>& content, std::optional<double> playbackPosition)
{
    auto app = app_.lock();
    if (!app) return;
    auto item = content;
    // Callers that have no content at hand pass null to record whatever the player currently
    // shows.
    if (!item) {
        auto player = app->getSharedContentPlayer();
        item = player ? player->getCurrentPlayableContent() : nullptr;
    }
    auto* playable = asPlayable(item);
    // Channels, trailers and other types leave the earlier record as it is.
    if (!playable || playable->contentType() != PlayableContentTypeVODAsset) return;
    const double position = playbackPosition.value_or(playable->playbackPosition());
    auto info = app->getLoginInfo();
    // Without a login the threshold is 0, so any position past the very start counts.
    const double threshold = info ? info->recommendationsTimeThreshold() : 0;
    // Strictly greater: with a threshold of 60, stopping at 60 records nothing and stopping at 61
    // does. Written as a negation so that a NaN position is refused too.
    if (!(position > threshold)) return;
    auto access = item->accessInfo();
    // A copy, so that later changes to the item's access info do not alter the record.
    lastPlayedContentAccessInfo_ = access ? access->clone() : nullptr;
    if (auto title = item->title()) lastPlayedContentTitle_ = title;
    saveLastPlayedObject();
}

// Writes the record as a flat dictionary of strings and returns false when there is nothing to
// save. The keys have to stay the same as those read in loadLastPlayedObject.
bool PlaybackHub::saveLastPlayedObject()
{
    if (!lastPlayedContentAccessInfo_) return false;
    auto app = app_.lock();
    auto info = app ? app->getLoginInfo() : nullptr;
    auto login = info ? info->loginEntry() : nullptr;
    Value::Dictionary object;
    // Absent fields are left out and come back as absent on loading.
    auto put = [&object](const char* key, const std::optional<std::string>& value) {
        if (value) object[key] = Value(*value);
    };
    put("browseID", lastPlayedContentAccessInfo_->browseID());
    put("contentID", lastPlayedContentAccessInfo_->contentID());
    put("browseURI", lastPlayedContentAccessInfo_->browseURI());
    put("getURI", lastPlayedContentAccessInfo_->getURI());
    put("resourceID", lastPlayedContentAccessInfo_->resourceID());
    put("title", lastPlayedContentTitle_);
    UserSettingsManager::sharedManager()->setLastPlayedObject(object, login ? login->accountID() : std::nullopt);
    return true;
}

void PlaybackHub::loadLastPlayedObject()
{
    auto app = app_.lock();
    auto info = app ? app->getLoginInfo() : nullptr;
    auto login = info ? info->loginEntry() : nullptr;
    auto object = UserSettingsManager::sharedManager()->getLastPlayedObjectForAccount(
        login ? login->accountID() : std::nullopt);
    if (!object) return;  // the previous account's asset stays
    auto text = [&object](const char* key) -> std::optional<std::string> {
        auto found = object->find(key);
        // A missing key and a value that is not a string are treated alike, as an absent field.
        if (found == object->end() || !found->second.string()) return std::nullopt;
        return *found->second.string();
    };
    // All five arguments have the same type, so the compiler would not notice two of them swapped;
    // the order here also differs from the order in which the fields are saved.
    lastPlayedContentAccessInfo_ = AccessInfo::accessInfoWithContentID(
        text("contentID"), text("browseID"), text("getURI"), text("browseURI"), text("resourceID"));
    lastPlayedContentTitle_ = text("title");
}

// Puts contentID in place of the last segment of the recommendations' browse URI:
// "/vod/recommended/0" with "42" becomes "/vod/recommended/42". Null when an input is missing or
// the identifier cannot be a single segment.
std::shared_ptr<AccessInfo> PlaybackHub::relatedAccessInfo(
    const std::shared_ptr<AccessInfo>& recommendations, const std::optional<std::string>& contentID)
{
    if (!recommendations || !contentID || !isPlainPathSegment(*contentID)) return nullptr;
    // The changes below go to a copy; the caller's recommendations entry stays untouched.
    auto copy = recommendations->clone();
    const std::string uri = copy->browseURI().value_or("");
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t slash = uri.find('/', from);
        // The text after the last slash is always added as a part, even when empty. A URI ending
        // in a slash thus loses only that empty part, and "/vod/recommended/" also gives
        // "/vod/recommended/42".
        parts.push_back(uri.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (uri.empty()) return nullptr;  // a browse URI without parts
    parts.pop_back();
    parts.push_back(*contentID);
    std::string path;
    // Skipping empty parts collapses double slashes and makes the result start with exactly one:
    // "vod//0" with "42" becomes "/vod/42".
    for (const auto& part : parts)
        if (!part.empty()) path += "/" + part;
    if (path.empty()) return nullptr;
    copy->setBrowseURI(path);
    copy->setBrowseID(contentID);
    return copy;
}

std::shared_ptr<AccessInfo> PlaybackHub::getRelatedVODAccessInfo()
{
    // Records the asset still in the player first, so that it counts before its playback has
    // stopped.
    updateLastPlayedContentAssetInfo(nullptr, std::nullopt);
    auto app = app_.lock();
    if (!app || !lastPlayedContentAccessInfo_) return nullptr;
    return relatedAccessInfo(app->getRecommendedVODAccessInfo(), lastPlayedContentAccessInfo_->contentID());
}

std::shared_ptr<AccessInfo> PlaybackHub::getLastPlayedContentAccessInfo()
{
    updateLastPlayedContentAssetInfo(nullptr, std::nullopt);
    // The caller gets a copy and cannot change the hub's record through it.
    return lastPlayedContentAccessInfo_ ? lastPlayedContentAccessInfo_->clone() : nullptr;
}

bool PlaybackHub::isAlreadyPlaying(const std::shared_ptr<BrowserViewModel>& content)
{
    auto app = app_.lock();
    auto player = app ? app->sharedPlayer() : nullptr;
    auto playing = player ? player->getCurrentPlayableContent() : nullptr;
    if (!playing || !playing->accessInfo() || !content) return false;
    // Compares access info, not objects, so a second view model of the same content counts as
    // playing.
    return playing->accessInfo()->isEqualToAccessInfo(content->accessInfo());
}

bool PlaybackHub::canEnablePlayButtonForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset)
{
    auto app = app_.lock();
    if (!app || !asset) return false;
    const bool allowed = !app->isContentRestrictedForCurrentUser(asset, asset) && purchasedOrFree(asset);
    // With a companion the content would play over there, so neither the local playback feature
    // nor this device's technical ability matters. The checks for bundles, channels and trailers
    // follow the same pattern.
    if (app->getCompanionMSEDevice()) return allowed;
    return app->featurePlaybackIsOn() && allowed && app->isContentTechnicallyPlayable(asset);
}

bool PlaybackHub::canEnablePlayButtonForVODBundle(
    const std::shared_ptr<VODBundleContainerBrowserInfo>& bundle, const std::shared_ptr<VODAssetDetailEntryInfo>& asset)
{
    auto app = app_.lock();
    if (!app || !asset || !bundle) return false;
    // The asset has to pass both its own parental data and the bundle's, whereas the purchase is
    // judged on the bundle alone.
    const bool allowed = !app->isContentRestrictedForCurrentUser(asset, asset)
        && !app->isContentRestrictedForCurrentUser(asset, bundle) && purchasedOrFree(bundle);
    if (app->getCompanionMSEDevice()) return allowed;
    return app->featurePlaybackIsOn() && allowed && app->isContentTechnicallyPlayable(asset);
}

bool PlaybackHub::canEnablePlayButtonTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel,
    const std::shared_ptr<TVChannelContainerBrowserInfo>& channelExtendedInfo,
    const std::shared_ptr<BrowserViewModel>& epgInfo)
{
    auto app = app_.lock();
    std::shared_ptr<BrowserViewModel> item = channelExtendedInfo;
    // The extended channel info is preferred; the lineup entry stands in when there is none.
    if (!item) item = channel;
    if (!app || !item || !epgInfo) return false;
    // A channel can be played only through the programme on air, whose parental data decides;
    // without programme info the button stays off.
    const bool allowed = isOnAir(epgInfo) && !app->isContentRestrictedForCurrentUser(item, epgInfo);
    if (app->getCompanionMSEDevice()) return allowed;
    return app->featurePlaybackIsOn() && allowed && !isAlreadyPlaying(item) && app->isContentTechnicallyPlayable(item);
}

bool PlaybackHub::canEnablePlayButtonForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer)
{
    auto app = app_.lock();
    if (!app || !trailer) return false;
    // Trailers need no purchase, only the parental check.
    const bool allowed = !app->isContentRestrictedForCurrentUser(trailer, trailer);
    if (app->getCompanionMSEDevice()) return allowed;
    return app->featurePlaybackIsOn() && allowed && !isAlreadyPlaying(trailer)
        && app->isContentTechnicallyPlayable(trailer);
}

bool PlaybackHub::canEnablePlayButtonForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>& asset)
{
    auto app = app_.lock();
    // Recordings reverse the companion rule: a connected companion turns the button off.
    if (!app || !asset || app->getCompanionMSEDevice() || !app->featurePlaybackIsOn()) return false;
    const auto path = asset->pathToPlayableResource();
    // Without a path to a playable resource there is nothing to start.
    if (!path || path->empty()) return false;
    return !isAlreadyPlaying(asset) && !app->isContentRestrictedForCurrentUser(asset, asset)
        && app->isContentTechnicallyPlayable(asset);
}

void PlaybackHub::stepToChannel(int direction)
{
    auto app = app_.lock();
    auto player = app ? app->sharedPlayer() : nullptr;
    auto lineup = app ? app->tvChannelLineUpBrowser() : nullptr;
    auto inAir = app ? app->tvChannelWithEPGProgramInAir() : nullptr;
    if (!player || !lineup || !inAir) return;
    auto current = player->getCurrentPlayableContent();
    auto* playable = asPlayable(current);
    // Stepping works only from a channel that is playing; during a film the request is ignored.
    if (!playable || playable->contentType() != PlayableContentTypeTVChannel) return;
    const int32_t index = lineup->getTVChannelIndexWithAccessInfo(current->accessInfo());
    // A negative index means the playing channel is not in the lineup, so there is no place to
    // step from.
    if (index < 0) return;
    auto info = lineup->getContentContainerInfo();
    const int32_t count = info ? info->currentObjectsIntoContainer() : 0;
    if (count <= 0) return;
    std::shared_ptr<ContentContainerBrowserEntryInfo> entry;
    // The predicate leaves the entry it last looked at in `entry`. When the search succeeds, that
    // is the entry at `target`, and it is used below without a second lookup.
    const int32_t target = nextPlayableIndex(index, count, direction, [&](int32_t at) {
        entry = lineup->getContentContainerEntryAtIndex(at);
        return entry && app->isContentTechnicallyPlayable(entry);
    });
    if (target < 0) return;  // no other playable channel: nothing changes
    // Has to come before the flag is set: answerMSEPush forgets the push's awaited channel only
    // while no swipe is marked.
    answerMSEPush(MSEPlayStatus::RequestRejected);  // the swipe takes the channel browser over
    tvChannelGestureChange_ = true;
    resolveChannel(entry->accessInfo());
}

int32_t PlaybackHub::nextPlayableIndex(
    int32_t index, int32_t count, int direction, const std::function<bool(int32_t)>& isPlayable)
{
    for (int32_t step = 1; step < count; ++step) {
        // The remainder keeps the sign of the dividend in C++, hence the added count: from index 0
        // of 5 with direction -1, -1 % 5 is -1, and (-1 + 5) % 5 gives 4. Going forward from 4
        // gives 0. As step stays below count, the starting index itself is not tried, and a lineup
        // of one yields -1.
        const int32_t at = ((index + direction * step) % count + count) % count;
        if (isPlayable(at)) return at;
    }
    return -1;
}

bool PlaybackHub::beginMSEPush(std::shared_ptr<MSEGenericCommand> command)
{
    answerMSEPush(MSEPlayStatus::RequestRejected);  // a newer push replaces an unanswered one
    // The old push is answered first because that answer also frees the gate which tryBegin takes
    // here. A null command still rejects the old push but opens no new one.
    if (!command || !mseGate_.tryBegin()) return false;
    lastMSEPushCommand_ = std::move(command);
    pushAwaitsChannel_ = false;
    return true;
}

// Closes the open push with the given status; does nothing when none is open, so callers need not
// check.
void PlaybackHub::answerMSEPush(const std::string& status)
{
    // The command is taken out before anything else happens, so a call made while the reply is
    // being sent finds none and a push is answered once.
    auto command = std::move(lastMSEPushCommand_);
    lastMSEPushCommand_.reset();
    if (!command) return;
    // The awaited URI belongs to the push only if the push asked for a channel and no swipe has
    // taken over since; otherwise it has to survive for the swipe.
    if (pushAwaitsChannel_ && !tvChannelGestureChange_) awaitedChannelURI_.reset();
    pushAwaitsChannel_ = false;
    mseGate_.finish();
    if (auto device = command->device()) device->replayToMSECommand(*command, status);
}

void PlaybackHub::setMSELoggedIn(bool loggedIn)
{
    // On logout the open push is answered before the gate learns of the change.
    if (!loggedIn) answerMSEPush(MSEPlayStatus::RequestRejected);
    mseGate_.setLoggedIn(loggedIn);
}

void PlaybackHub::resolvePushedChannel(const std::shared_ptr<AccessInfo>& channel)
{
    if (!lastMSEPushCommand_) return;
    pushAwaitsChannel_ = true;
    tvChannelGestureChange_ = false;  // a swipe still resolving is superseded by the push
    resolveChannel(channel);
}

// Common to swipes and pushes, which differ only in the flags their callers set beforehand.
void PlaybackHub::resolveChannel(const std::shared_ptr<AccessInfo>& channel)
{
    // Set before the browser is asked, so that even an immediate report finds its URI. A channel
    // without a URI leaves nothing awaited, and its report is ignored.
    awaitedChannelURI_ = channel ? channel->getURI() : std::nullopt;
    auto app = app_.lock();
    if (auto inAir = app ? app->tvChannelWithEPGProgramInAir() : nullptr)
        inAir->changeBrowsedObjectWithNewAccessInfo(channel, std::string());
}

void PlaybackHub::endChannelResolution()
{
    // The state is cleared before the browser is touched; any report that still arrives finds no
    // awaited URI and is dropped.
    tvChannelGestureChange_ = false;
    awaitedChannelURI_.reset();
    auto app = app_.lock();
    if (auto inAir = app ? app->tvChannelWithEPGProgramInAir() : nullptr)
        inAir->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string());
}

void PlaybackHub::storedCallDropped()
{
    tvChannelGestureChange_ = false;
    // The swipe that waited for the unlock is over, but a push that is resolving its own channel
    // still needs the URI.
    if (!mseResolvingChannel()) awaitedChannelURI_.reset();
}

// Turns the position text of a push into seconds: no text gives 0, "-1" gives the content's own
// position, "90" gives 90 and "-30" gives -30.
double PlaybackHub::remoteStartPosition(const std::optional<std::string>& text, double ownPosition)
{
    if (!text) return 0;
    if (*text == "-1") return ownPosition;
    int64_t seconds = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    // The whole text has to be a number that fits: "90s", an empty text, "+5" (from_chars takes no
    // plus sign) and an overflowing value all give 0.
    if (error != std::errc() || end != text->data() + text->size()) return 0;
    return double(seconds);
}

double PlaybackHub::clampedStartPosition(double position, double duration)
{
    // An unknown or endless duration offers no range to clamp to, so playback starts at 0. NaN is
    // caught here because clamp would let it through.
    if (!std::isfinite(duration) || duration <= 0 || !std::isfinite(position)) return 0;
    // Negative positions are kept down to minus the duration: with 3600 seconds, 5000 becomes
    // 3600, -30 stays and -5000 becomes -3600.
    return std::clamp(position, -duration, duration);
}

void PlaybackHub::playContentFromMSE(const std::shared_ptr<BrowserViewModel>& content,
    const std::shared_ptr<BrowserViewModel>& detailInfo, const std::shared_ptr<BrowserViewModel>& parentalContent,
    std::optional<double> startPosition)
{
    auto* playable = asPlayable(content);
    // Without a given position the content keeps the one it has.
    if (playable && startPosition) playable->setStartupPlaybackPosition(*startPosition);
    // Reads the position just set and has to register its observer before the play request, so
    // these three steps keep this order.
    keepStartWithinStream(content);
    playContent(content, detailInfo, parentalContent, std::string(kPlayFromMSE));
}

void PlaybackHub::keepStartWithinStream(const std::shared_ptr<BrowserViewModel>& content)
{
    // Ends the watch of an earlier push, even when the new content needs none itself.
    startPositionToken_.reset();
    auto app = app_.lock();
    auto player = app ? app->sharedPlayer() : nullptr;
    auto* playable = asPlayable(content);
    // Position 0 fits any stream and needs no watch.
    if (!player || !playable || playable->startupPlaybackPosition() == 0) return;
    auto movie = player->moviePlayerController();
    const double requested = playable->startupPlaybackPosition();
    // Hub, player and content are held weakly, so a stream that never loads does not keep them
    // alive.
    std::weak_ptr<PlaybackHub> weak = weak_from_this();
    std::weak_ptr<SharedContentPlayer> weakPlayer = player;
    std::weak_ptr<BrowserViewModel> weakContent = content;
    // Registered before the play request, so this runs ahead of the player's own handler of the
    // same notification, which starts the stream from the content's start position: the duration
    // is known by now, the position is not applied yet. Should the player have applied it already,
    // the clamped position is sought instead.
    startPositionToken_
        = platform::NotificationCenter::defaultCenter().addObserver(ui::kMoviePlayerLoadStateDidChangeNotification,
            movie.get(), [weak, weakPlayer, weakContent, requested](const platform::Notification&) {
                auto self = weak.lock();
                auto player = weakPlayer.lock();
                auto content = weakContent.lock();
                if (!self || !player) return;
                auto movie = player->moviePlayerController();
                // The duration cannot be relied on yet; the watch stays for the next change of
                // state.
                if (movie->loadState() == ui::MovieLoadStateUnknown) return;
                // Moved to a local so that the registration is released when the handler ends, not
                // while its captures are still in use.
                auto keep = std::move(self->startPositionToken_);  // once: the first load only
                self->startPositionToken_.reset();
                auto* playable = asPlayable(content);
                if (!playable) return;
                const double clamped = clampedStartPosition(requested, movie->duration());
                // With 5000 requested and a duration of 3600, a field still at 5000 is rewritten
                // to 3600. If it already reads 0, the player has taken the value and is moved to
                // 3600, provided it still shows this content. Any other value was set by someone
                // else and is left alone.
                if (playable->startupPlaybackPosition() == requested) {
                    playable->setStartupPlaybackPosition(clamped);
                } else if (playable->startupPlaybackPosition() == 0 && clamped != requested
                    && player->getCurrentPlayableContent() == content) {
                    player->setCurrentPositionInPlayableContent(clamped);
                }
            });
}

// Ends the wait for a channel: a swipe plays it or asks for the unlock, a push plays it or gets a
// refusal as its answer. A null programme means that nothing is on air.
void PlaybackHub::channelResolved(
    const std::shared_ptr<BrowserViewModel>& channel, const std::shared_ptr<BrowserViewModel>& programme)
{
    auto app = app_.lock();
    if (!app || !channel) return;
    // Reports are handled after the hop: one for a channel nobody waits for any more is stale.
    auto access = channel->accessInfo();
    if (!awaitedChannelURI_ || !access || access->getURI() != awaitedChannelURI_) return;
    // Read once up front, since playContent and the answer to a push change this state further
    // down.
    const bool swipe = tvChannelGestureChange_;
    // If both seem to be waiting, the swipe wins.
    const bool pushed = !swipe && mseResolvingChannel();
    // Without a programme the channel carries its own parental data, and nothing is shown as detail.
    const auto parental = programme ? programme : channel;
    if (app->isContentTechnicallyPlayable(channel)) {
        const bool restricted = programme ? app->isContentRestrictedForCurrentUser(channel, programme)
                                          : app->isContentRestrictedForCurrentUser(channel);
        if (restricted && swipe) {
            if (!app->isMasterPassAvailable()) {
                // Returns without endChannelResolution, which would make the browser drop its
                // channel.
                tvChannelGestureChange_ = false;  // the swipe is over; the browser keeps its channel
                awaitedChannelURI_.reset();
                return;
            }
            std::weak_ptr<PlaybackHub> weak = weak_from_this();
            // The swipe mark stays set while the prompt waits, so the stored call plays here even
            // with a companion connected. If the call is dropped, storedCallDropped clears the
            // mark.
            app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([weak, channel, programme, parental] {
                if (auto self = weak.lock()) self->playContent(channel, programme, parental, std::string(kPlayFromUI));
            });
            return;  // the browser keeps its channel while the prompt waits
        }
        if (restricted) {
            // A push does not bring up the password prompt; the sending device is told the reason
            // instead.
            if (pushed) answerMSEPush(MSEPlayStatus::ParentalControl);
        } else if (pushed) {
            auto* playable = asPlayable(channel);
            const double own = playable ? playable->playbackPosition() : 0;
            // Has to run before the answer, which takes lastMSEPushCommand_ away while its
            // position is still needed here.
            playContentFromMSE(
                channel, programme, parental, remoteStartPosition(lastMSEPushCommand_->getPosition(), own));
            answerMSEPush(MSEPlayStatus::OK);
        } else if (swipe) {
            // The swipe mark is still set at this point, which keeps playContent from handing the
            // channel to a companion.
            playContent(channel, programme, parental, std::string(kPlayFromUI));
        }
    } else if (pushed) {
        // Only a push gets a reply; a swipe to an unplayable channel ends without a message.
        answerMSEPush(MSEPlayStatus::ContentTechnicallyUnplayable);
    }
    endChannelResolution();
}

// The channel alone is not enough to act on: the parental decision waits for the programme or for
// the report that none is on air.
void PlaybackHub::tvChannelWithEPGProgramInAirChannelEntryIsUpdated(
    TVChannelWithEPGProgramInAir&, std::shared_ptr<ContentContainerBrowserInfo>)
{
}

void PlaybackHub::tvChannelWithEPGProgramInAirEpgProgramEntryIsUpdated(
    TVChannelWithEPGProgramInAir& browser, std::shared_ptr<DetailEntryInfo> programme)
{
    // A channel with nothing on air is reported through its own callback, so a null programme is
    // not taken to mean that.
    if (!programme) return;
    // The browser keeps changing what it delivered; the main thread gets copies of its own.
    auto delivered = browser.getTVChannelContainerEntryInfo();
    std::shared_ptr<BrowserViewModel> channel = delivered ? delivered->clone() : nullptr;
    platform::log("TV Channel name %s, program name %s", channel ? channel->title().value_or("").c_str() : "",
        programme->title().value_or("").c_str());
    platform::onMainThread(
        [weak = weak_from_this(), channel, programme = programme->clone()] {
            if (auto self = weak.lock()) self->channelResolved(channel, programme);
        },
        platform::Wait::No);
}

void PlaybackHub::tvChannelWithEPGProgramInAirChannelEntryNoProgramInAir(
    TVChannelWithEPGProgramInAir&, std::shared_ptr<ContentContainerBrowserInfo> channel)
{
    if (!channel) return;
    platform::onMainThread(
        [weak = weak_from_this(), channel = channel->clone()] {
            // The null programme makes channelResolved judge the channel by its own parental data
            // and show no detail.
            if (auto self = weak.lock()) self->channelResolved(channel, nullptr);
        },
        platform::Wait::No);
}

void PlaybackHub::tvChannelWithEPGProgramInAirRequestPresentError(TVChannelWithEPGProgramInAir&, const platform::Error&)
{
    platform::onMainThread(
        [weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self || !self->awaitedChannelURI_) return;  // nobody waits for a channel
            // Only a push that no swipe has replaced is answered with the error; a swipe just
            // ends, and the playing channel is not touched.
            if (self->mseResolvingChannel() && !self->tvChannelGestureChange_)
                self->answerMSEPush(MSEPlayStatus::ErrorUnknown);
            self->endChannelResolution();
        },
        platform::Wait::No);
}

// Only logs the entry counts of the delivered info and of the browser's own; a missing one counts
// as 0.
void PlaybackHub::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    auto own = browser.getContentContainerInfo();
    platform::log("Number of entries: %d", info ? int(info->currentObjectsIntoContainer()) : 0);
    platform::log("Number of new entries: %d", own ? int(own->currentObjectsIntoContainer()) : 0);
}
