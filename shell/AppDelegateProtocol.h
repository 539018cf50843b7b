#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Value.h"
#include "ui/ApplicationDelegate.h"

class AccessInfo;
class BrowserViewModel;
class DVRAssetDetailEntryInfo;
class EPGProgramDetailEntryInfo;
class LoginEntryInfo;
class MSEGenericDevice;
class QVContentEntryLogin;
class QVContentManager;
class QVThemeManager;
class RSManager;
class SharedContentPlayer;
class SharedDetailInfoController;
class TrailerAssetDetailEntryInfo;
class TVChannelContainerBrowserInfo;
class TVChannelLineupBrowserEntryInfo;
class VODAssetDetailEntryInfo;
class VODBundleContainerBrowserInfo;

namespace ui {
class Button;
}

// What the screens, the shared player, the detail panel and parental control use of the
// application: its services, the feature flags of the login, the play requests with their
// play-button rules, the full-screen state, the parental lock and the multiscreen texts. The
// application implements it; a screen reaches the application only through it.
//
// The application registers itself as the application object's delegate (ui::Application), where
// screens find it. Called on the main thread unless an operation says otherwise. Getters of a service that belongs
// to a feature answer nothing while the feature is off.
class AppDelegateProtocol : public ui::ApplicationDelegate {
public:
    ~AppDelegateProtocol() override = default;

    // Services.
    virtual std::shared_ptr<QVContentManager> getQVContentManager() = 0;
    virtual std::shared_ptr<QVThemeManager> getQVThemeManager() = 0;
    // The shared player; nothing while the playback feature is off.
    virtual std::shared_ptr<SharedContentPlayer> getSharedContentPlayer() = 0;
    virtual std::shared_ptr<SharedDetailInfoController> getSharedDetailInfoController() = 0;
    // Nothing while the remote-scheduler feature is off.
    virtual std::shared_ptr<RSManager> getRemoteScheduleManager() = 0;
    // The current login (nothing when logged out) and its login entry (credentials and session).
    virtual std::shared_ptr<LoginEntryInfo> getLoginInfo() = 0;
    virtual std::shared_ptr<QVContentEntryLogin> getLoginSessionEntry() = 0;

    // Feature flags of the login (all on before any login; catch-up is never switched on).
    virtual bool featureMSEIsOn() = 0;
    virtual bool featurePlaybackIsOn() = 0;
    virtual bool featureRemoteIsOn() = 0;
    virtual bool featureCatchupTVIsOn() = 0;
    virtual bool featureVODIsOn() = 0;
    virtual bool featureRecommendIsOn() = 0;
    // Whether the login's back office is older than 5.6.0.
    virtual bool mustCallPVQPurchase() = 0;

    // Time: the moment the player's stream shows (the current time without catch-up) and the start
    // of the guide set at each login.
    virtual platform::Date currentDateInPlayerStream() = 0;
    virtual platform::Date epgInitDate() = 0;

    // Full screen, application-wide. Switching on is always done; switching off only with the
    // playback feature on. Done on the main thread (re-posted there without waiting from another
    // thread): the flag, then "ChangeFullScreenMode".
    virtual bool getInFullScreenModeState() = 0;
    virtual void setInFullScreenModeState(bool fullScreen) = 0;

    // The localised name of the kind of content playing: "CONTENT_TYPE_LIVE_TV", "CONTENT_TYPE_ON_DEMAND",
    // "CONTENT_TYPE_DVR"; empty for anything else.
    virtual std::string getCurrentlyPlayingContentType() = 0;
    // Recommendations: the title of the last played asset, the login's recommendations access info
    // and that access info re-pointed at the last played asset (nothing before one was played).
    virtual std::optional<std::string> getRaletedVODTitle() = 0;
    virtual std::shared_ptr<AccessInfo> getRecommendedVODAccessInfo() = 0;
    virtual std::shared_ptr<AccessInfo> getRelatedVODAccessInfo() = 0;

    // Play requests, through the playback hub (pushed to the companion device when one is selected).
    virtual void playContent(const std::shared_ptr<BrowserViewModel>& content,
        const std::shared_ptr<BrowserViewModel>& detailInfo, const std::shared_ptr<BrowserViewModel>& parentalContent,
        const std::string& sourceName)
        = 0;
    virtual void playContentForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>& asset) = 0;
    virtual void playContentForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer) = 0;
    virtual void playContentForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset) = 0;
    virtual void playTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel,
        const std::shared_ptr<TVChannelContainerBrowserInfo>& channelExtendedInfo,
        const std::shared_ptr<EPGProgramDetailEntryInfo>& epgDetailInfo)
        = 0;

    // Play-button rules of the detail screens.
    virtual bool canEnablePlayButtonForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>& asset) = 0;
    virtual bool canEnablePlayButtonForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>& trailer) = 0;
    virtual bool canEnablePlayButtonForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>& asset) = 0;
    virtual bool canEnablePlayButtonForVODBundle(const std::shared_ptr<VODBundleContainerBrowserInfo>& bundle,
        const std::shared_ptr<VODAssetDetailEntryInfo>& asset)
        = 0;
    virtual bool canEnablePlayButtonTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>& channel,
        const std::shared_ptr<TVChannelContainerBrowserInfo>& channelExtendedInfo,
        const std::shared_ptr<EPGProgramDetailEntryInfo>& epgInfo)
        = 0;
    // YES exactly when the item reports HTTP live streaming content.
    virtual bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>& content) = 0;

    // Parental control.
    virtual bool isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content) = 0;
    virtual bool isContentRestrictedForCurrentUser(
        const std::shared_ptr<BrowserViewModel>& content, const std::shared_ptr<BrowserViewModel>& parentalInfo)
        = 0;
    virtual bool isMasterPassAvailable() = 0;
    // A new lock button ("Icon_Locked" normal, "Icon_Unlocked" selected); hidden without a master PIN.
    virtual std::shared_ptr<ui::Button> parentalControllButton() = 0;
    virtual void updateParentalControllButtonState(ui::Button& button) = 0;
    // Keeps the call and runs it once the device is unlocked (asking for the master PIN when it is
    // locked); false while another stored call waits.
    virtual bool requestParentalyUnlockedDeviceWithInvocationOnSuccess(std::function<void()> invocation) = 0;

    // Multiscreen.
    virtual std::shared_ptr<MSEGenericDevice> getCompanionMSEDevice() = 0;
    virtual std::string getCompanionMSEDeviceImageName() = 0;
    // The localised text of a play status ("-1" to "8"); empty for any other.
    virtual std::string translateMSEPlayStatus(const std::string& playStatus) = 0;
};
