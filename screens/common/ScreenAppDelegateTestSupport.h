/*
 * Stands in for the application in screen tests: it answers the questions a screen controller asks
 * from public fields that a test sets directly. Changing the full-screen state also posts the real
 * notification, so a controller under test runs through its normal path from button press to
 * resize. The object must exist before the controller is constructed, because the controller takes
 * its player at that moment.
 */
#pragma once

#include <memory>
#include <string>

#include "browsing/viewmodels/PlaybackNotifications.h"
#include "multiscreen/MSEGenericDevice.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ScreenImage.h"
#include "shell/FakeAppDelegateTestSupport.h"
#include "shell/SharedContentPlayer.h"
#include "shell/SharedDetailInfoController.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ScriptedMoviePlayer.h"

namespace qvtest {

// An application for the screens: the full-screen state with its notification, switchable
// features, the shared detail panel and a player on the scripted movie player, a parental lock
// button, and the companion device the test sets. Registered as the application object's delegate
// for its lifetime (make it with make()).
class ScreenAppDelegate : public FakeAppDelegate {
public:
    static std::shared_ptr<ScreenAppDelegate> make(bool withPlayer = true)
    {
        auto app = std::make_shared<ScreenAppDelegate>();
        app->panel = SharedDetailInfoController::sharedDetailInfoController(app);
        if (withPlayer)
            app->player = SharedContentPlayer::sharedContentPlayerForiPad(
                {}, ui::Rect(0, 0, 1, 1), ui::ScriptedMoviePlayer::make());
        // The application object gets a weak pointer only, so the test must hold the returned one
        // for as long as screens need it.
        ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
        return app;
    }
    // Clears the registration unconditionally, so two of these must not overlap: the end of the
    // older would unregister the newer.
    ~ScreenAppDelegate() override { ui::Application::shared().setDelegate({}); }

    bool fullScreen = false;
    bool playbackOn = true;
    bool remoteOn = true;
    bool mseOn = true;
    std::string playingType;
    std::string companionImage = "tbar_mse_ipad";
    std::shared_ptr<SharedDetailInfoController> panel;
    std::shared_ptr<SharedContentPlayer> player;
    std::shared_ptr<MSEGenericDevice> companion;

    std::shared_ptr<SharedContentPlayer> getSharedContentPlayer() override { return playbackOn ? player : nullptr; }
    std::shared_ptr<SharedDetailInfoController> getSharedDetailInfoController() override { return panel; }
    bool featurePlaybackIsOn() override { return playbackOn; }
    bool featureRemoteIsOn() override { return remoteOn; }
    bool featureMSEIsOn() override { return mseOn; }
    bool getInFullScreenModeState() override { return fullScreen; }
    void setInFullScreenModeState(bool on) override
    {
        // With playback off, full screen can be entered but not left; the refused request posts
        // nothing.
        if (!on && !playbackOn) return;
        // Stored before posting, because observers read the new state back through
        // getInFullScreenModeState. The post happens even when the value is unchanged.
        fullScreen = on;
        platform::NotificationCenter::defaultCenter().post(std::string(kChangeFullScreenModeNotification));
    }
    std::string getCurrentlyPlayingContentType() override { return playingType; }
    std::shared_ptr<ui::Button> parentalControllButton() override
    {
        auto button = std::make_shared<ui::Button>();
        button->setImage(screens::screenImage("Icon_Locked"), ui::ControlStateNormal);
        button->setImage(screens::screenImage("Icon_Unlocked"), ui::ControlStateSelected);
        return button;
    }
    std::shared_ptr<MSEGenericDevice> getCompanionMSEDevice() override { return companion; }
    std::string getCompanionMSEDeviceImageName() override { return companionImage; }
};

}  // namespace qvtest
