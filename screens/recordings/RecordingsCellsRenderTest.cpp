/*
 * Draws ten rows of the recordings list with the real cell class, stacked on one sheet, and checks
 * the resulting picture by its pixels. Helpers build recordings and groups around a fixed time;
 * the test sets up one cell per row, renders the sheet once and saves it as a PNG. It then
 * measures how much of each layout area is marked, which tells whether a button, text or icon was
 * drawn there. The position of a row in the list decides where it lies in the picture, so the
 * later checks depend on that order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/DateFormat.h"
#include "scheduler/RSRecordTask.h"
#include "scheduler/RSRecordTasksGroup.h"
#include "screens/recordings/ContentViewForRemoteScheduleRecordingsCell.h"
#include "screens/recordings/RecordingsGroup.h"
#include "screens/recordings/UITableViewCellForRemoteScheduleRecordings.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/qt/QtShutdownLeaks.h"  // once per program

namespace fs = std::filesystem;

namespace {

using Layout = ContentViewForRemoteScheduleRecordingsCellLayout;

const double kNow = 1798748100;  // 2026-12-31 20:15 UTC

// The title doubles as the task id, so recordings with the same title share an id here and differ
// as objects. The start is given in seconds and stored in both start fields, which therefore
// agree.
std::shared_ptr<RSRecordTask> recording(const char* title, const char* status, bool asset, int32_t type,
    const char* device, double start, const char* channel = "One")
{
    auto t = std::make_shared<RSRecordTask>();
    t->taskId = title;
    t->title = title;
    t->taskStatus = status;
    t->isFromAssetsList = asset;
    t->isValid = true;
    t->channelName = channel;
    t->deviceName = device;
    t->deviceType = type;
    t->startDate = platform::Date { start };
    t->startTimeInterval = start;
    return t;
}

// Needs at least one task, because the group's attributes are taken from the first. An empty title
// is left out of the attributes, which makes the header show its placeholder.
std::shared_ptr<RecordingsGroup> groupOf(std::vector<std::shared_ptr<RSRecordTask>> tasks, bool expanded)
{
    auto g = std::make_shared<RSRecordTasksGroup>();
    platform::Value::Dictionary attributes;
    if (!tasks.front()->title.empty()) attributes["title"] = tasks.front()->title;
    if (tasks.front()->channelName) attributes["channelName"] = *tasks.front()->channelName;
    g->groupAttributes = attributes;
    // Moved last: the lines above still read the first task, and the vector is empty or
    // unspecified afterwards.
    g->relatedRSRecordTasks = std::move(tasks);
    return RecordingsGroup::recordingsGroup(g, expanded, platform::Date { kNow });
}

// The share of the area's pixels that differ clearly from the pixel at its top-left corner.
double markedShare(const graphics::Image& image, const graphics::Rect& area)
{
    // The corner pixel stands for the background, so the measure works on any plain backdrop but
    // needs a corner that the drawing leaves free.
    const graphics::Color corner = image.colorAt(int(area.minX()), int(area.minY()));
    int marked = 0, all = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            const graphics::Color c = image.colorAt(x, y);
            // The differences of the three channels are added before comparing: 0.2 in each gives
            // 0.6 and counts, 0.05 in each gives 0.15 and does not. This keeps faint shading out
            // of the count.
            marked += std::abs(c.red - corner.red) + std::abs(c.green - corner.green) + std::abs(c.blue - corner.blue)
                > 0.3;
            ++all;
        }
    // An area without pixels gives 0 instead of a division by zero. For scale, a share above 0.05
    // in an area of 44 by 44 means at least 97 of its 1936 pixels.
    return all ? double(marked) / all : 0;
}

}  // namespace

TEST(RecordingsCellsRender, HeaderSingleAndChildRows)
{
    const double hour = 3600, day = 86400;
    // Language and time zone are fixed so that the drawn texts do not depend on the machine's
    // settings.
    auto date = platform::DateFormat::withTemplate("EEEEMMMMd", "en_US", "UTC");
    auto time = platform::DateFormat::shortTime("en_US", "UTC");

    auto collapsed = groupOf({ recording("Evening News", "DONE_FULL", true, 1, "Living room", kNow - day),
                                 recording("Evening News", "IDLE.READY", false, 1, "Living room", kNow + day) },
        false);
    // Expanded, with a past, a running and a future recording, so its three branch rows show
    // different states. The last one sits on a set-top box, the others on the network recorder.
    auto race = groupOf(
        { recording("Formula 1: Grand Prix", "DONE_FULL", true, 2, "Network DVR", kNow - 7 * day, "Sport 2"),
            recording("Formula 1: Grand Prix", "ACTIVE.RECORDING.FROMSTART.OK", false, 2, "Network DVR",
                kNow - 0.5 * hour, "Sport 2"),
            recording("Formula 1: Grand Prix", "IDLE.READY", false, 1, "Living room", kNow + 7 * day, "Sport 2") },
        true);
    auto longTitle = recording("The Long Night at the Lighthouse on the Northern Cape, Part Two", "DONE_FULL", true, 2,
        "Network DVR", kNow - 2 * day);
    auto disabled = recording("Quiz Night", "IDLE.ATRISK", false, 1, "Living room", kNow + 2 * hour);
    auto failed = recording("Deep Sea Documentary", "FAILED", true, 2, "Network DVR", kNow - 3 * day, "Docs");
    auto wholeHome = recording("Cooking Together", "IDLE.READY", false, 3, "WHDVR", kNow + 5 * hour);
    auto untitled = groupOf({ recording("", "IDLE.READY", false, 1, "Living room", kNow + hour),
                                recording("", "IDLE.ATRISK", false, 1, "Living room", kNow + day) },
        false);

    // A null task stands for the header of the group.
    struct Row {
        std::shared_ptr<RSRecordTask> task;
        std::shared_ptr<RecordingsGroup> group;
    };
    // Rows 7 and 8, the failed and the whole-home recording, are addressed by number in the icon
    // checks at the end. Adding a row before them means changing those numbers.
    const std::vector<Row> rows {
        { nullptr, collapsed },
        { nullptr, race },
        { race->rsGroup()->relatedRSRecordTasks[0], race },
        { race->rsGroup()->relatedRSRecordTasks[1], race },
        { race->rsGroup()->relatedRSRecordTasks[2], race },
        { longTitle, groupOf({ longTitle }, false) },
        { disabled, groupOf({ disabled }, false) },
        { failed, groupOf({ failed }, false) },
        { wholeHome, groupOf({ wholeHome }, false) },
        { nullptr, untitled },
    };

    const double h = Layout::view.size.height;
    auto sheet = ui::View::make(ui::Rect(0, 0, Layout::view.size.width, h * double(rows.size())));
    sheet->setBackgroundColor(graphics::Color { 0.05, 0.05, 0.06, 1 });
    std::vector<std::shared_ptr<UITableViewCellForRemoteScheduleRecordings>> cells;
    for (size_t i = 0; i < rows.size(); ++i) {
        // No delegate is given, since nothing is pressed here.
        auto cell
            = UITableViewCellForRemoteScheduleRecordings::uiTableViewCellForRemoteScheduleRecordingsWithDelegate({});
        cell->setFrame(ui::Rect(0, h * double(i), Layout::view.size.width, h));
        cell->setupWithRemoteScheduleTask(rows[i].task, rows[i].group, date, time);
        sheet->addSubview(cell);
        cells.push_back(cell);
    }
    // Scale 1 makes one point one pixel, so the layout rectangles can be used directly as pixel
    // areas. Another scale would need them multiplied.
    auto image = ui::Renderer::renderToImage(*sheet, 1);

    fs::path out = fs::path(QV_BINARY_DIR) / "screens" / "recordings-cells.png";
    auto png = image.pngData();
    // Stops the test here on failure, because the bytes are dereferenced next. The saved file is
    // for viewing; the checks below read the image in memory.
    ASSERT_TRUE(png);
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    std::printf("rendered %s\n", out.string().c_str());

    for (size_t i = 0; i < rows.size(); ++i) {
        const double top = h * double(i);
        // Moves a rectangle from the cell's own coordinates to its row on the sheet: row 3 starts
        // at three row heights from the top.
        auto at = [&](const graphics::Rect& r) { return ui::Rect(r.minX(), top + r.minY(), r.width(), r.height()); };
        // Every row has its mark in the group button and a title.
        EXPECT_GT(markedShare(image, at(Layout::scheduleGroupBtn)), 0.05) << "row " << i;
        EXPECT_GT(markedShare(image, at(Layout::recordingTitle)), 0.02) << "row " << i;
        EXPECT_FALSE(cells[i]->outlets()->recordingTitle()->text().empty()) << "row " << i;
        const bool header = !rows[i].task;
        // Recording rows show their delete or enable button; headers keep the place empty.
        if (header) {
            // The blank image must leave the place practically unmarked, while a recording row has
            // to exceed 0.1 in the same area.
            EXPECT_LT(markedShare(image, at(Layout::scheduleActionBtn)), 0.01) << "row " << i;
            EXPECT_GT(markedShare(image, at(Layout::recordingGroupDate2)), 0.02) << "row " << i;
        } else {
            EXPECT_GT(markedShare(image, at(Layout::scheduleActionBtn)), 0.1) << "row " << i;
            EXPECT_GT(markedShare(image, at(Layout::recordingDate)), 0.02) << "row " << i;
        }
    }
    // The whole-home recorder has no icon; the others have one.
    EXPECT_LT(markedShare(image,
                  ui::Rect(Layout::deviceWithStatusImg.minX(), h * 8 + Layout::deviceWithStatusImg.minY(),
                      Layout::deviceWithStatusImg.width(), Layout::deviceWithStatusImg.height())),
        0.01);
    // The same area one row higher must be marked, which shows that the check before it looks at
    // the right place and not at a spot that is blank in all rows.
    EXPECT_GT(markedShare(image,
                  ui::Rect(Layout::deviceWithStatusImg.minX(), h * 7 + Layout::deviceWithStatusImg.minY(),
                      Layout::deviceWithStatusImg.width(), Layout::deviceWithStatusImg.height())),
        0.1);
}
