/*
 * Assembles a working popover over fakes and lets a test move its time by hand. SetUp connects the
 * base fixture's content manager, a fake recorder service and two notification counters through an
 * application delegate. A test then stores record tasks, starts the scheduler, opens the popover
 * and waits with settle(), which advances the clock when nothing else is left to do. Tasks stored
 * before startScheduler() are there for its first refresh. TearDown silences the popover first and
 * the scheduler after it, so late work does not run into the next test.
 */
#pragma once

// Test support for the programme detail popover: an application with the content manager and
// login of the demo back office on loopback and a remote-scheduler manager logged in to the demo
// remote scheduler, on a manual clock at 20:45 on the guide's first day, and the popover of the
// 20:00-22:00 programme of channel number 2 opened in a window.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "browsing/browsers/BrowserTestSupport.h"
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "scheduler/RSManager.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/details/ProgramDetailedInfoViewController.h"
#include "testing/FakeRemoteScheduler.h"
#include "testing/MainLoopPump.h"
#include "ui/AlertView.h"
#include "ui/Window.h"

namespace programdetailtest {

constexpr double kGuideStart = 1767225600;
constexpr double kProgrammeStart = kGuideStart + 20 * 3600;  // slot 10: 20:00-22:00
// 20:45 lies inside the programme, whose end at 22:00 is still ahead; the popover disables
// recording an unmarked programme once its end has passed.
constexpr double kNow = kProgrammeStart + 45 * 60;
// Made of the rsDeviceIp and rsDevicePort of the first recorder in SetUp. storeTask() uses it as
// the deviceId, so the two have to change together.
constexpr const char* kLivingRoom = "10.0.0.5:8080";

// Stands in for the application: it hands out what the fixture has put into its public members and
// counts playback requests instead of playing.
class ProgramAppDelegate : public qvtest::ScreenAppDelegate {
public:
    static std::shared_ptr<ProgramAppDelegate> make()
    {
        auto app = std::make_shared<ProgramAppDelegate>();
        // Needs the finished shared_ptr, which is why the panel is made here and not in a
        // constructor.
        app->panel = SharedDetailInfoController::sharedDetailInfoController(app);
        // The application gets a weak reference, so the fixture's app member is what keeps this
        // object alive.
        ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
        return app;
    }
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<QVContentEntryLogin> login;
    // Null until startScheduler() runs, so a popover opened before that works without a scheduler.
    std::shared_ptr<RSManager> scheduler;
    // Content ids a test wants treated as restricted; they block playback and make the popover
    // mask its texts and poster.
    std::set<std::string> restrictedIds;
    int watched = 0;

    std::shared_ptr<QVContentManager> getQVContentManager() override { return manager; }
    std::shared_ptr<QVContentEntryLogin> getLoginSessionEntry() override { return login; }
    std::shared_ptr<RSManager> getRemoteScheduleManager() override { return scheduler; }
    bool canEnablePlayButtonTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>&,
        const std::shared_ptr<TVChannelContainerBrowserInfo>&,
        const std::shared_ptr<EPGProgramDetailEntryInfo>& epgInfo) override
    {
        // The channel plays no part: a loaded detail that is not restricted is enough to allow
        // playback.
        return epgInfo && !isContentRestrictedForCurrentUser(epgInfo);
    }
    void playTVChannelInfo(const std::shared_ptr<TVChannelLineupBrowserEntryInfo>&,
        const std::shared_ptr<TVChannelContainerBrowserInfo>&,
        const std::shared_ptr<EPGProgramDetailEntryInfo>&) override
    {
        ++watched;
    }
    bool isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content) override
    {
        // Null content, or content without access info, counts as unrestricted.
        return content && content->accessInfo()
            && restrictedIds.count(content->accessInfo()->contentID().value_or("")) > 0;
    }
};

// Counts the requests without closing anything, so a test can go on inspecting the popover
// afterwards.
class Presenter : public PresentingControllerProtocol {
public:
    int dismissals = 0;
    void requestDissmisOfViewController(ui::ViewController&) override { ++dismissals; }
};

// Public: the tables of cases reach into it.
class ProgramDetailFixture : public browsertest::BrowserFixture {
public:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        // Has to come before a popover is created, because the controller picks up the
        // application's delegate in its constructor.
        app = ProgramAppDelegate::make();
        app->manager = manager;
        app->login = login;
        recorder.setAccount("anna", "s3cret-pass");
        // One running and one stopped recorder: both appear as tiles, but the popover accepts only
        // a running one as the target of a recording.
        recorder.setRecorders(nlohmann::json::parse(R"([
            {"name":"Living room","state":"RUNNING","rsDeviceIp":"10.0.0.5","rsDevicePort":"8080",
             "hasDVRCapability":true,"isPVREnabled":true},
            {"name":"Attic","state":"STOPPED","rsDeviceIp":"10.0.0.6","rsDevicePort":"8080",
             "hasDVRCapability":true,"isPVREnabled":true}])"));
        // Channel ids 1 to 12 include number 2, which the popover and the stored tasks use by
        // default.
        nlohmann::json channels = nlohmann::json::array();
        for (int n = 1; n <= 12; ++n)
            channels.push_back({ { "callSign", "QV" + std::to_string(n) }, { "name", "C" + std::to_string(n) },
                { "channelId", n }, { "isDVREnabled", true } });
        recorder.setChannels(channels);
        // One observer registered with an empty name sorts out the two notifications itself. It
        // captures this, so the token must be dropped before the fixture goes away.
        token = platform::NotificationCenter::defaultCenter().addObserver(
            "", nullptr, [this](const platform::Notification& n) {
                if (n.name == RSManager::kContentIsUpdatedNotification) ++updates;
                if (n.name == RSManager::kTaskFinishedNotification) ++finished;
            });
    }
    void TearDown() override
    {
        // Disconnects the popover before anything else, so results that arrive during the rest of
        // the teardown no longer reach it.
        if (popover) popover->uninitializeController();
        popover.reset();
        window.reset();
        // Dismissing one alert can leave another visible, hence the loop; a leftover would show up
        // in the next test's alertMessage().
        while (auto alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        if (app->scheduler) {
            // Stop first, then wait for running steps, then drain what they queued, and cancel the
            // timed performs last. Cancelling earlier would miss performs that those steps still
            // add.
            app->scheduler->stop();
            qvtest::runMainLoopUntil([&] { return app->scheduler->backgroundStepsInFlight() == 0; }, 70);
            qvtest::drainMainLoop();
            platform::RunLoop::main().cancelPerforms(app->scheduler.get());
        }
        qvtest::drainMainLoop();
        token.reset();
        app.reset();
        BrowserFixture::TearDown();
    }

    // Logs the scheduler in and waits for its first refresh.
    void startScheduler(bool wholeHome = false)
    {
        recorder.setServiceFlags(true, true, wholeHome);
        app->scheduler = RSManager::rsManager();
        app->scheduler->loginRSUser("anna", "s3cret-pass", recorder.baseURL());
        // The counter runs from SetUp on, so this wait means the first refresh only when the
        // scheduler is started once per test. A failed assertion leaves this helper, not the
        // calling test.
        ASSERT_TRUE(settle([&] { return updates > 0; }));
    }
    // Waits for the scheduler's background steps and runs what is due; while `done` is not true,
    // moves the clock on to the next due perform (a second when none is due), at most a minute.
    bool settle(const std::function<bool()>& done)
    {
        auto& loop = platform::RunLoop::main();
        // A minute of the manual clock, not of real time.
        const double limit = clock->now() + 60;
        // Quiet means that no background step is running and no perform is due yet. A negative
        // fire date means that nothing is scheduled.
        auto quiet = [&] {
            const double next = loop.nextFireDate(platform::kDefaultRunLoopMode);
            return (!app->scheduler || app->scheduler->backgroundStepsInFlight() == 0)
                && !(next >= 0 && next <= clock->now());
        };
        while (true) {
            // Real waiting happens here, for work on other threads; the manual clock stands still
            // meanwhile.
            qvtest::runMainLoopUntil([&] { return done() || quiet(); }, 30);
            // Checked before the limit, so a condition that comes true in the very last step still
            // counts.
            if (done()) return true;
            if (clock->now() >= limit) return false;
            const double next = loop.nextFireDate(platform::kDefaultRunLoopMode);
            // The clock moves forward on every round, so the loop ends. At 100 with the next
            // perform at 105 it jumps to 105; with none scheduled it goes to 101; neither step
            // passes the limit.
            clock->set(std::min(limit, next > clock->now() ? next : clock->now() + 1));
        }
    }
    // A record task of the programme on channel number 2 on the living-room recorder.
    void storeTask(const std::string& id, bool series, bool disabled)
    {
        char text[32];
        const time_t t = time_t(kProgrammeStart);
        // gmtime keeps the text in UTC to match its trailing Z: 2026-01-01T20:00:00Z.
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
        // The duration is in milliseconds: 120 minutes times 60000 give the programme's two hours.
        nlohmann::json task { { "id", id }, { "recordScheduleID", "S-" + id }, { "deviceId", kLivingRoom },
            { "taskChannelId", 2 }, { "taskStartDateTime", text }, { "taskDuration", 120 * 60000 },
            { "title", "Recorded " + id }, { "state", disabled ? "IDLE.ATRISK" : "IDLE.READY" },
            { "additionalStatusInfo", series ? "SERIES_PROGRAM" : "SINGLE_PROGRAM" } };
        // Uses the id from the programme's own detail, so the stored series and the opened
        // programme belong together.
        if (series) task["seriesId"] = seriesId();
        recorder.addRecordTask(task);
    }
    std::string seriesId() const
    {
        // The channel index starts at 0, so 1 is channel number 2; slot 10 is the programme at
        // 20:00.
        auto item = office->catalogue().programme(1, 10);
        const auto at = item.fieldsXml.find("<seriesId>");
        // Skips the ten characters of the opening tag and stops before the closing one. The
        // programme must carry both tags.
        return item.fieldsXml.substr(at + 10, item.fieldsXml.find("</seriesId>") - at - 10);
    }

    // Opens the popover of the 20:00 programme of channel number 2 and waits for its detail.
    void open(const std::string& channelId = "2")
    {
        channel = std::make_shared<TVChannelLineupBrowserEntryInfo>();
        // Another id changes the channel whose recordings the popover looks up, while the
        // programme detail stays the same.
        channel->setChannelId(channelId);
        channel->setChannelType("TV");
        channel->setNetworkRecordable(true);
        presenter = std::make_shared<Presenter>();
        popover = ProgramDetailedInfoViewController::programDetailedInfoViewController();
        // Comes before view(), because loading the view already asks for the recorders that fit
        // this channel.
        popover->setupWithAccessInfo(
            browsertest::accessInfoOf(office->catalogue().programme(1, 10)), channel, nullptr, app, presenter);
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
        popover->view()->setFrame(ui::Rect(212, 200, 600, 370));
        window->addSubview(popover->view());
        window->makeKeyAndVisible();
        // Called by hand, since the view is put straight into a window and no presenting
        // controller announces it.
        popover->viewWillAppear(false);
        // Layout runs on each turn, and the wait ends when the detail has arrived and its content
        // is really shown.
        ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
            window->layoutIfNeeded();
            return popover->programDetailInfo() && !popover->detailsView()->isHidden();
        }));
    }
    // Waits until the popover's own task has been reported to it.
    bool waitForTask()
    {
        // The second condition also lets the steps that follow the task's end finish. Needs a
        // started scheduler.
        return settle([&] { return !popover->currentRSTask() && app->scheduler->backgroundStepsInFlight() == 0; });
    }
    std::string alertMessage() const
    {
        // Without an alert the answer is an empty text, so tests can compare it without a null
        // check.
        auto alert = ui::AlertView::visibleAlert();
        return alert ? alert->message() : std::string();
    }

    // Set while the fixture is constructed, so what SetUp creates already sees 20:45.
    platform::ScopedManualClock clock { kNow };
    std::shared_ptr<ProgramAppDelegate> app;
    qvtest::FakeRemoteScheduler recorder;
    std::shared_ptr<TVChannelLineupBrowserEntryInfo> channel;
    std::shared_ptr<Presenter> presenter;
    std::shared_ptr<ProgramDetailedInfoViewController> popover;
    std::shared_ptr<ui::Window> window;
    platform::ObserverToken token;
    int updates = 0;
    int finished = 0;
};

}  // namespace programdetailtest
