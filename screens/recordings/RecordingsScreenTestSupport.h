#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scheduler/RSManagerTestSupport.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/recordings/ContentViewForRemoteScheduleRecordingsCell.h"
#include "screens/recordings/RecordingsListLogic.h"
#include "screens/recordings/RemoteSchedulerController.h"
#include "screens/recordings/RemoteSchedulerViewController.h"
#include "screens/recordings/UITableViewCellForRemoteScheduleRecordings.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"
#include "ui/Window.h"

namespace rectest {

// The application of the Recordings tab's tests: the screens' application with the test's
// remote-scheduler manager.
class RecordingsAppDelegate : public qvtest::ScreenAppDelegate {
public:
    static std::shared_ptr<RecordingsAppDelegate> make(std::shared_ptr<RSManager> manager)
    {
        auto app = std::make_shared<RecordingsAppDelegate>();
        app->scheduler = std::move(manager);
        app->panel = SharedDetailInfoController::sharedDetailInfoController(app);
        app->player = SharedContentPlayer::sharedContentPlayerForiPad(
            {}, ui::Rect(0, 0, 1, 1), ui::ScriptedMoviePlayer::make());
        ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
        return app;
    }

    std::shared_ptr<RSManager> getRemoteScheduleManager() override { return scheduler; }

    std::shared_ptr<RSManager> scheduler;
};

inline const char* const kBox = "10.0.0.5:8080";  // "Living room"
inline const char* const kNetwork = "Network DVR";

inline nlohmann::json task(const std::string& id, int channel, const char* device, const char* title, const char* start,
    const char* state = "IDLE.READY")
{
    return nlohmann::json { { "id", id }, { "recordScheduleID", "S" + id }, { "deviceId", device },
        { "taskChannelId", channel }, { "taskDuration", 1800000 }, { "title", title }, { "state", state },
        { "additionalStatusInfo", "SINGLE_PROGRAM" }, { "taskStartDateTime", start } };
}

inline nlohmann::json asset(const std::string& id, int channel, const char* device, const char* title,
    const char* start, const char* status = "DONE_FULL")
{
    return nlohmann::json { { "id", id }, { "deviceID", device }, { "scheduledChannelId", { { "id", channel } } },
        { "startTime", start }, { "recordedDuration", 1800000 }, { "title", title }, { "writeStatus", status },
        { "resource", { { "url", "http://127.0.0.1:9/rec/" + id + ".m3u8" } } } };
}

// The Recordings tab in a 1024 x 768 window over a manager logged in to the fake remote scheduler
// on loopback (now is 2026-01-01 00:00 UTC, the fixture's clock).
class RecordingsScreen : public RSManagerFixture {
protected:
    ~RecordingsScreen() override
    {
        while (auto alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        if (window) window->setRootViewController(nullptr);
        screen.reset();
        qvtest::drainMainLoop();
    }

    // Five groups: "Evening News" (three recordings: recorded, recording now, scheduled), "Cooking
    // Together" (two scheduled, on two recorders), and the single recordings "Formula 1: Grand Prix"
    // (recorded), "Quiz Night" (disabled) and "Deep Sea Documentary" (failed).
    void addTheRecordings()
    {
        fake.addRecordedAsset(asset("news1", 101, kBox, "Evening News", "2025-12-31T19:00:00Z"));
        fake.addRecordTask(
            task("news2", 101, kBox, "Evening News", "2025-12-31T23:45:00Z", "ACTIVE.RECORDING.FROMSTART.OK"));
        fake.addRecordTask(task("news3", 101, kBox, "Evening News", "2026-01-01T19:00:00Z"));
        fake.addRecordTask(task("cook1", 102, kBox, "Cooking Together", "2026-01-02T18:00:00Z"));
        fake.addRecordTask(task("cook2", 102, kNetwork, "Cooking Together", "2026-01-09T18:00:00Z"));
        fake.addRecordedAsset(asset("race", 102, kNetwork, "Formula 1: Grand Prix", "2025-12-28T13:00:00Z"));
        fake.addRecordTask(task("quiz", 101, kBox, "Quiz Night", "2026-01-01T02:00:00Z", "IDLE.ATRISK"));
        fake.addRecordedAsset(asset("deep", 102, kNetwork, "Deep Sea Documentary", "2025-12-29T21:00:00Z", "FAILED"));
    }

    // Logs in, makes the tab as the root tab bar does and shows it in the window.
    void showTheTab(bool playback = true)
    {
        loginAndLoad();
        app = RecordingsAppDelegate::make(manager);
        app->playbackOn = playback;
        screen = RemoteSchedulerViewController::remoteSchedulerViewController();
        controller = screen->remoteSchedulerController();
        controller->list()->setDateLocale("en_US", "UTC");
        tabs = std::make_shared<ui::TabBarController>();
        tabs->setViewControllers({ screen });
        window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        qvtest::advanceMainLoop(clock.clock(), 1);
        window->layoutIfNeeded();
    }

    void tap(const ui::View& view)
    {
        window->layoutIfNeeded();
        window->tap(view.convertRectTo(view.bounds(), window.get()).center());
        window->layoutIfNeeded();
    }

    using Cell = UITableViewCellForRemoteScheduleRecordings;

    // The rows on screen, top to bottom.
    std::vector<std::shared_ptr<Cell>> rows() const
    {
        window->layoutIfNeeded();
        std::vector<std::shared_ptr<Cell>> out;
        for (auto& cell : controller->recordingsTable()->visibleCells())
            if (auto row = std::dynamic_pointer_cast<Cell>(cell)) out.push_back(row);
        return out;
    }
    // Their titles, "|"-separated, a child row's title marked "-".
    std::string titles() const
    {
        std::string out;
        for (auto& row : rows()) {
            if (!out.empty()) out += "|";
            if (row->content().kind == RecordingsCellContent::Kind::Child) out += "-";
            out += row->outlets()->recordingTitle()->text();
        }
        return out;
    }
    // The first row on screen with this title (a group's header before its children).
    std::shared_ptr<Cell> row(const std::string& title) const
    {
        for (auto& r : rows())
            if (r->outlets()->recordingTitle()->text() == title) return r;
        return nullptr;
    }
    // Whether the table is shown to a person: not hidden, and a row is drawn.
    bool tableShown() const { return !controller->recordingsTable()->isHidden(); }

    bool operationDone()
    {
        return settle([&] { return !controller->list()->isActivityRunning(); }, 30);
    }

    std::shared_ptr<RecordingsAppDelegate> app;
    std::shared_ptr<RemoteSchedulerViewController> screen;
    std::shared_ptr<RemoteSchedulerController> controller;
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<ui::Window> window;
};

}  // namespace rectest
