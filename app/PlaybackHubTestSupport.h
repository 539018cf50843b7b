/*
 * Boots the real application inside a googletest fixture, against a back office on loopback, and
 * gives tests recorders for what playback and a paired screen produce. SetUp fills the shared
 * `services`, passes them through configure() and launches the app; tests then usually log in,
 * unlock the parental lock or select a companion before they act. Work that finishes
 * asynchronously is awaited by pumping the main loop. Several settings live in process-wide
 * singletons and static setters, so TearDown has to put them back before the next test runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LoginCatcherTestSupport.h"
#include "app/ParentalLock.h"
#include "app/PlaybackHub.h"
#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/composites/TVChannelWithEPGProgramInAir.h"
#include "browsing/login/LoginBrowser.h"
#include "browsing/login/LoginBrowserDelegate.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/analytics/QVAnalyticsManager.h"
#include "client/net/QVURLConnection.h"
#include "client/reports/DeviceReportManager.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEGenericCommand.h"
#include "multiscreen/MSEGenericDevice.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Keychain.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "shell/SharedContentPlayer.h"
#include "shell/SharedContentPlayerTestSupport.h"
#include "shell/UserSettingsManager.h"
#include "testing/FakeBackOffice.h"
#include "testing/MainLoopPump.h"
#include "testing/TempFolder.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ScriptedMoviePlayer.h"
#include "ui/TextField.h"

namespace qvtest {

// loginThroughBackOffice() writes this into the login info and unlock() types it into the prompt,
// so the two agree whatever password the back office sent.
inline constexpr const char* kMasterPassword = "m4ster-pass";

// The start and abort notifications as the player receives them.
struct PlaybackLog {
    struct Post {
        std::shared_ptr<BrowserViewModel> content;
        std::string source;
        std::string message;
    };
    // The observers capture `this`, so a log has to stay at its address for as long as it is
    // registered. Create it before the action under test, since posts made earlier are not
    // recorded.
    PlaybackLog()
    {
        auto& center = platform::NotificationCenter::defaultCenter();
        starts_ = center.addObserver(
            std::string(kStartPlaybackNotification), nullptr, [this](const platform::Notification& n) {
                starts.push_back(read(n, kStartPlaybackNotification_PlayableConntent,
                    kStartPlaybackNotification_SourceName, std::string_view()));
            });
        aborts_ = center.addObserver(
            std::string(kAbortPlaybackNotification), nullptr, [this](const platform::Notification& n) {
                aborts.push_back(read(n, kAbortPlaybackNotification_PlayableConntent,
                    kAbortPlaybackNotification_SourceName, kAbortPlaybackNotification_Msg));
            });
        parental_ = center.addObserver(AppDelegate::kParentalStatusChangedNotification, nullptr,
            [this](const platform::Notification&) { ++parentalPosts; });
    }
    // A missing key, or a value of another kind, leaves the matching field empty instead of
    // failing. Start notifications pass an empty `message` key, so the lookup is skipped and
    // Post::message stays empty for them.
    static Post read(
        const platform::Notification& n, std::string_view content, std::string_view source, std::string_view message)
    {
        Post post;
        if (auto* ref = n.userInfo[std::string(content)].object()) post.content = ref->get<BrowserViewModel>();
        if (auto* text = n.userInfo[std::string(source)].string()) post.source = *text;
        if (!message.empty())
            if (auto* text = n.userInfo[std::string(message)].string()) post.message = *text;
        return post;
    }
    // Answers an empty string when there is no such start, no content, no access info or no
    // content ID, so a comparison with an expected ID fails as an ordinary test failure instead of
    // crashing.
    std::string startedContentID(size_t index) const
    {
        if (index >= starts.size() || !starts[index].content || !starts[index].content->accessInfo()) return "";
        return starts[index].content->accessInfo()->contentID().value_or("");
    }
    std::vector<Post> starts;
    std::vector<Post> aborts;
    int parentalPosts = 0;

private:
    platform::ObserverToken starts_;
    platform::ObserverToken aborts_;
    platform::ObserverToken parental_;
};

// A paired screen that records what it is sent, and whether each answer was given on the main
// thread (an answer from elsewhere is recorded under the lock, so the test sees it).
class RecordingDevice : public MSEGenericDevice {
public:
    std::string deviceName() const override { return "Living room"; }
    int32_t deviceType() const override { return type; }
    std::string deviceTypeAsString() const override { return "STB"; }
    int32_t priority() const override { return kMSEV2DevicePriority; }
    bool deviceSupportsSoftRemoteControll() const override { return true; }
    void pushContentWithURI(const std::string& uri, double position) override { pushes.push_back({ uri, position }); }
    void popContent() override { }
    void replayToMSECommand(const MSEGenericCommand&, const std::string& status) override
    {
        std::lock_guard guard(lock);
        replies.push_back(status);
        // Sticky: one answer from another thread turns this false, and later answers on the main
        // thread cannot turn it back.
        answeredOnMainThread = answeredOnMainThread && platform::isMainThread();
    }
    void keyPressed(int32_t) override { }
    // Public and not const, so a test can make the same device report another type through
    // deviceType().
    int32_t type = kMSEDeviceTypeSTB;
    std::vector<std::pair<std::string, double>> pushes;
    std::mutex lock;
    std::vector<std::string> replies;  // guarded by lock
    bool answeredOnMainThread = true;  // guarded by lock
};

// A push-content command with fixed reply fields. The position stays the text it was given, so a
// test can also hand over something that is no number. setCmdType() is ignored: the command
// remains a push whatever it is told.
class PushCommand : public MSEGenericCommand {
public:
    PushCommand(std::shared_ptr<MSEGenericDevice> device, std::string uri, std::string position)
        : device_(std::move(device))
        , uri_(std::move(uri))
        , position_(std::move(position))
    {
    }
    std::optional<std::string> getUri() const override { return uri_; }
    std::optional<std::string> getPosition() const override { return position_; }
    std::optional<std::string> getCmdRandomNumber() const override { return "42"; }
    std::string getPlayStatus() const override { return "-1"; }
    std::shared_ptr<MSEGenericDevice> device() const override { return device_; }
    void setDevice(std::shared_ptr<MSEGenericDevice> device) override { device_ = std::move(device); }
    int32_t cmdType() const override { return kMSECommandTypePushContent; }
    void setCmdType(int32_t) override { }

private:
    std::shared_ptr<MSEGenericDevice> device_;
    std::string uri_;
    std::string position_;
};

// Fills in just the content ID and the get URI; the other three arguments are left absent.
inline std::shared_ptr<AccessInfo> accessInfo(const std::string& contentID, const std::string& getURI)
{
    return AccessInfo::accessInfoWithContentID(contentID, std::nullopt, getURI, std::nullopt, std::nullopt);
}

// The application against the fake back office on loopback, on the manual clock, with a scripted
// movie player, logged in with a known master password. A derived fixture adjusts the services in
// configure() before the application is launched.
class PlaybackHubTest : public testing::Test {
protected:
    virtual void configure(AppDelegate::Services&) { }

    void SetUp() override
    {
        office = FakeBackOffice::start(FakeBackOfficeOptions {});
        // The trust comes from the running office, so the office has to be started first, and the
        // trust has to be in place before the app opens its first connection.
        QVURLConnection::setServerTrust(office->serverTrust());
        QVNetworkTaskCreator::setDeviceValuesSource([] {
            return QVNetworkTaskCreator::DeviceBodyValues { "127.0.0.1", "0A0B04050E0E",
                "00000000000000000000000000000000", "Test tablet", "tablet", "Apple", "Linux", "iPad", "6.1" };
        });
        // Keychain entries outlive a test, so an account stored by an earlier one is removed
        // before launch; otherwise the app could start with credentials this test never gave it.
        for (const char* account : { "accountID", "password", "rsPassword" })
            ASSERT_TRUE(platform::Keychain::remove("customerInfo", account));
        // The custom settings (the last played asset of the account among them) start empty.
        if (auto documents = platform::Files::documentsDirectory(); documents.ok())
            std::filesystem::remove(*documents / "customSettings.plist");
        defaults = std::make_unique<platform::UserDefaults>(folder / "defaults.plist");
        UserSettingsManager::Environment environment;
        // A raw pointer: `defaults` keeps ownership and must stay alive while the shared manager
        // uses it. TearDown resets the manager while `defaults` still exists, as members are
        // destroyed after TearDown returns.
        environment.userDefaults = defaults.get();
        environment.serverAddress = office->serverURL();
        environment.serverPort = std::to_string(office->port());
        UserSettingsManager::resetSharedManagerForTesting(environment);
        analytics = QVAnalyticsManager::analyticsManager();
        analytics->setEventLogger(QVAnalyticsEventLogger::analyticsEventLogger());
        services.configuration.backOfficeNamespaceURI = office->options().namespaceURI;
        services.contentManagerThreads = 2;
        services.moviePlayer = ui::ScriptedMoviePlayer::make();
        services.deviceReport = DeviceReportManager::deviceReportManagerWithFilePath(folder / "DeviceReports.plist");
        services.analytics = analytics;
        services.logEvent = [](const platform::Value::Dictionary&) {};
        services.mseOptions.bindAddress = "127.0.0.1";
        services.configuration.mseListenerPort = 0;
        // Runs after the defaults above are set and before the app is built from them, so an
        // override can replace any of these values. A change to `services` made after SetUp comes
        // too late for the launch.
        configure(services);
        app = AppDelegate::appDelegate(services);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        // The request manager is reached through the app, so records left by earlier runs can be
        // cleared no sooner than here, after launch and before the app becomes active.
        app->getQVContentManager()->restRequestsManager()->cleanupAllDBRecords();
        app->applicationDidBecomeActive();
    }

    void TearDown() override
    {
        // The device list is a singleton that outlasts the fixture. The companion role is cleared
        // before the device is removed, so the list does not keep a companion it no longer
        // contains.
        MSEDeviceList::singleton()->clearCompanionDevice();
        if (device) MSEDeviceList::singleton()->removeDevice(device);
        app->pauseTheApplication();
        app.reset();
        // Runs what was queued on the main loop while the app was going away. The loop below then
        // closes alerts one at a time, as another may become visible after each, and the second
        // drain runs what those dismissals queued. The office is released after that, so it is
        // still there for late work.
        qvtest::drainMainLoop();
        while (auto alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        qvtest::drainMainLoop();
        office.reset();
        UserSettingsManager::resetSharedManagerForTesting();
        QVNetworkTaskCreator::setDeviceValuesSource({});
        QVXMLReader::setBackOfficeNamespaceURI("");
        QVURLConnection::setServerTrust(QVURLConnection::defaultServerTrust());
    }

    // getLoginInfo() answers null because the result arrives later through the catcher, while the
    // main loop is pumped. The info can still be null after a failed login or a timeout, so the
    // password is set just when there is one, and callers must check the result.
    std::shared_ptr<LoginEntryInfo> loginThroughBackOffice()
    {
        auto browser = LoginBrowser::loginBrowser(app->getQVContentManager());
        browser->setThemeManager(app->getQVThemeManager());
        auto catcher = std::make_shared<LoginCatcher>();
        browser->initializeLoginBrowser(
            catcher, office->serverURL(), std::to_string(office->port()), "subscriber", "secret", "uuid-1", "1.0");
        EXPECT_EQ(browser->getLoginInfo(), nullptr) << "starts the login";
        EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return catcher->done(); }));
        browser->uninitializeLoginBrowser();
        auto info = catcher->info();
        if (info) info->setPrimaryAccountPass(std::string(kMasterPassword));
        return info;
    }

    // Pass an info obtained from loginThroughBackOffice() and altered to log in with those
    // changes; with none, a fresh login is made. The feature set is updated before the login info
    // is handed over. Answers null, with the app untouched, when the login gave nothing.
    std::shared_ptr<LoginEntryInfo> completeLogin(std::shared_ptr<LoginEntryInfo> info = nullptr)
    {
        if (!info) info = loginThroughBackOffice();
        if (!info) return nullptr;
        app->updateFeatureSet(info);
        app->setLoginInfo(info);
        return info;
    }

    void selectCompanion()
    {
        device = std::make_shared<RecordingDevice>();
        MSEDeviceList::singleton()->addDevice(device);
        ASSERT_TRUE(MSEDeviceList::singleton()->setAsCompanionDevice(device));
    }

    // Types into the visible master-password prompt and taps the button.
    void answerPrompt(const std::string& text, int button)
    {
        auto prompt = app->parentalLock()->askForMasterPassAlertView();
        ASSERT_NE(prompt, nullptr);
        ASSERT_EQ(ui::AlertView::visibleAlert(), prompt);
        ASSERT_NE(prompt->textFieldAtIndex(0), nullptr);
        EXPECT_TRUE(prompt->textFieldAtIndex(0)->isSecureTextEntry());
        prompt->textFieldAtIndex(0)->setText(text);
        prompt->dismissWithClickedButtonIndex(button, false);
        // `prompt` is a shared pointer held here, so the field can still be read after the alert
        // has been dismissed.
        EXPECT_EQ(prompt->textFieldAtIndex(0)->text(), "") << "the typed text is not kept";
    }

    void unlock()
    {
        app->parentalButtonPressed();
        // A fatal assertion inside answerPrompt() returns from that function alone, so the check
        // below still runs and reports whether the lock was opened.
        answerPrompt(kMasterPassword, 0);
        ASSERT_FALSE(app->parentalyLocked());
    }

    // The line-up entry of the channel with the index, once the line-up has arrived.
    std::shared_ptr<ContentContainerBrowserEntryInfo> lineupEntry(int index)
    {
        auto lineup = app->tvChannelLineUpBrowser();
        EXPECT_TRUE(qvtest::runMainLoopUntil([&] {
            auto info = lineup->getContentContainerInfo();
            // Indexes start at zero, so index 2 needs at least three objects. The info may be null
            // until the line-up arrives, which counts as not ready.
            return info && info->currentObjectsIntoContainer() > index;
        }));
        return lineup->getContentContainerEntryAtIndex(index);
    }

    // The channel's reply element; without its stream address when `hls` is false.
    std::string channelElement(const qvtest::FakeItem& item, bool hls) const
    {
        std::string fields = item.fieldsXml;
        if (!hls) {
            const size_t from = fields.find("<hlsUrl>");
            const size_t to = fields.find("</hlsUrl>");
            // The 9 is the length of the closing tag, so the whole element goes: with `from` 10
            // and `to` 40, 39 characters are erased, offsets 10 to 48. `fields` is a copy, so the
            // catalogue's item keeps its address.
            if (from != std::string::npos) fields.erase(from, to + 9 - from);
        }
        return "<content><contentId>" + item.contentId + "</contentId><parentId>" + item.parentId + "</parentId><title>"
            + qvtest::xmlEscaped(item.title) + "</title><contentType>" + item.contentType + "</contentType><uri>"
            + item.getURI + "</uri><children>" + item.browseURI + "</children>" + fields + "</content>";
    }
    // Expects text that begins with the root's opening tag and puts the namespace right after the
    // root's name. For a root named content, nameEnd is 8, so substr(1, 7) gives the name and the
    // rest follows unchanged, attributes included. As a default namespace it also covers the
    // unprefixed children.
    std::string document(const std::string& rootAndRest) const
    {
        const size_t nameEnd = rootAndRest.find_first_of(" >");
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + rootAndRest.substr(1, nameEnd - 1) + " xmlns=\""
            + office->options().namespaceURI + "\"" + rootAndRest.substr(nameEnd);
    }
    // A channel whose programme on air now is (or is not) parentally restricted.
    int channelWithProgrammeRestricted(bool restricted) const
    {
        for (const auto& channel : office->catalogue().channels()) {
            auto programme = office->catalogue().programme(channel.index, 0);
            if ((programme.fieldsXml.find("<restricted>true</restricted>") != std::string::npos) == restricted)
                return channel.index;
        }
        return -1;
    }

    // Members are destroyed in reverse order: the clock is declared first and so outlives the
    // rest, and the folder outlives `defaults`, whose file lies in it.
    platform::ScopedManualClock clock;
    qvtest::TempFolder folder { "hub" };
    std::unique_ptr<FakeBackOffice> office;
    std::unique_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<QVAnalyticsManager> analytics;
    AppDelegate::Services services;
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<RecordingDevice> device;
};

}  // namespace qvtest
