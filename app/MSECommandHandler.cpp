/*
 * Carries out push, pull and notification commands by steering the playback hub, the push
 * collector and the alerts. A push is first registered with the hub, then its URI is given to the
 * collector, whose report on a worker thread comes back through a hop to the main thread. There
 * the item is matched against the hub's pending command and is either played, refused with a
 * status or, for a channel, left to the hub. Since the pending command can change during both
 * waits, it is read again after each hop instead of being carried along.
 */
#include "app/MSECommandHandler.h"

#include "app/AppDelegate.h"
#include "app/PlaybackHub.h"
#include "browsing/browsers/UnifiedDetailEntryInfoBrowser.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentParentalControlProtocol.h"
#include "browsing/viewmodels/ContentPlayableProtocol.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "browsing/viewmodels/TVChannelDetailEntryInfo.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "client/model/QVContentEntryLogin.h"
#include "multiscreen/MSEConnector.h"
#include "multiscreen/MSEGenericCommand.h"
#include "multiscreen/MSEGenericDevice.h"
#include "multiscreen/MSEPlayStatus.h"
#include "platform/Error.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "shell/Localized.h"
#include "shell/SharedContentPlayer.h"
#include "ui/AlertView.h"

namespace {

// Gives nothing for a null item, an item without access info or one without a URI. Two absent URIs
// compare equal, so code that matches URIs must also check that one is present, as
// resolvePushedItem does.
std::optional<std::string> getURIOf(const std::shared_ptr<BrowserViewModel>& item)
{
    auto access = item ? item->accessInfo() : nullptr;
    return access ? access->getURI() : std::nullopt;
}

}  // namespace

std::shared_ptr<MSECommandHandler> MSECommandHandler::mseCommandHandler(std::weak_ptr<AppDelegate> app)
{
    // The constructor is private, so make_shared cannot reach it. The handler must be owned by a
    // shared_ptr because weak_from_this and shared_from_this are used below.
    return std::shared_ptr<MSECommandHandler>(new MSECommandHandler(std::move(app)));
}

MSECommandHandler::MSECommandHandler(std::weak_ptr<AppDelegate> app)
    : app_(std::move(app))
{
}

void MSECommandHandler::mseConnectorCommandArrived(const platform::Notification& notification)
{
    auto app = app_.lock();
    if (!app || !app->featureMSEIsOn()) return;
    const platform::ObjectRef* ref = notification.userInfo[MSEConnector::kCommandKey].object();
    auto command = ref ? ref->get<MSEGenericCommand>() : nullptr;
    if (!command) return;
    switch (command->cmdType()) {
    case kMSECommandTypePushContent:
    case kMSECommandTypePullContent:
    case kMSECommandTypeNotification:
        executeMSECommand(command);
        break;
    default:
        break;  // discovery, hello and remote key are the transports' own business
    }
}

void MSECommandHandler::executeMSECommand(const std::shared_ptr<MSEGenericCommand>& command)
{
    if (!command) return;
    // Off the main thread the call queues itself and returns. The closure holds the command
    // strongly but the handler weakly, so a queued command does not prolong the handler's life and
    // is dropped if the handler is gone.
    if (!platform::isMainThread()) {
        platform::onMainThread(
            [weak = weak_from_this(), command] {
                if (auto self = weak.lock()) self->executeMSECommand(command);
            },
            platform::Wait::No);
        return;
    }
    switch (command->cmdType()) {
    case kMSECommandTypePushContent:
        pushContent(command);
        break;
    case kMSECommandTypePullContent:
        pullContent(command);
        break;
    case kMSECommandTypeNotification:
        showNotification(command);
        break;
    default:
        break;
    }
}

void MSECommandHandler::pushContent(const std::shared_ptr<MSEGenericCommand>& command)
{
    auto app = app_.lock();
    auto hub = app ? app->playbackHub() : nullptr;
    // Checked before the push is registered, so with playback off no push becomes pending and no
    // status is sent.
    if (!hub || !app->featurePlaybackIsOn()) return;
    if (!hub->beginMSEPush(command)) return;  // logged out: ignored
    auto collector = app->mseCommandPushDataCollector();
    auto uri = command->getUri();
    // From here on the push is pending, so a failure has to go through answerPush rather than a
    // bare return.
    if (!collector || !uri) {
        answerPush(MSEPlayStatus::CannotExecute);
        return;
    }
    // Only starts the fetch. The outcome arrives later in detailEntryBrowserEntryInfoIsUpdated or
    // detailEntryBrowserRequestPresentError.
    collector->changeBrowsedObjectWithNewAccessInfo(
        AccessInfo::accessInfoWithContentID(std::nullopt, std::nullopt, uri, std::nullopt, std::nullopt),
        std::string(kPushCollectorTitle));
}

void MSECommandHandler::pullContent(const std::shared_ptr<MSEGenericCommand>& command)
{
    auto app = app_.lock();
    if (!app || !app->featurePlaybackIsOn()) return;
    auto info = app->getLoginInfo();
    auto login = info ? info->loginEntry() : nullptr;
    // A missing customer ID and an empty one both count as not logged in, and the pull then gets
    // no reply.
    if (!login || login->customerID().value_or("").empty()) return;
    auto device = command->device();
    if (!device) return;
    auto player = app->getSharedContentPlayer();
    auto content = player ? player->getCurrentPlayableContent() : nullptr;
    // Tested before the URI, so a playing trailer is answered with CannotExecute even if it has no
    // URI.
    if (dynamic_cast<TrailerAssetDetailEntryInfo*>(content.get())) {
        device->replayToMSECommand(*command, MSEPlayStatus::CannotExecute);  // a trailer is not handed on
        return;
    }
    auto uri = getURIOf(content);
    // This also covers the case where nothing is playing: null content yields no URI, so the
    // answer is NoContent.
    if (!uri || uri->empty()) {
        device->replayToMSECommand(*command, MSEPlayStatus::NoContent);
        return;
    }
    auto* playable = dynamic_cast<ContentPlayableProtocol*>(content.get());
    // The pushed item itself is the answer to a pull, so no status accompanies it. Content without
    // a playback position is handed over from 0.
    device->pushContentWithURI(*uri, playable ? playable->playbackPosition() : 0);
}

void MSECommandHandler::showNotification(const std::shared_ptr<MSEGenericCommand>& command)
{
    auto app = app_.lock();
    if (!app) return;
    const std::string status = command->getPlayStatus();
    // A successful push needs no alert. It also leaves an alert that is already showing unchanged.
    if (status == MSEPlayStatus::OK) return;
    std::string message = app->translateMSEPlayStatus(status);
    if (message.empty()) message = app->translateMSEPlayStatus(MSEPlayStatus::ErrorUnknown);  // never a blank alert
    if (mseNotificationAlertView_) {
        mseNotificationAlertView_->setMessage(message);
        return;
    }
    // The handler owns the alert and the alert gets only a weak delegate, so the two do not keep
    // each other alive.
    mseNotificationAlertView_ = std::make_shared<ui::AlertView>(localized("MSE_NOTIFICATION_TITLE"), message,
        std::weak_ptr<ui::AlertViewDelegate>(shared_from_this()), localized("MSE_OK_BUTTON_TITLE"));
    mseNotificationAlertView_->show();
}

void MSECommandHandler::companionMSEDeviceDisappeared()
{
    auto app = app_.lock();
    if (!app || !app->getLoginInfo()) return;
    // The stored pointer doubles as the "already showing" flag; it is cleared on dismissal, after
    // which the next disappearance can alert again.
    if (!companionDeviceDisappearedAlertView_) showCompanionDeviceDisappearedAlertView();
}

void MSECommandHandler::showCompanionDeviceDisappearedAlertView()
{
    companionDeviceDisappearedAlertView_ = std::make_shared<ui::AlertView>(localized("MSE_NOTIFICATION_TITLE"),
        localized("MSE_COMPANION_DEVICE_DISAPPEARED_MSG"), std::weak_ptr<ui::AlertViewDelegate>(shared_from_this()),
        localized("MSE_OK_BUTTON_TITLE"));
    companionDeviceDisappearedAlertView_->show();
}

void MSECommandHandler::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int)
{
    // Alerts are told apart by address, so the dismissal of one that is no longer stored changes
    // nothing.
    if (&alert == mseNotificationAlertView_.get()) {
        auto keep = std::move(mseNotificationAlertView_);  // alive until this call ends
        mseNotificationAlertView_.reset();
    } else if (&alert == companionDeviceDisappearedAlertView_.get()) {
        auto keep = std::move(companionDeviceDisappearedAlertView_);
        companionDeviceDisappearedAlertView_.reset();
    }
}

void MSECommandHandler::loginChanged(bool loggedIn)
{
    auto app = app_.lock();
    auto hub = app ? app->playbackHub() : nullptr;
    if (!hub) return;
    // Read before the hub learns of the change, so it describes the push as it stood until now. A
    // push in channel resolution is excluded because the collector was already reset when the hub
    // took it over.
    const bool wasResolvingItem = hub->lastMSEPushCommand() && !hub->mseResolvingChannel();
    hub->setMSELoggedIn(loggedIn);
    if (!loggedIn && wasResolvingItem) resetCollector();
}

void MSECommandHandler::detailEntryBrowserEntryInfoIsUpdated(
    QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info)
{
    if (!info) return;  // the collector was re-pointed
    // The conversion reads the collector's current entry, so it is made here, on the reporting
    // thread; the item itself is a copy the main thread may keep. The collector's target is read
    // around it: re-pointed meanwhile, the item belongs to no push any more.
    auto target = browser.detailEntryAccessInfo();
    std::shared_ptr<DetailEntryInfo> item;
    if (auto* unified = dynamic_cast<UnifiedDetailEntryInfoBrowser*>(&browser))
        item = unified->getClassSpecificDetailEntryInfo(info);
    if (!target || browser.detailEntryAccessInfo() != target) return;
    auto pushed = target->getURI();
    // Without an item of a known kind, a reply for another target cannot be told from it.
    if (!item && getURIOf(info) != pushed) return;
    platform::onMainThread(
        [weak = weak_from_this(), item, pushed] {
            if (auto self = weak.lock()) self->resolvePushedItem(item, pushed);
        },
        platform::Wait::No);
}

void MSECommandHandler::detailEntryBrowserRequestPresentError(QVDetailEntryInfoBrowser& browser, const platform::Error&)
{
    auto access = browser.detailEntryAccessInfo();
    // The URI is copied on the reporting thread, because the collector may point elsewhere by the
    // time the main thread runs the closure.
    std::optional<std::string> failed = access ? access->getURI() : std::nullopt;
    platform::onMainThread(
        [weak = weak_from_this(), failed] {
            auto self = weak.lock();
            auto app = self ? self->app_.lock() : nullptr;
            auto hub = app ? app->playbackHub() : nullptr;
            if (!hub) return;
            auto command = hub->lastMSEPushCommand();
            // Only a failure of the push still waiting for its item is answered. If push A fails
            // after push B has replaced it, the URIs differ and B stays pending.
            if (!command || hub->mseResolvingChannel() || !failed || command->getUri() != failed) return;
            self->answerPush(MSEPlayStatus::ErrorUnknown);
        },
        platform::Wait::No);
}

void MSECommandHandler::resolvePushedItem(
    const std::shared_ptr<DetailEntryInfo>& item, const std::optional<std::string>& pushedURI)
{
    auto app = app_.lock();
    auto hub = app ? app->playbackHub() : nullptr;
    if (!hub) return;
    auto command = hub->lastMSEPushCommand();
    // Handled after the hop: an item for a push already answered, replaced or handed to the channel
    // resolution is stale.
    if (!command || hub->mseResolvingChannel() || !pushedURI || command->getUri() != pushedURI) return;
    if (!item || !app->featurePlaybackIsOn()) {  // playback may have been switched off meanwhile
        answerPush(MSEPlayStatus::CannotExecute);
        return;
    }
    if (std::dynamic_pointer_cast<TVChannelDetailEntryInfo>(item)) {
        // The collector is done once the kind is known. No status is sent here, since the hub
        // answers when its channel resolution ends.
        resetCollector();
        hub->resolvePushedChannel(item->accessInfo());
        return;
    }
    const bool asset = std::dynamic_pointer_cast<VODAssetDetailEntryInfo>(item) != nullptr;
    const bool trailer = std::dynamic_pointer_cast<TrailerAssetDetailEntryInfo>(item) != nullptr;
    if (!asset && !trailer) {
        answerPush(MSEPlayStatus::CannotExecute);
        return;
    }
    // A trailer keeps its parental data; the restriction is the one the tablet's own start applies.
    const bool restricted
        = app->isContentRestrictedForCurrentUser(item) || app->isContentRestrictedForCurrentUser(item, item);
    // The first obstacle found decides the single status sent. An unpurchased asset that is also
    // restricted is answered with ParentalControl, not NotPurchased. Purchase is asked of assets
    // only, so a trailer skips that test, and the static cast there relies on the dynamic cast
    // that set the asset flag.
    if (!app->isContentTechnicallyPlayable(item)) {
        answerPush(MSEPlayStatus::ContentTechnicallyUnplayable);
    } else if (restricted) {
        answerPush(MSEPlayStatus::ParentalControl);
    } else if (asset && !std::static_pointer_cast<VODAssetDetailEntryInfo>(item)->isPurchased()) {
        answerPush(MSEPlayStatus::NotPurchased);
    } else {
        auto* playable = dynamic_cast<ContentPlayableProtocol*>(item.get());
        // The start position is worked out from both the position in the command and the item's
        // own, with 0 standing in for an item that has none.
        const double position
            = PlaybackHub::remoteStartPosition(command->getPosition(), playable ? playable->playbackPosition() : 0);
        // Stays null for an item without parental-control data, so the hub is given a parental
        // item only when there is one.
        std::shared_ptr<BrowserViewModel> parental;
        if (dynamic_cast<ContentParentalControlProtocol*>(item.get())) parental = item;
        hub->playContentFromMSE(item, item, parental, position);
        answerPush(MSEPlayStatus::OK);
    }
}

// Each refusal and the successful start end here, so answering the device and releasing the
// collector stay together. The collector is reset even if there is no hub to answer through.
void MSECommandHandler::answerPush(const std::string& status)
{
    auto app = app_.lock();
    if (auto hub = app ? app->playbackHub() : nullptr) hub->answerMSEPush(status);
    resetCollector();
}

// Null access info is what stops the browsing. The title is the same one pushContent uses, so both
// calls address the collector alike.
void MSECommandHandler::resetCollector()
{
    auto app = app_.lock();
    if (auto collector = app ? app->mseCommandPushDataCollector() : nullptr)
        collector->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string(kPushCollectorTitle));
}
