/*
 * Follows recordings from a fake remote scheduler through the manager's stores and the conversion
 * to a detail entry, up to the detail screen in a window. The fixture fills the fake before it
 * logs in and loads; a test then picks a recording by its id, converts it and shows it. The app
 * and presenter doubles decide what may be played and record what was played or closed. Flags on
 * the app are set before the detail is shown, or are followed by a notification that makes it look
 * again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/DVRAssetDetailEntryInfo.h"
#include "scheduler/RSManagerTestSupport.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/recordings/DVRAssetDetailEntryInfoWithRSRecordTask.h"
#include "screens/recordings/DVRAssetDetailViewController.h"
#include "shell/FakeAppDelegateTestSupport.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextView.h"
#include "ui/Window.h"
#include "ui/qt/QtShutdownLeaks.h"  // once per program

using nlohmann::json;

namespace {

const char* const kBox = "10.0.0.5:8080";

// The recordings differ only in id and URL, so a difference in the play button comes from the URL.
json recorded(const std::string& id, const std::string& url)
{
    return json { { "id", id }, { "deviceID", kBox }, { "scheduledChannelId", { { "id", 101 } } },
        { "startTime", "2025-12-30T20:00:00Z" }, { "recordedDuration", 5400000 }, { "title", "Harbour Lights" },
        { "writeStatus", "DONE_FULL" }, { "resource", { { "url", url } } }, { "rating", "TV-14" },
        { "director", "Ann Director" }, { "actor", "Bo Actor, Cy Actor" }, { "genre", "Drama" } };
}

// The application as far as the detail uses it: the playback feature, the play rule for
// recordings (no while a companion device is selected or the recording is restricted) and the
// plays it was asked for.
class DetailApp : public qvtest::FakeAppDelegate {
public:
    DetailApp()
    {
        // Reads the flag at the time of asking, so a test can lock and unlock while a detail is
        // open. The asset is ignored: the lock holds for all of them.
        restricted = [this](const auto&) { return locked; };
    }
    bool featurePlaybackIsOn() override { return playback; }
    bool canEnablePlayButtonForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>& asset) override
    {
        // The path is optional, hence the check before it is read. With the flags at their
        // defaults rec-1 passes, while task-1 fails for want of a path.
        return asset && !companion && !locked && asset->pathToPlayableResource()
            && !asset->pathToPlayableResource()->empty();
    }
    void playContentForDVRAsset(const std::shared_ptr<DVRAssetDetailEntryInfo>& asset) override
    {
        plays.push_back(asset);
    }
    bool playback = true;
    bool companion = false;
    bool locked = false;
    std::vector<std::shared_ptr<DVRAssetDetailEntryInfo>> plays;
};

// Notes each request to close and shuts a detail down, as closing its popover would. The raw
// pointers serve for comparison only, since they do not keep a controller alive.
class Presenter : public PresentingControllerProtocol {
public:
    void requestDissmisOfViewController(ui::ViewController& controller) override
    {
        dismissed.push_back(&controller);
        if (auto* detail = dynamic_cast<DVRAssetDetailViewController*>(&controller)) detail->uninitializeController();
    }
    std::vector<ui::ViewController*> dismissed;
};

class DVRAssetDetail : public RSManagerFixture {
protected:
    void SetUp() override
    {
        // The application gets only a weak pointer; the fixture's app member is what keeps the
        // delegate alive.
        ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
        // One URL that can be played and three that cannot: the wrong file type, then a playlist
        // from a local file and one over ftp.
        fake.addRecordedAsset(recorded("rec-1", "http://127.0.0.1:9/rec/harbour.m3u8"));
        fake.addRecordedAsset(recorded("rec-mp4", "http://127.0.0.1:9/rec/harbour.mp4"));
        fake.addRecordedAsset(recorded("rec-file", "file:///var/rec/harbour.M3U8"));
        fake.addRecordedAsset(recorded("rec-ftp", "ftp://127.0.0.1/rec/harbour.m3u8"));
        fake.addRecordTask(json { { "id", "task-1" }, { "recordScheduleID", "S1" }, { "deviceId", kBox },
            { "taskChannelId", 101 }, { "taskStartDateTime", "2026-01-01T20:00:00Z" }, { "taskDuration", 3600000 },
            { "title", "Evening News" }, { "state", "IDLE.READY" }, { "additionalStatusInfo", "SINGLE_PROGRAM" } });
        // Comes last: what is to be found in the manager's stores has to be in the fake before
        // they are loaded.
        loginAndLoad();
    }

    void TearDown() override { ui::Application::shared().setDelegate({}); }

    // Searches the recorded assets before the tasks, across all channels. Null when the id is in
    // neither store, so a caller that dereferences the result at once relies on the ids added in
    // SetUp.
    std::shared_ptr<RSRecordTask> stored(const std::string& id) const
    {
        for (auto* store : { &manager->listOfRecordAssets(), &manager->listOfRecordTasks() })
            for (auto& [channel, list] : *store)
                for (auto& t : list)
                    if (t->taskId == id) return t;
        return nullptr;
    }

    // Sets the detail up before its view goes into the window. The view is added as a plain
    // subview with nothing presenting the controller, so viewDidAppear is called by hand.
    std::shared_ptr<DVRAssetDetailViewController> show(std::shared_ptr<DVRAssetDetailEntryInfo> entry)
    {
        auto detail = DVRAssetDetailViewController::dvrAssetDetailViewController();
        detail->setupWithDVRAsset(std::move(entry), app, presenter);
        window->addSubview(detail->view());
        detail->viewDidAppear(false);
        return detail;
    }

    std::shared_ptr<DetailApp> app = std::make_shared<DetailApp>();
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
};

// One row of the play button table: what is shown and under which conditions, then the expected
// state and title of the button. The name serves only to describe a failure.
struct PlayCase {
    const char* name;
    const char* id;
    double position;
    bool playback;
    bool companion;
    bool enabled;
    const char* title;
};

class DVRAssetDetailPlayButton : public DVRAssetDetail, public testing::WithParamInterface<PlayCase> { };

}  // namespace

TEST_F(DVRAssetDetail, TheEntryOfARecordingAndWhatItHandsToPlay)
{
    auto recording = stored("rec-1");
    ASSERT_TRUE(recording);
    auto entry = dvrAssetDetailEntryInfoWithRSRecordTask(*recording);
    auto info = entry->accessInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->contentID(), "rec-1");
    EXPECT_EQ(info->getURI(), "10.0.0.5:8080/rec-1") << "recorder id, a slash, recording id";
    EXPECT_EQ(info->browseID(), "");
    EXPECT_EQ(info->browseURI(), "");
    EXPECT_FALSE(info->resourceID());
    EXPECT_EQ(entry->title(), "Harbour Lights");
    EXPECT_EQ(entry->contentType(), 2) << "recorded content";
    EXPECT_EQ(entry->objectId(), "rec-1");
    EXPECT_TRUE(entry->isHLSContent());
    EXPECT_EQ(entry->pathToPlayableResource(), "http://127.0.0.1:9/rec/harbour.m3u8");
    EXPECT_EQ(entry->playableResourceID(), "rec-1");
    EXPECT_EQ(entry->rating(), "TV-14");
    EXPECT_EQ(entry->ratingType(), "");
    EXPECT_EQ(entry->cast(), "Bo Actor, Cy Actor");
    EXPECT_EQ(entry->directedBy(), "Ann Director");
    EXPECT_FALSE(entry->restricted());
    EXPECT_FALSE(entry->isEncrypted());

    // A copy is its own: changing it leaves the entry as it was.
    auto copy = entry->copy();
    // The access info is held by pointer; a copy that shared it would change the entry's URI here
    // as well.
    copy->accessInfo()->setGetURI("elsewhere");
    copy->setTitle("Other");
    EXPECT_EQ(entry->accessInfo()->getURI(), "10.0.0.5:8080/rec-1");
    EXPECT_EQ(entry->title(), "Harbour Lights");
    // Compares with a separate object of the same content, so equality must go by the fields and
    // not by the address.
    EXPECT_TRUE(copy->accessInfo()->isEqualToAccessInfo(std::make_shared<AccessInfo>(*copy->accessInfo())));

    // A record task is no recorded asset: nothing to play.
    auto task = dvrAssetDetailEntryInfoWithRSRecordTask(*stored("task-1"));
    // The conversion still gives a task an access info, built from recorder and id; only what is
    // needed for playing is absent.
    EXPECT_FALSE(task->isHLSContent());
    EXPECT_FALSE(task->pathToPlayableResource());
    EXPECT_FALSE(task->playableResourceID());
    EXPECT_EQ(task->accessInfo()->getURI(), "10.0.0.5:8080/task-1");

    // Pressing watch hands the entry itself to the application, then closes the popover.
    window->makeKeyAndVisible();
    auto detail = show(entry);
    ASSERT_TRUE(detail->playButton()->isEnabled());
    // Taps at the button's centre in window coordinates, so the press takes the way of a real
    // touch and would fail if another view lay on top.
    window->tap(detail->playButton()->convertPointTo(detail->playButton()->bounds().center(), window.get()));
    ASSERT_EQ(app->plays.size(), 1u);
    // Compares pointers: the application must get this very entry, not a copy.
    EXPECT_EQ(app->plays[0], entry);
    ASSERT_EQ(presenter->dismissed.size(), 1u);
    EXPECT_EQ(presenter->dismissed[0], detail.get());
    EXPECT_EQ(detail->contentSizeForViewInPopover(), (ui::Size { 600, 370 }));
}

TEST_P(DVRAssetDetailPlayButton, IsEnabledOnlyForAPathThePlayerTakes)
{
    const auto& c = GetParam();
    auto recording = stored(c.id);
    ASSERT_TRUE(recording) << c.name;
    auto entry = dvrAssetDetailEntryInfoWithRSRecordTask(*recording);
    // Set before the detail is shown, because the button's title depends on it.
    entry->setPlaybackPosition(c.position);
    app->playback = c.playback;
    app->companion = c.companion;
    auto detail = show(entry);
    EXPECT_FALSE(detail->containerView()->isHidden()) << c.name;
    // A path that cannot be played disables the button but does not hide it.
    EXPECT_FALSE(detail->playButton()->isHidden()) << c.name;
    EXPECT_EQ(detail->playButton()->isEnabled(), c.enabled) << c.name;
    EXPECT_EQ(detail->playButton()->titleForState(ui::ControlStateNormal), c.title) << c.name;
}

// The last row differs from the second only in the companion device: a position of 125 gives
// "Resume" only while playing is allowed, otherwise the title stays "Watch now". Cases are named
// by their index because gtest does not allow the spaces of the descriptions in test names.
INSTANTIATE_TEST_SUITE_P(Table, DVRAssetDetailPlayButton,
    testing::Values(PlayCase { "a recorded HLS playlist over http", "rec-1", 0, true, false, true, "Watch now" },
        PlayCase { "watched part of it before", "rec-1", 125, true, false, true, "Resume" },
        PlayCase { "not a playlist: the model keeps no path", "rec-mp4", 0, true, false, false, "Watch now" },
        PlayCase { "a playlist in a local file is not for the player", "rec-file", 0, true, false, false, "Watch now" },
        PlayCase { "a playlist over ftp neither", "rec-ftp", 0, true, false, false, "Watch now" },
        PlayCase { "a record task has nothing recorded yet", "task-1", 0, true, false, false, "Watch now" },
        PlayCase { "playback switched off for the account", "rec-1", 0, false, false, false, "Watch now" },
        PlayCase { "a companion device is selected", "rec-1", 125, true, true, false, "Watch now" }),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(DVRAssetDetail, ARestrictedRecordingShowsTheLockUntilTheLockIsLifted)
{
    auto entry = dvrAssetDetailEntryInfoWithRSRecordTask(*stored("rec-1"));
    // Set before the detail is shown, so the lock is there from the first drawing.
    app->locked = true;
    auto detail = show(entry);
    EXPECT_EQ(detail->assetTitle()->text(), "Locked by parental control");
    EXPECT_FALSE(detail->playButton()->isEnabled());
    // The lock text belongs to the screen alone; written into the entry, it would remain there
    // after unlocking.
    EXPECT_EQ(entry->title(), "Harbour Lights") << "the stored entry keeps its title";
    EXPECT_EQ(detail->assetRaiting()->text(), "TV-14");
    EXPECT_EQ(detail->assetDescription()->text(), "Director: Ann Director\nCast: Bo Actor, Cy Actor");
    EXPECT_FALSE(detail->assetPosterView()->image().isNull());

    app->locked = false;
    // Changing the flag tells the detail nothing; the notification makes it ask again, and
    // draining the loop lets the refresh run before the checks.
    platform::NotificationCenter::defaultCenter().post(kParentalStatusForDeviceChangedNotification);
    qvtest::drainMainLoop();
    EXPECT_EQ(detail->assetTitle()->text(), "Harbour Lights");
    EXPECT_TRUE(detail->playButton()->isEnabled());

    // Once the popover is closed the detail no longer follows the lock.
    detail->uninitializeController();
    app->locked = true;
    platform::NotificationCenter::defaultCenter().post(kParentalStatusForDeviceChangedNotification);
    qvtest::drainMainLoop();
    // A detail still listening would show "Locked by parental control" again.
    EXPECT_EQ(detail->assetTitle()->text(), "Harbour Lights");
}

TEST_F(DVRAssetDetail, TextsForMissingCreditsTitleAndEntry)
{
    // Built without the scheduler, so that title, credits, rating and path are all left unset.
    DVRAssetDetailEntryInfo::Recording fields;
    fields.taskId = "x";
    fields.deviceId = kBox;
    fields.isFromAssetsList = true;
    auto bare = std::make_shared<DVRAssetDetailEntryInfo>(fields);
    auto detail = show(bare);
    EXPECT_EQ(detail->assetTitle()->text(), "Untitled");
    EXPECT_EQ(detail->assetRaiting()->text(), "");
    EXPECT_EQ(detail->assetDescription()->text(), "No information available");
    EXPECT_EQ(detail->assetDuration()->text(), "");
    EXPECT_EQ(detail->assetGenres()->text(), "");

    fields.directedBy = "Ann Director";
    // The tab becomes a space and the escape character 0x1b is dropped, which gives "Odd title".
    fields.title = "Odd\ttitle\x1b";
    detail->refreshUIWithDetailInfo(std::make_shared<DVRAssetDetailEntryInfo>(fields));
    EXPECT_EQ(detail->assetTitle()->text(), "Odd title") << "texts of the recorder are cleaned for the screen";
    // A director alone does not replace the no-information text; with a cast as well, as in rec-1,
    // that text is absent.
    EXPECT_EQ(detail->assetDescription()->text(), "Director: Ann Director\nNo information available");

    // From another thread the refresh waits for the main thread to have drawn it.
    std::atomic<bool> done { false };
    // done is set only after the refresh returns, so it shows that the call has finished and not
    // just begun.
    std::thread worker([&] {
        detail->refreshUIWithDetailInfo(nullptr);
        done = true;
    });
    // The main loop must run before the join: the worker waits for the main thread, and joining at
    // once would leave each waiting for the other.
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return done.load(); }, 10));
    worker.join();
    EXPECT_TRUE(detail->containerView()->isHidden()) << "no entry: nothing shown";
}
