/*
 * Builds the Live TV guide from its real views at a fixed 20:47 and checks the drawn result.
 * GuideScene fills a ruler, a channel column and a programme grid, places their contents through
 * one LiveTVGuideGeometry, and keeps pointers to the few views the tests look at. The first test
 * draws the window to a picture, saves it as a PNG and counts coloured pixels in chosen areas. The
 * second draws once, moves the time on by a minute and checks that only the progress bars ask to
 * be drawn again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "graphics/ImageContext.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "screens/livetv/GuideArtwork.h"
#include "screens/livetv/LiveTVGuideGeometry.h"
#include "screens/livetv/TimeSlotView.h"
#include "screens/livetv/UIControlForEPGProgram.h"
#include "screens/livetv/UIControlForTVChannel.h"
#include "screens/livetv/UIViewForAllEPGProgramsForChannel.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"
#include "ui/qt/QtShutdownLeaks.h"

namespace fs = std::filesystem;
using graphics::Color;
using graphics::Rect;
using platform::Date;

namespace {

constexpr double kStart = 1767295800;  // 2026-01-01 19:30 UTC, the guide's start
// This is 17 minutes into the 20:30 slot; the expected length of the progress strip, 17 / 30 of
// its width, rests on it.
constexpr double kNow = kStart + 3600 + 17 * 60;  // 20:47
constexpr double kColumnWidth = 140;
constexpr double kScreenWidth = 1024;
constexpr double kRulerHeight = LiveTVGuideGeometry::kRulerContentHeight;
const Color kGuideBackground = Color::fromBytes(24, 27, 38);
const Color kProgress = Color::fromBytes(97, 33, 102);

graphics::Image channelLogo(const std::string& name, Color color)
{
    graphics::ImageContext c({ 70, 40 }, 2);
    c.setFillColor(color);
    c.fillRoundedRect(Rect(0, 0, 70, 40), 6);
    graphics::TextStyle style { graphics::Font::boldSystemFont(15), Color::whiteColor(),
        graphics::TextAlignment::Center };
    c.drawText(name, Rect(0, 10, 70, 22), style);
    return c.makeImage();
}

// `start` may be negative: -30 is 19:30, the timeline start and so x 0.
struct Show {
    const char* title;
    double start;  // minutes from 20:00
    double minutes;
    int recordingStatus;
};

struct Channel {
    const char* number;
    const char* callSign;
    std::optional<graphics::Image> logo;
    bool playable;
    std::vector<Show> shows;
};

// Counts the matching pixels in the area, its edges cut to whole numbers and the right and bottom
// ones left out. Areas are given in points, which equal pixels only because the picture is drawn
// at scale 1.
int countPixels(const graphics::Image& image, const Rect& area, bool (*match)(Color))
{
    int count = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x)
            if (match(image.colorAt(x, y))) ++count;
    return count;
}

bool light(Color c)
{
    return c.red > 0.7 && c.green > 0.7 && c.blue > 0.7;
}

bool red(Color c)
{
    return c.red > 0.75 && c.green < 0.3 && c.blue < 0.3;
}

// Allows about 20 of 255 steps either way on each component, which leaves room for blending. The
// guide's background does not match, as its red is 73 steps away.
bool purple(Color c)
{
    return std::abs(c.red - 97 / 255.0) < 0.08 && std::abs(c.green - 33 / 255.0) < 0.08
        && std::abs(c.blue - 102 / 255.0) < 0.08;
}

// The guide as the Live TV screen lays it out at 20:47, opened at the current half hour: the
// ruler, four channels (the second playing, the last one not playable here) and their programmes.
struct GuideScene {
    LiveTVGuideGeometry geometry { Date { kStart }, "UTC", "en_US" };
    const double gridWidth = kScreenWidth - kColumnWidth;
    const double x = LiveTVGuideGeometry::kInitialXoffset;
    const int playingRow = 1;
    std::shared_ptr<ui::Window> screen;
    std::shared_ptr<ui::ScrollView> ruler;
    std::shared_ptr<ui::ScrollView> column;
    std::shared_ptr<ui::ScrollView> grid;
    // These four point into the view tree and own nothing; they hold as long as `screen` does.
    // They stay null when the view they stand for is not found, so the first test asserts them
    // before use.
    TimeSlotView* current = nullptr;
    UIControlForEPGProgram* playing = nullptr;
    UIControlForEPGProgram* clipped = nullptr;
    UIControlForEPGProgram* recorded = nullptr;

    GuideScene()
    {
        // With the left edge at 20:30 and now at 20:47, Evening News (20:00 to 20:45) and Cartoon
        // Hour (19:30 to 21:00) are cut by the edge, and Cartoon Hour is the one running on the
        // playing row.
        const std::vector<Channel> channels = {
            { "1", "ONE", channelLogo("ONE", Color::fromBytes(200, 40, 60)), true,
                { { "Evening News", 0, 45, 0 }, { "Weather", 45, 15, 1 }, { "The Long Documentary", 60, 90, 3 } } },
            { "2", "KIDS", channelLogo("KIDS", Color::fromBytes(30, 140, 70)), true,
                { { "Cartoon Hour", -30, 90, 0 }, { "Tales", 60, 30, 0 }, { "Bedtime", 90, 60, 5 } } },
            { "3", "CINE+", std::nullopt, true,
                { { "Midnight Feature Film Presentation", 20, 130, 1 }, { "Trailer Show", 150, 30, 0 } } },
            { "14", "SPORT", channelLogo("SPORT", Color::fromBytes(30, 90, 200)), false,
                { { "Match Night Live", 0, 120, 0 }, { "Highlights", 120, 60, 2 } } },
        };
        const double height = kRulerHeight + channels.size() * LiveTVGuideGeometry::kRowHeight;
        screen = std::make_shared<ui::Window>(Rect(0, 0, kScreenWidth, height));
        screen->setBackgroundColor(kGuideBackground);

        // The ruler: every slot of the fourteen days, with its divider, as the screen makes them.
        ruler = std::make_shared<ui::ScrollView>(Rect(kColumnWidth, 0, gridWidth, kRulerHeight));
        ruler->setContentSize({ LiveTVGuideGeometry::kContentWidth, kRulerHeight });
        // Made once, outside the loop over 672 slots, and in UTC like the geometry, or the
        // captions would not agree with the places of the slots.
        const auto time = platform::DateFormat::withTemplate("jmma", "en_US", "UTC");
        for (int i = 0; i < LiveTVGuideGeometry::kSlotCount; ++i) {
            auto slot = std::make_shared<TimeSlotView>(LiveTVGuideGeometry::timeSlotFrame(i),
                geometry.timeSlotStartTime(i), geometry.timeSlotEndTime(i), kProgress);
            slot->label()->setText(time.format(Date { geometry.timeSlotStartTime(i) }));
            ruler->addSubview(slot);
            auto divider = std::make_shared<ui::ImageView>(LiveTVGuideGeometry::timeSlotDividerFrame(i));
            divider->setImage(GuideArtwork::imageNamed("timeslot_divider"));
            ruler->addSubview(divider);
        }
        refreshRuler(kNow);

        column = std::make_shared<ui::ScrollView>(Rect(0, kRulerHeight, kColumnWidth, height - kRulerHeight));
        grid = std::make_shared<ui::ScrollView>(Rect(kColumnWidth, kRulerHeight, gridWidth, height - kRulerHeight));
        column->setContentSize({ kColumnWidth, channels.size() * LiveTVGuideGeometry::kRowHeight });
        grid->setContentSize({ LiveTVGuideGeometry::kContentWidth, channels.size() * LiveTVGuideGeometry::kRowHeight });
        // Ruler and grid take the same x, or the times above would not match the programmes below.
        ruler->setContentOffset({ x, 0 });
        grid->setContentOffset({ x, 0 });
        // Has to come before the channels are added: each programme control is handed the minimum
        // time that this call stores, here 19:30 + 3600 s = 20:30. A control made earlier would
        // get 0.
        geometry.calculateMinOffsetOfEPG(kNow, x, gridWidth);
        geometry.updateVisibleWindow(grid->bounds(), column->bounds());

        for (size_t r = 0; r < channels.size(); ++r)
            addChannel(int(r), channels[r]);
        screen->addSubview(ruler);
        screen->addSubview(column);
        screen->addSubview(grid);
        screen->makeKeyAndVisible();
    }

    // What the 60-s refresh does to the ruler.
    void refreshRuler(double now)
    {
        // The slot already in progress gets the new time first, then the slot that holds that
        // time. At a slot change they are two views, and the old one has to learn that its time is
        // over; within a slot they are the same.
        if (auto* running = findFirstTimeSlotViewInProgress(*ruler)) running->updateProgress(now);
        current = findTimeSlotViewForTime(*ruler, now);
        if (current) current->updateProgress(now);
    }

    void addChannel(int row, const Channel& ch)
    {
        auto cell = std::make_shared<UIControlForTVChannel>(LiveTVGuideGeometry::frameForChannel(row, kColumnWidth));
        const Rect own = cell->frame();
        auto line = ui::View::make(Rect(0.33 * own.width(), own.height() - 1, 0.67 * own.width(), 1));
        line->setBackgroundColor(Color::blackColor());
        cell->addSubview(line);
        cell->setChannelIndex(row);
        cell->setChannelTitle(std::string(ch.callSign));
        cell->setChannelNumberInView(std::string(ch.number));
        cell->setChannelImage(ch.logo);
        cell->markAsPlaying(row == playingRow);
        column->addSubview(cell);

        auto programmes = UIViewForAllEPGProgramsForChannel::uiViewForAllEPGProgramsForChannel(
            row, LiveTVGuideGeometry::frameForProgramsForChannel(row, LiveTVGuideGeometry::kContentWidth));
        programmes->updateChannelTechnicallyPlayable(ch.playable);
        if (row == playingRow) programmes->setBackgroundColor(Color::blackColor().withAlpha(0.3));
        grid->addSubview(programmes);
        for (size_t i = 0; i < ch.shows.size(); ++i) {
            const Show& s = ch.shows[i];
            auto info = std::make_shared<EPGProgramBrowserEntryInfo>();
            info->setTitle(std::string(s.title));
            info->setStartDate(Date { kStart + 1800 + s.start * 60 });
            info->setDuration(s.minutes * 60);
            info->setIndex(int32_t(i));
            // The x of a frame is measured from the timeline start, not from the visible edge, so
            // it does not change when the grid scrolls. Evening News gets x 180 and width 270;
            // with the edge at 360 its last 90 points show.
            const Rect frame = geometry.updateProgramRect(
                Rect(0, 0, 0, LiveTVGuideGeometry::kRowHeight), *info->startDate(), info->duration());
            auto p = std::make_shared<UIControlForEPGProgram>(
                frame, info, geometry.minimumEPGTime(), GuideArtwork::imageNamed("gridcel_divider"), s.recordingStatus);
            p->setChannelIndex(row);
            p->setProgramIndex(int32_t(i));
            p->applyContentnManipulator(nullptr);
            programmes->addProgram(p);
            // Both ends count, so at a change of programme two could match and the later one would
            // stay in `playing`; at 20:47 only Cartoon Hour does.
            if (row == playingRow && p->startTime() <= kNow && kNow <= p->endTime()) {
                p->markAsPlaying(true, Date { kNow });
                playing = p.get();
            }
            if (row == 0 && i == 0) clipped = p.get();
            if (row == 0 && i == 2) recorded = p.get();
            if (row == playingRow && i == 1) p->markAsSelected(true, Date { kNow });  // its popover is open
        }
        auto bottom
            = ui::View::make(Rect(0, LiveTVGuideGeometry::kRowHeight - 1, LiveTVGuideGeometry::kContentWidth, 1));
        bottom->setBackgroundColor(Color::blackColor());
        programmes->addSubview(bottom);
    }
};

}  // namespace

TEST(LiveTVGuideRender, RulerChannelsAndProgrammesAtTheCurrentHalfHour)
{
    platform::ScopedManualClock clock(kNow);
    GuideScene scene;
    auto& screen = scene.screen;
    auto* current = scene.current;
    auto* playing = scene.playing;
    auto* clipped = scene.clipped;
    auto* recorded = scene.recorded;
    const double x = scene.x;
    const int playingRow = scene.playingRow;
    ASSERT_EQ(scene.ruler->subviews().size(), 2u * LiveTVGuideGeometry::kSlotCount);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(clipped, nullptr);
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(scene.geometry.minimumEPGTime(), kStart + 3600) << "the grid's left edge is 20:30";
    // Both began before the 20:30 edge, at 20:00 and 19:30, and the `<` marks that.
    EXPECT_EQ(clipped->labelView()->text(), "< Evening News");
    EXPECT_EQ(playing->labelView()->text(), "< Cartoon Hour");

    auto image = ui::Renderer::renderToImage(*screen, 1);
    fs::path out = fs::path(QV_BINARY_DIR) / "screens" / "livetv-guide.png";
    fs::create_directories(out.parent_path());
    auto png = image.pngData();
    ASSERT_TRUE(png);
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    std::printf("rendered %s\n", out.string().c_str());

    // The slot in progress (20:30) is the first on screen: its strip runs 17 of its 30 minutes.
    const Rect slotOnScreen = current->frame().offsetBy(kColumnWidth - x, 0);
    EXPECT_EQ(slotOnScreen.minX(), kColumnWidth + 4);
    // About 99.7 points. The first check below leaves out 2 at each end and asks for nine tenths
    // of the area, which leaves room for softened edges; the second starts 3 points past the end
    // and allows no purple at all.
    const double bar = 176.0 * 17 / 30;
    EXPECT_GT(countPixels(image, Rect(slotOnScreen.minX() + 2, 53, bar - 4, 3), purple), int((bar - 4) * 3 * 0.9));
    EXPECT_EQ(countPixels(image, Rect(slotOnScreen.minX() + bar + 3, 53, 40, 3), purple), 0);
    EXPECT_GT(countPixels(image, Rect(slotOnScreen.minX() + 20, 20, 100, 20), light), 30) << "the caption";

    // The clipped title starts at the grid's left edge; the recording dot of the documentary.
    EXPECT_GT(countPixels(image, Rect(kColumnWidth + 20, kRulerHeight + 12, 80, 34), light), 40);
    // The documentary starts at 21:00, so its cell is at 540 - 360 + 140 = 320 in the window. It
    // is in the first row, so the ruler's height is the whole vertical shift of that row.
    const Rect mark = recorded->recordingImage()->frame().offsetBy(
        recorded->frame().minX() + 2 - x + kColumnWidth, kRulerHeight + 2);
    EXPECT_GT(countPixels(image, mark, red), 50);
    // The playing programme's bar: purple under its title, from the edge.
    const double rowTop = kRulerHeight + playingRow * LiveTVGuideGeometry::kRowHeight;
    EXPECT_GT(countPixels(image, Rect(kColumnWidth + 4, rowTop + 4, 60, 8), purple), 300);
    // A channel without a logo shows its call sign.
    EXPECT_GT(countPixels(image, Rect(56, kRulerHeight + 2 * 58 + 10, 63, 38), light), 20);
}

TEST(LiveTVGuideRender, TheMinutesRefreshRedrawsOnlyTheBarsThatGrew)
{
    platform::ScopedManualClock clock(kNow);
    GuideScene scene;
    graphics::ImageContext context(graphics::Size { scene.screen->bounds().width(), scene.screen->bounds().height() });
    // The first drawing uses up the damage of building the scene; what is found later then comes
    // from the minute's refresh alone.
    ui::Renderer::renderDamage(*scene.screen, context);
    ASSERT_TRUE(scene.screen->damage().empty());

    // One more minute lengthens the strip by 176 / 30 = 5.9 points, still in the same slot.
    scene.refreshRuler(kNow + 60);
    scene.playing->markAsPlaying(true, Date { kNow + 60 });
    updateMinimumTimeForAllEPGPrograms(*scene.grid, scene.geometry.minimumEPGTime());  // the edge did not move

    // Both areas are converted to window coordinates to compare them with the window's damage. The
    // playing cell reaches from x 0 to 540 in the grid, of which 180 points show; the part
    // scrolled out of sight must not count as allowed.
    const Rect strip = scene.current->convertRectTo(scene.current->progressView()->frame(), nullptr);
    const Rect cell = scene.playing->convertRectTo(scene.playing->bounds(), nullptr)
                          .intersection(scene.grid->convertRectTo(scene.grid->bounds(), nullptr));
    const auto damage = scene.screen->takeDamageForFrame();
    ASSERT_FALSE(damage.empty());
    double area = 0;
    for (const Rect& r : damage) {
        EXPECT_TRUE(strip.insetBy(-1, -1).contains(r) || cell.insetBy(-1, -1).contains(r))
            << r.minX() << "," << r.minY() << " " << r.width() << "x" << r.height();
        area += r.width() * r.height();
    }
    // The sum may count overlapping rectangles twice, so it can only be too high. The limit is 5 %
    // of 1024 x 292, about 14950 square points.
    EXPECT_LT(area, 0.05 * scene.screen->bounds().width() * scene.screen->bounds().height());
}
