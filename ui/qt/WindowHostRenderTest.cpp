#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include "platform/MainThread.h"
#include "platform/RunLoop.h"
#include "ui/Renderer.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"
#include "ui/Window.h"
#include "ui/qt/WindowHost.h"

using namespace ui;

// While a window is shown, Qt's loop runs the main run loop: a timer, and work handed over from
// another thread, both run (and the second ends the loop).
TEST(WindowHost, QtsEventLoopDrivesTheMainRunLoop)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 320, 240));
    WindowHost host(window);
    host.show();
    bool timerRan = false;
    auto timer = platform::RunLoop::main().scheduleTimer(0.02, false, [&](platform::Timer&) {
        timerRan = true;
        std::thread([] { platform::onMainThread([] { QGuiApplication::quit(); }); }).detach();
    });
    EXPECT_EQ(host.exec(), 0);
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(window->isKeyWindow());
}

namespace {
class TapCounter : public View {
public:
    using View::View;
    int began = 0, ended = 0;
    void touchesBegan(const std::vector<Touch>&) override { ++began; }
    void touchesEnded(const std::vector<Touch>&) override { ++ended; }
};
}  // namespace

// Mouse, wheel and keys that reach the Qt window go into the tree.
TEST(WindowHost, QtInputReachesTheTree)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 320, 240));
    auto target = std::make_shared<TapCounter>(Rect(0, 0, 100, 100));
    window->addSubview(target);
    auto scroll = std::make_shared<ScrollView>(Rect(100, 0, 220, 240));
    scroll->setContentSize({ 220, 1000 });
    window->addSubview(scroll);
    auto field = std::make_shared<TextField>(Rect(0, 150, 100, 30));
    window->addSubview(field);
    WindowHost host(window);
    host.show();
    QWindow* qt = QGuiApplication::topLevelWindows().value(0);
    ASSERT_TRUE(qt);
    auto mouse = [&](QEvent::Type type, QPointF at) {
        QMouseEvent e(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(qt, &e);
    };
    mouse(QEvent::MouseButtonPress, { 50, 50 });
    mouse(QEvent::MouseButtonRelease, { 50, 50 });
    EXPECT_EQ(target->began, 1);
    EXPECT_EQ(target->ended, 1);

    QWheelEvent wheel(
        { 200, 100 }, { 200, 100 }, {}, { 0, -120 }, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(qt, &wheel);
    EXPECT_EQ(scroll->contentOffset().y, 40);  // one notch down

    mouse(QEvent::MouseButtonPress, { 50, 165 });
    mouse(QEvent::MouseButtonRelease, { 50, 165 });
    ASSERT_TRUE(field->isFirstResponder());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(qt, &key);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QCoreApplication::sendEvent(qt, &b);
    QCoreApplication::sendEvent(qt, &back);
    EXPECT_EQ(field->text(), "a");
    host.close();
}

namespace {
class DrawCounter : public View {
public:
    using View::View;
    int draws = 0;
    void draw(graphics::ImageContext&, const Rect&) override { ++draws; }
};
}  // namespace

// The host paints only what the tree damaged: a frame after one view changed draws that view and
// not its neighbour.
TEST(WindowHost, AFramePaintsOnlyTheDamagedRegion)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 320, 240));
    auto changing = std::make_shared<DrawCounter>(Rect(0, 0, 100, 100));
    auto still = std::make_shared<DrawCounter>(Rect(200, 0, 100, 100));
    window->addSubview(changing);
    window->addSubview(still);
    WindowHost host(window);
    host.show();
    QWindow* qt = QGuiApplication::topLevelWindows().value(0);
    ASSERT_TRUE(qt);
    // The window is shown and exposed through Qt's queued events; the first paint draws everything,
    // and Qt paints the whole window once more at the next frame (its backing store took its size).
    for (int i = 0; i < 1000 && still->draws == 0; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(still->draws, 1);
    auto frame = [&] {
        QEvent due(QEvent::UpdateRequest);  // what Qt sends when a frame that was asked for is due
        QCoreApplication::sendEvent(qt, &due);
    };
    frame();
    int stillDraws = still->draws, changingDraws = changing->draws;
    changing->setNeedsDisplay();
    frame();
    EXPECT_EQ(changing->draws, changingDraws + 1);
    EXPECT_EQ(still->draws, stillDraws);
    EXPECT_TRUE(window->damage().empty());
    frame();
    EXPECT_EQ(changing->draws, changingDraws + 1) << "nothing damaged, nothing painted";
    host.close();
}

// After scrolls that move what the host painted (down, diagonal, back up) the Qt window shows what
// drawing the tree afresh shows, and the frame of a scroll draws only the strip that comes in.
TEST(WindowHost, AScrollMovesWhatThePaintedPictureShows)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 320, 240));
    window->setBackgroundColor(Color::fromBytes(10, 20, 30));
    auto scroll = std::make_shared<ScrollView>(Rect(20, 20, 280, 200));
    scroll->setContentSize({ 800, 1200 });
    std::vector<std::shared_ptr<DrawCounter>> cells;
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 8; ++c) {
            auto cell = std::make_shared<DrawCounter>(Rect(c * 100 + 2, r * 40 + 2, 96, 36));
            cell->setBackgroundColor(Color::fromBytes(40 + 20 * c, 60 + 6 * r, 120));
            cell->setCornerRadius(5);
            scroll->addSubview(cell);
            cells.push_back(cell);
        }
    window->addSubview(scroll);
    WindowHost host(window);
    host.show();
    QWindow* qt = QGuiApplication::topLevelWindows().value(0);
    ASSERT_TRUE(qt);
    for (int i = 0; i < 1000 && cells.front()->draws == 0; ++i)
        QCoreApplication::processEvents();
    auto frame = [&] {
        QEvent due(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(qt, &due);
    };
    auto shown = [&] { return qt->screen()->grabWindow(qt->winId(), 0, 0, 320, 240).toImage(); };
    auto differing = [&] {
        QImage painted = shown().convertToFormat(QImage::Format_RGB32);
        graphics::Image fresh = Renderer::renderToImage(*window, 1);
        if (painted.width() != fresh.pixelWidth() || painted.height() != fresh.pixelHeight()) return -1;
        int count = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                count += (painted.pixel(x, y) & 0xFFFFFF) != (fresh.rgbaAt(x, y) >> 8);
        return count;
    };
    frame();
    ASSERT_EQ(differing(), 0) << "the first picture";
    for (Point to : { Point { 0, 30 }, Point { 45, 70 }, Point { 20, 10 } }) {
        int before = 0;
        for (auto& cell : cells)
            before += cell->draws;
        scroll->setContentOffset(to);
        frame();
        int drawn = 0;
        for (auto& cell : cells)
            drawn += cell->draws;
        EXPECT_EQ(differing(), 0) << to.x << ", " << to.y;
        EXPECT_LT(drawn - before, 20) << "only the cells of the strip that came in";
    }
    host.close();
}
