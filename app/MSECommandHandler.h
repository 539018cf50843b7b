#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/NotificationCenter.h"
#include "ui/AlertViewDelegate.h"

class AppDelegate;
class DetailEntryInfo;
class MSEGenericCommand;
class QVDetailEntryInfoBrowser;

namespace platform {
class Error;
}
namespace ui {
class AlertView;
}

// Carries out the commands of paired screens for the application: a push (play this item here)
// is resolved through the push collector and answered with a play status, a pull (tell me what
// you play) is answered by pushing the playing item back, a notification (the outcome of an
// earlier push) is shown to the user. It also warns when the selected companion device
// disappears. The application delegate owns it and forwards its own operations of these names.
//
// Main thread, except the push collector's reports, which arrive on worker threads: the handler
// converts the delivered item there (the conversion reads the collector's entry) and hops to the
// main thread without waiting before it answers a device or touches any state. The pending push
// itself is kept by the playback hub, whose channel resolution answers a pushed channel.
//
// Of the commands the transports announce only pushes, pulls and notifications are handled, and
// only while the multiscreen feature is on; pushes and pulls also need playback on and a login.
// At most one alert of each kind is up: a new notification while its alert shows changes that
// alert's message, so a screen cannot pile alerts up.
class MSECommandHandler : public ui::AlertViewDelegate, public std::enable_shared_from_this<MSECommandHandler> {
public:
    static constexpr const char* kPushCollectorTitle = "MSEContent";

    // The handler reads the application's services through `app` at each call.
    static std::shared_ptr<MSECommandHandler> mseCommandHandler(std::weak_ptr<AppDelegate> app);

    // Observer of "mseConnectorCommandArrivedNotification" (the command under
    // "mseConnectorCommandKey"), posted on the main thread by both transports.
    void mseConnectorCommandArrived(const platform::Notification& notification);
    // Any thread: from elsewhere it has the main thread run it later.
    void executeMSECommand(const std::shared_ptr<MSEGenericCommand>& command);
    // Observer of "CompanionDeviceDisappeared": the alert, while logged in.
    void companionMSEDeviceDisappeared();
    void showCompanionDeviceDisappearedAlertView();
    // A login began (true) or ended (false); pushes are taken only while logged in.
    void loginChanged(bool loggedIn);

    // Reports of the push collector; any thread.
    void detailEntryBrowserEntryInfoIsUpdated(QVDetailEntryInfoBrowser& browser, std::shared_ptr<DetailEntryInfo> info);
    void detailEntryBrowserRequestPresentError(QVDetailEntryInfoBrowser& browser, const platform::Error& error);

    std::shared_ptr<ui::AlertView> mseNotificationAlertView() const { return mseNotificationAlertView_; }
    std::shared_ptr<ui::AlertView> companionDeviceDisappearedAlertView() const
    {
        return companionDeviceDisappearedAlertView_;
    }

    // AlertViewDelegate: the stored alert is forgotten when it is the one dismissed.
    void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;

private:
    explicit MSECommandHandler(std::weak_ptr<AppDelegate> app);
    void pushContent(const std::shared_ptr<MSEGenericCommand>& command);
    void pullContent(const std::shared_ptr<MSEGenericCommand>& command);
    void showNotification(const std::shared_ptr<MSEGenericCommand>& command);
    // Main thread: the pushed item, converted to its kind (nothing: a kind that cannot be
    // converted), fetched for the pushed get URI `pushedURI`.
    void resolvePushedItem(const std::shared_ptr<DetailEntryInfo>& item, const std::optional<std::string>& pushedURI);
    // Answers the pending push and points the collector at nothing.
    void answerPush(const std::string& status);
    void resetCollector();

    const std::weak_ptr<AppDelegate> app_;
    // Main thread only.
    std::shared_ptr<ui::AlertView> mseNotificationAlertView_;
    std::shared_ptr<ui::AlertView> companionDeviceDisappearedAlertView_;
};
