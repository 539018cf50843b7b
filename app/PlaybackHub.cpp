#include "app/PlaybackHub.h"

#include <charconv>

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
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/StringTable.h"
#include "shell/SharedContentPlayer.h"
#include "shell/UserSettingsManager.h"

namespace {

using platform::Value;

std::string localized(const std::string& key)
{
    return platform::StringTable::shared().localizedString(
        key, UserSettingsManager::sharedManager()->getDefaultLanguage().value_or(""));
}

ContentPlayableProtocol* asPlayable(const std::shared_ptr<BrowserViewModel>& content)
{
    return dynamic_cast<ContentPlayableProtocol*>(content.get());
}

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
    return start && end && start->secondsSince1970 <= now && end->secondsSince1970 >= now;
}

// A content identifier that may stand as one segment of a browse path.
bool isPlainPathSegment(const std::string& id)
{
    if (id.empty() || id == "." || id == "..") return false;
    for (unsigned char c : id) {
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

void PlaybackHub::start()
{
    auto& center = platform::NotificationCenter::defaultCenter();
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
            if (companion && !self->tvChannelGestureChange_ && sourceName != kPlayFromMSE) {
                std::string uri;
                if (content && content->accessInfo()) uri = content->accessInfo()->getURI().value_or("");
                auto* playable = asPlayable(content);
                companion->pushContentWithURI(uri, playable ? playable->startupPlaybackPosition() : 0);
                return;
            }
            self->tvChannelGestureChange_ = false;
            self->playContentWithParams(content, detailInfo, parentalContent, sourceName);
        },
        platform::Wait::Yes);
}

void PlaybackHub::playContentWithParams(const std::shared_ptr<BrowserViewModel>& content,
    const std::shared_ptr<BrowserViewModel>& detailInfo, const std::shared_ptr<BrowserViewModel>& parentalContent,
    const std::string& sourceName)
{
    auto app = app_.lock();
    if (!app) return;
    if (app->isContentRestrictedForCurrentUser(content, parentalContent)) {
        stopPlaybackWithErrorMessage(localized("PARENTAL_RESTRICTION_MSG"), content,
            content ? content->accessInfo() : nullptr, detailInfo, std::string(kPlayFromParental));
        return;
    }
    if (auto parental = app->parentalControlManager())
        parental->startMonitorForPlayableContent(content, parentalContent, kParentalMonitorInterval);
    Value::Dictionary userInfo;
    if (content) userInfo[std::string(kStartPlaybackNotification_PlayableConntent)] = objectValue(content);
    if (detailInfo) userInfo[std::string(kStartPlaybackNotification_DescriptionConntent)] = objectValue(detailInfo);
    userInfo[std::string(kStartPlaybackNotification_SourceName)] = Value(sourceName);
    if (auto* playable = asPlayable(content)) {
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
    if (auto* ref = notification.userInfo[std::string(kStopPlaybackNotification_PlayableConntent)].object())
        content = ref->get<BrowserViewModel>();
    std::optional<double> position = notification.userInfo[std::string(kStopPlaybackNotification_Position)].asReal();
    updateLastPlayedContentAssetInfo(content, position);

    auto info = app->getLoginInfo();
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
    if (!item) {
        auto player = app->getSharedContentPlayer();
        item = player ? player->getCurrentPlayableContent() : nullptr;
    }
    auto* playable = asPlayable(item);
    if (!playable || playable->contentType() != PlayableContentTypeVODAsset) return;
    const double position = playbackPosition.value_or(playable->playbackPosition());
    auto info = app->getLoginInfo();
    const double threshold = info ? info->recommendationsTimeThreshold() : 0;
    if (!(position > threshold)) return;
    auto access = item->accessInfo();
    lastPlayedContentAccessInfo_ = access ? access->clone() : nullptr;
    if (auto title = item->title()) lastPlayedContentTitle_ = title;
    saveLastPlayedObject();
}

bool PlaybackHub::saveLastPlayedObject()
{
    if (!lastPlayedContentAccessInfo_) return false;
    auto app = app_.lock();
    auto info = app ? app->getLoginInfo() : nullptr;
    auto login = info ? info->loginEntry() : nullptr;
    Value::Dictionary object;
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
        if (found == object->end() || !found->second.string()) return std::nullopt;
        return *found->second.string();
    };
    lastPlayedContentAccessInfo_ = AccessInfo::accessInfoWithContentID(
        text("contentID"), text("browseID"), text("getURI"), text("browseURI"), text("resourceID"));
    lastPlayedContentTitle_ = text("title");
}

std::shared_ptr<AccessInfo> PlaybackHub::relatedAccessInfo(
    const std::shared_ptr<AccessInfo>& recommendations, const std::optional<std::string>& contentID)
{
    if (!recommendations || !contentID || !isPlainPathSegment(*contentID)) return nullptr;
    auto copy = recommendations->clone();
    const std::string uri = copy->browseURI().value_or("");
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        const size_t slash = uri.find('/', from);
        parts.push_back(uri.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (uri.empty()) return nullptr;  // a browse URI without parts
    parts.pop_back();
    parts.push_back(*contentID);
    std::string path;
    for (const auto& part : parts)
        if (!part.empty()) path += "/" + part;
    if (path.empty()) return nullptr;
    copy->setBrowseURI(path);
    copy->setBrowseID(contentID);
    return copy;
}

std::shared_ptr<AccessInfo> PlaybackHub::getRelatedVODAccessInfo()
{
    updateLastPlayedContentAssetInfo(nullptr, std::nullopt);
    auto app = app_.lock();
    if (!app || !lastPlayedContentAccessInfo_) return nullptr;
    return relatedAccessInfo(app->getRecommendedVODAccessInfo(), lastPlayedContentAccessInfo_->contentID());
}

std::shared_ptr<AccessInfo> PlaybackHub::getLastPlayedContentAccessInfo()
{
    updateLastPlayedContentAssetInfo(nullptr, std::nullopt);
    return lastPlayedContentAccessInfo_ ? lastPlayedContentAccessInfo_->clone() : nullptr;
}

bool PlaybackHub::isAlreadyPlaying(const std::shared_ptr<BrowserViewModel>& content)
{
    auto app = app_.lock();
    auto player = app ? app->sharedPlayer() : nullptr;
    auto playing = player ? player->getCurrentPlayableContent() : nullptr;
    if (!playing || !playing->accessInfo() || !content) return false;
    return playing->accessInfo()->isEqualToAccessInfo(content->accessInfo());
}

bool PlaybackHub::canEnablePlayButtonForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset)
{
    auto app = app_.lock();
    if (!app || !asset) return false;
    const bool allowed = !app->isContentRestrictedForCurrentUser(asset, asset) && purchasedOrFree(asset);
    if (app->getCompanionMSEDevice()) return allowed;
    return app->featurePlaybackIsOn() && allowed && app->isContentTechnicallyPlayable(asset);
}

bool PlaybackHub::canEnablePlayButtonForVODBundle(
    const std::shared_ptr<VODBundleContainerBrowserInfo>& bundle, const std::shared_ptr<VODAssetDetailEntryInfo>& asset)
{
    auto app = app_.lock();
    if (!app || !asset || !bundle) return false;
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
    if (!item) item = channel;
    if (!app || !item || !epgInfo) return false;
    const bool allowed = isOnAir(epgInfo) && !app->isContentRestrictedForCurrentUser(item, epgInfo);
    if (app->getCompanionMSEDevice()) return allowed;
    return app->featurePlaybackIsOn() && allowed && !isAlreadyPlaying(item) && app->isContentTechnicallyPlayable(item);
}

bool PlaybackHub::canEnablePlayButtonForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer)
{
    auto app = app_.lock();
    if (!app || !trailer) return false;
    const bool allowed = !app->isContentRestrictedForCurrentUser(trailer, trailer);
    if (app->getCompanionMSEDevice()) return allowed;
    return app->featurePlaybackIsOn() && allowed && !isAlreadyPlaying(trailer)
        && app->isContentTechnicallyPlayable(trailer);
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
    if (!playable || playable->contentType() != PlayableContentTypeTVChannel) return;
    const int32_t index = lineup->getTVChannelIndexWithAccessInfo(current->accessInfo());
    if (index < 0) return;
    auto info = lineup->getContentContainerInfo();
    const int32_t count = info ? info->currentObjectsIntoContainer() : 0;
    if (count <= 0) return;
    std::shared_ptr<ContentContainerBrowserEntryInfo> entry;
    const int32_t target = nextPlayableIndex(index, count, direction, [&](int32_t at) {
        entry = lineup->getContentContainerEntryAtIndex(at);
        return entry && app->isContentTechnicallyPlayable(entry);
    });
    if (target < 0) return;  // no other playable channel: nothing changes
    tvChannelGestureChange_ = true;
    inAir->changeBrowsedObjectWithNewAccessInfo(entry->accessInfo(), std::string());
}

int32_t PlaybackHub::nextPlayableIndex(
    int32_t index, int32_t count, int direction, const std::function<bool(int32_t)>& isPlayable)
{
    for (int32_t step = 1; step < count; ++step) {
        const int32_t at = ((index + direction * step) % count + count) % count;
        if (isPlayable(at)) return at;
    }
    return -1;
}

void PlaybackHub::answerPendingPush(const std::string& status)
{
    if (!lastMSEPushCommand_) return;
    if (auto device = lastMSEPushCommand_->device()) device->replayToMSECommand(*lastMSEPushCommand_, status);
}

void PlaybackHub::channelResolved(
    const std::shared_ptr<BrowserViewModel>& channel, const std::shared_ptr<BrowserViewModel>& programme)
{
    auto app = app_.lock();
    if (!app || !channel) return;
    const bool swipe = tvChannelGestureChange_;
    // Without a programme the channel carries its own parental data, and nothing is shown as detail.
    const auto parental = programme ? programme : channel;
    if (app->isContentTechnicallyPlayable(channel)) {
        const bool restricted = programme ? app->isContentRestrictedForCurrentUser(channel, programme)
                                          : app->isContentRestrictedForCurrentUser(channel);
        if (restricted && swipe) {
            if (!app->isMasterPassAvailable()) {
                tvChannelGestureChange_ = false;
                return;
            }
            std::weak_ptr<PlaybackHub> weak = weak_from_this();
            app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([weak, channel, programme, parental] {
                if (auto self = weak.lock()) self->playContent(channel, programme, parental, std::string(kPlayFromUI));
            });
            return;
        }
        if (restricted) {
            answerPendingPush("2");
        } else {
            if (lastMSEPushCommand_ && lastMSEPushCommand_->cmdType() == kMSECommandTypePushContent) {
                auto access = channel->accessInfo();
                auto uri = lastMSEPushCommand_->getUri();
                if (uri && access && access->getURI() == uri) {
                    const std::string text = lastMSEPushCommand_->getPosition().value_or("0");
                    int64_t seconds = 0;
                    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
                    if (error != std::errc() || end != text.data() + text.size()) seconds = 0;
                    if (auto* playable = asPlayable(channel)) playable->setStartupPlaybackPosition(double(seconds));
                }
            }
            playContent(channel, programme, parental, std::string(swipe ? kPlayFromUI : kPlayFromMSE));
            if (!tvChannelGestureChange_) answerPendingPush("0");
        }
    } else if (!swipe) {
        answerPendingPush("8");
    }
    lastMSEPushCommand_.reset();
    tvChannelGestureChange_ = false;
    if (auto inAir = app->tvChannelWithEPGProgramInAir())
        inAir->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string());
}

void PlaybackHub::tvChannelWithEPGProgramInAirChannelEntryIsUpdated(
    TVChannelWithEPGProgramInAir&, std::shared_ptr<ContentContainerBrowserInfo>)
{
}

void PlaybackHub::tvChannelWithEPGProgramInAirEpgProgramEntryIsUpdated(
    TVChannelWithEPGProgramInAir& browser, std::shared_ptr<DetailEntryInfo> programme)
{
    if (!programme) return;
    std::shared_ptr<BrowserViewModel> channel = browser.getTVChannelContainerEntryInfo();
    platform::log("TV Channel name %s, program name %s", channel ? channel->title().value_or("").c_str() : "",
        programme->title().value_or("").c_str());
    platform::onMainThread(
        [weak = weak_from_this(), channel, programme = std::shared_ptr<BrowserViewModel>(programme)] {
            if (auto self = weak.lock()) self->channelResolved(channel, programme);
        },
        platform::Wait::No);
}

void PlaybackHub::tvChannelWithEPGProgramInAirChannelEntryNoProgramInAir(
    TVChannelWithEPGProgramInAir&, std::shared_ptr<ContentContainerBrowserInfo> channel)
{
    if (!channel) return;
    platform::onMainThread(
        [weak = weak_from_this(), channel = std::shared_ptr<BrowserViewModel>(channel)] {
            if (auto self = weak.lock()) self->channelResolved(channel, nullptr);
        },
        platform::Wait::No);
}

void PlaybackHub::tvChannelWithEPGProgramInAirRequestPresentError(TVChannelWithEPGProgramInAir&, const platform::Error&)
{
    platform::onMainThread(
        [weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self) return;
            self->lastMSEPushCommand_.reset();
            self->tvChannelGestureChange_ = false;
        },
        platform::Wait::No);
}

void PlaybackHub::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    auto own = browser.getContentContainerInfo();
    platform::log("Number of entries: %d", info ? int(info->currentObjectsIntoContainer()) : 0);
    platform::log("Number of new entries: %d", own ? int(own->currentObjectsIntoContainer()) : 0);
}
