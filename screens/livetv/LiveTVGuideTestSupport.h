#pragma once

// Test support for the Live TV screen: an application that plays what it is asked to at once (it
// posts "kStartPlaybackNotification" as the playback hub does), with a parental lock that keeps
// one stored call, over the demo back office on loopback and, when asked, the demo remote
// scheduler.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "browsing/browsers/BrowserTestSupport.h"
#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "scheduler/RSManager.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/livetv/LiveTVController.h"
#include "screens/livetv/UIControlForEPGProgram.h"
#include "screens/livetv/UIControlForTVChannel.h"
#include "screens/livetv/UIViewForAllEPGProgramsForChannel.h"
#include "testing/FakeRemoteScheduler.h"
#include "testing/MainLoopPump.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"

namespace livetvtest {

// 2026-01-01 20:45 UTC, the first day of the demo guide (programmes of two hours from midnight).
constexpr double kGuideStart = 1767225600;
constexpr double kNow = kGuideStart + 20 * 3600 + 45 * 60;
constexpr double kTimelineStart = kGuideStart + 19 * 3600 + 30 * 60;  // the current half hour, less an hour

struct Play {
    std::shared_ptr<BrowserViewModel> content;
    std::shared_ptr<BrowserViewModel> parental;
    std::string source;
};

class GuideAppDelegate : public qvtest::ScreenAppDelegate {
public:
    static std::shared_ptr<GuideAppDelegate> make()
    {
        auto app = std::make_shared<GuideAppDelegate>();
        app->panel = SharedDetailInfoController::sharedDetailInfoController(app);
        app->player = SharedContentPlayer::sharedContentPlayerForiPad(
            {}, ui::Rect(0, 0, 1, 1), ui::ScriptedMoviePlayer::make());
        ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
        return app;
    }

    std::shared_ptr<QVContentEntryLogin> login;
    std::shared_ptr<RSManager> scheduler;
    std::vector<Play> plays;
    bool masterPass = false;
    bool unlocked = false;
    std::set<std::string> restrictedIds;  // content identifiers restricted while locked
    std::function<void()> stored;

    std::shared_ptr<QVContentEntryLogin> getLoginSessionEntry() override { return login; }
    std::shared_ptr<RSManager> getRemoteScheduleManager() override { return scheduler; }
    platform::Date epgInitDate() override { return { kTimelineStart }; }
    platform::Date currentDateInPlayerStream() override { return { platform::Clock::current().now() }; }
    bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>&) override { return true; }
    bool isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content) override
    {
        if (unlocked || !content || !content->accessInfo()) return false;
        return restrictedIds.count(content->accessInfo()->contentID().value_or("")) > 0;
    }
    bool isContentRestrictedForCurrentUser(
        const std::shared_ptr<BrowserViewModel>& content, const std::shared_ptr<BrowserViewModel>&) override
    {
        return isContentRestrictedForCurrentUser(content);
    }
    bool isMasterPassAvailable() override { return masterPass; }
    bool requestParentalyUnlockedDeviceWithInvocationOnSuccess(std::function<void()> invocation) override
    {
        if (stored) return false;
        stored = std::move(invocation);
        return true;
    }
    // The right PIN: the device unlocks and the stored call runs once.
    void unlock()
    {
        unlocked = true;
        auto call = std::move(stored);
        stored = nullptr;
        if (call) call();
    }
    void playContent(const std::shared_ptr<BrowserViewModel>& content, const std::shared_ptr<BrowserViewModel>&,
        const std::shared_ptr<BrowserViewModel>& parental, const std::string& source) override
    {
        plays.push_back({ content, parental, source });
        postStart(content, source);
    }
    static void postStart(const std::shared_ptr<BrowserViewModel>& content, const std::string& source)
    {
        platform::Value::Dictionary info;
        if (content)
            info[std::string(kStartPlaybackNotification_PlayableConntent)]
                = platform::Value(platform::ObjectRef(content));
        info[std::string(kStartPlaybackNotification_SourceName)] = platform::Value(source);
        platform::NotificationCenter::defaultCenter().post(
            std::string(kStartPlaybackNotification), nullptr, platform::Value(std::move(info)));
    }
};

// The rows of the grid that hold programme cells.
inline int rowsWithProgrammes(const LiveTVController& controller)
{
    int rows = 0;
    for (const auto& view : controller.guideOutlets().epgSV->subviews()) {
        auto* row = dynamic_cast<UIViewForAllEPGProgramsForChannel*>(view.get());
        if (!row) continue;
        for (const auto& sub : row->subviews())
            if (dynamic_cast<UIControlForEPGProgram*>(sub.get())) {
                ++rows;
                break;
            }
    }
    return rows;
}

inline std::vector<UIControlForEPGProgram*> programmeCells(const LiveTVController& controller, int channelIndex)
{
    std::vector<UIControlForEPGProgram*> cells;
    auto* row = findViewForAllEPGProgramsForChannelWithIndex(*controller.guideOutlets().epgSV, channelIndex);
    if (!row) return cells;
    for (const auto& sub : row->subviews())
        if (auto* cell = dynamic_cast<UIControlForEPGProgram*>(sub.get())) cells.push_back(cell);
    return cells;
}

// The guide against the demo back office at 20:45 on its first day, logged in.
class LiveTVGuideFixture : public browsertest::BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        app = GuideAppDelegate::make();
        app->login = login;
        prepare();
    }
    void TearDown() override
    {
        if (controller) controller->uninitializeController();
        controller.reset();
        qvtest::drainMainLoop();
        if (app && app->scheduler) {
            app->scheduler->stop();
            qvtest::runMainLoopUntil([&] { return app->scheduler->backgroundStepsInFlight() == 0; }, 30);
            qvtest::drainMainLoop();
            platform::RunLoop::main().cancelPerforms(app->scheduler.get());
        }
        BrowserFixture::TearDown();
    }
    // Before the controller is made (the remote scheduler, the restrictions).
    virtual void prepare() { }

    std::shared_ptr<AccessInfo> liveRoot() const { return browsertest::accessInfoOf(office->catalogue().liveRoot()); }

    // Makes the controller, shows it as the tab does and waits until every visible row has its
    // programmes.
    void open()
    {
        controller = LiveTVController::liveTVController(manager, liveRoot());
        controller->viewDidLoad();
        window = std::make_shared<ui::Window>(ScreenControllerLayout::view);
        window->addSubview(controller->view());
        window->makeKeyAndVisible();
        controller->viewDidAppear(false);
        ASSERT_TRUE(waitForGuide());
    }
    bool waitForGuide(int rows = 0)
    {
        return qvtest::runMainLoopUntil([&] {
            const auto& lineup = controller->channelLineupBrowserInfo();
            if (!lineup || lineup->currentObjectsIntoContainer() == 0) return false;
            const auto visible = controller->geometry().visibleChannelsRange();
            const int want = rows ? rows : std::min(visible.length, 12 - visible.location);
            return rowsWithProgrammes(*controller) >= want && controller->epgForChannelsToRefresh().empty();
        });
    }
    // Logs the demo remote scheduler in (its recorders and the demo channels 1 to 12).
    void startScheduler()
    {
        recorder.setAccount("anna", "s3cret-pass");
        recorder.setRecorders(nlohmann::json::parse(
            R"([{"name":"Living room","state":"RUNNING","rsDeviceIp":"10.0.0.5","rsDevicePort":"8080","hasDVRCapability":true,"isPVREnabled":true}])"));
        nlohmann::json channels = nlohmann::json::array();
        for (int n = 1; n <= 12; ++n)
            channels.push_back({ { "callSign", "QV" + std::to_string(n) }, { "name", "C" }, { "channelId", n },
                { "isDVREnabled", true } });
        recorder.setChannels(channels);
        app->scheduler = RSManager::rsManager();
        updates = 0;
        rsToken = platform::NotificationCenter::defaultCenter().addObserver(
            RSManager::kContentIsUpdatedNotification, nullptr, [this](const platform::Notification&) { ++updates; });
        app->scheduler->loginRSUser("anna", "s3cret-pass", recorder.baseURL());
        ASSERT_TRUE(settle([&] { return updates > 0; }));
    }
    // Waits for the scheduler's background steps, moving the clock on a second at a time while it
    // waits on its own pauses (at most a minute).
    bool settle(const std::function<bool()>& done)
    {
        for (int second = 0; second < 60; ++second) {
            if (qvtest::runMainLoopUntil(done, 2)) return true;
            qvtest::advanceMainLoop(clock.clock(), 1);
        }
        return done();
    }
    // A single recording of the demo programme that starts at `start` on channel number `channel`.
    void recordProgramme(int channel, double start, double minutes)
    {
        char text[32];
        const time_t t = time_t(start);
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
        recorder.addRecordTask(nlohmann::json { { "id", "T" + std::to_string(channel) }, { "recordScheduleID", "S1" },
            { "deviceId", "10.0.0.5:8080" }, { "taskChannelId", channel }, { "taskStartDateTime", text },
            { "taskDuration", minutes * 60000 }, { "title", "Recorded" }, { "state", "IDLE.READY" },
            { "additionalStatusInfo", "SINGLE_PROGRAM" } });
    }
    void refreshScheduler()
    {
        const int before = updates;
        app->scheduler->refreshScheduledRecordings();
        ASSERT_TRUE(settle([&] { return updates > before; }));
    }

    platform::ScopedManualClock clock { kNow };
    std::shared_ptr<GuideAppDelegate> app;
    std::shared_ptr<LiveTVController> controller;
    std::shared_ptr<ui::Window> window;
    qvtest::FakeRemoteScheduler recorder;
    platform::ObserverToken rsToken;
    int updates = 0;
};

}  // namespace livetvtest
