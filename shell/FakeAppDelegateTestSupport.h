/*
 * Stands in for the application wherever a test needs an AppDelegateProtocol, giving fixed answers
 * and ignoring commands. The one answer a test can steer is the restriction check, which goes
 * through a replaceable function; no call changes what a later one returns.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/AppDelegateProtocol.h"

namespace qvtest {

// An application that answers nothing, except that it reports the items `restricted` accepts as
// restricted for the current user (none by default).
class FakeAppDelegate : public AppDelegateProtocol {
public:
    // Replace it to restrict chosen items. It must stay callable: an empty std::function throws
    // std::bad_function_call when the restriction is asked for. The item is passed on unchecked,
    // so a replacement has to cope with null if the code under test can send it.
    std::function<bool(const std::shared_ptr<BrowserViewModel>&)> restricted = [](const auto&) { return false; };

    // This and the other object getters return null, so code under test that uses a manager,
    // player or login without checking cannot run against this fake.
    std::shared_ptr<QVContentManager> getQVContentManager() override { return nullptr; }
    std::shared_ptr<QVThemeManager> getQVThemeManager() override { return nullptr; }
    std::shared_ptr<SharedContentPlayer> getSharedContentPlayer() override { return nullptr; }
    std::shared_ptr<SharedDetailInfoController> getSharedDetailInfoController() override { return nullptr; }
    std::shared_ptr<RSManager> getRemoteScheduleManager() override { return nullptr; }
    std::shared_ptr<LoginEntryInfo> getLoginInfo() override { return nullptr; }
    std::shared_ptr<QVContentEntryLogin> getLoginSessionEntry() override { return nullptr; }
    // The feature switches are fixed too: all are on except catch-up TV, so code behind that
    // switch takes its "off" path.
    bool featureMSEIsOn() override { return true; }
    bool featurePlaybackIsOn() override { return true; }
    bool featureRemoteIsOn() override { return true; }
    bool featureCatchupTVIsOn() override { return false; }
    bool featureVODIsOn() override { return true; }
    bool featureRecommendIsOn() override { return true; }
    bool mustCallPVQPurchase() override { return false; }
    // A default-constructed date, the same on every call, not the current time.
    platform::Date currentDateInPlayerStream() override { return {}; }
    platform::Date epgInitDate() override { return {}; }
    bool getInFullScreenModeState() override { return false; }
    // The value is dropped: after setting true, getInFullScreenModeState still answers false.
    void setInFullScreenModeState(bool) override { }
    std::string getCurrentlyPlayingContentType() override { return {}; }
    std::optional<std::string> getRaletedVODTitle() override { return std::nullopt; }
    std::shared_ptr<AccessInfo> getRecommendedVODAccessInfo() override { return nullptr; }
    std::shared_ptr<AccessInfo> getRelatedVODAccessInfo() override { return nullptr; }
    // Playing does nothing and leaves no trace, so a test that must know what was played has to
    // override this in a subclass.
    void playContent(const std::shared_ptr<BrowserViewModel>&, const std::shared_ptr<BrowserViewModel>&,
        const std::shared_ptr<BrowserViewModel>&, const std::string&) override
    {
    }
    void playContentForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>&) override { }
    void playContentForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>&) override { }
    void playContentForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>&) override { }
    void playTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>&,
        const std::shared_ptr<TVChannelContainerBrowserInfo>&,
        const std::shared_ptr<EPGProgramDetailEntryInfo>&) override
    {
    }
    // The play-button checks all answer no, whatever asset they are given.
    bool canEnablePlayButtonForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>&) override { return false; }
    bool canEnablePlayButtonForTrailerAsset(const std::shared_ptr<TrailerAssetDetailEntryInfo>&) override
    {
        return false;
    }
    bool canEnablePlayButtonForVODAsset(const std::shared_ptr<VODAssetDetailEntryInfo>&) override { return false; }
    bool canEnablePlayButtonForVODBundle(
        const std::shared_ptr<VODBundleContainerBrowserInfo>&, const std::shared_ptr<VODAssetDetailEntryInfo>&) override
    {
        return false;
    }
    bool canEnablePlayButtonTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>&,
        const std::shared_ptr<TVChannelContainerBrowserInfo>&,
        const std::shared_ptr<EPGProgramDetailEntryInfo>&) override
    {
        return false;
    }
    bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>&) override { return false; }
    bool isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content) override
    {
        return restricted(content);
    }
    // Only the first item decides; the second is ignored, so both overloads agree on the same
    // content.
    bool isContentRestrictedForCurrentUser(
        const std::shared_ptr<BrowserViewModel>& content, const std::shared_ptr<BrowserViewModel>&) override
    {
        return restricted(content);
    }
    bool isMasterPassAvailable() override { return false; }
    std::shared_ptr<ui::Button> parentalControllButton() override { return nullptr; }
    void updateParentalControllButtonState(ui::Button&) override { }
    // Answers false and drops the callback without calling it, so whatever waits for an unlock
    // never goes on.
    bool requestParentalyUnlockedDeviceWithInvocationOnSuccess(std::function<void()>) override { return false; }
    std::shared_ptr<MSEGenericDevice> getCompanionMSEDevice() override { return nullptr; }
    std::string getCompanionMSEDeviceImageName() override { return {}; }
    std::string translateMSEPlayStatus(const std::string&) override { return {}; }
};

}  // namespace qvtest
