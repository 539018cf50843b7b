#include "ui/qt/WindowHost.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QExposeEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>
#include <QWheelEvent>

#include "graphics/ImageContext.h"
#include "graphics/qt/GuiApplication.h"
#include "graphics/qt/ImageContextImpl.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Renderer.h"
#include "ui/ViewAnimation.h"
#include "ui/Window.h"
#include "ui/qt/QtEventPump.h"

namespace ui {

namespace {
class HostWindow : public QRasterWindow {
public:
    explicit HostWindow(std::shared_ptr<ui::Window> window)
        : window_(std::move(window))
    {
    }

protected:
    bool event(QEvent* e) override
    {
        // A frame: what the tree copied and damaged since the last one is brought into the kept
        // picture and joins the region Qt paints now (with what Qt itself needs painted, such as a
        // newly exposed window).
        if (e->type() == QEvent::UpdateRequest) {
            for (const Rect& r : prepareFrame()) {
                Rect whole = r.integral();
                update(QRect(int(whole.minX()), int(whole.minY()), int(whole.width()), int(whole.height())));
            }
        }
        return QRasterWindow::event(e);
    }
    void exposeEvent(QExposeEvent* e) override
    {
        // An exposed window is painted whole, from a kept picture that holds every change so far.
        if (isExposed()) prepareFrame();
        QRasterWindow::exposeEvent(e);
    }
    void paintEvent(QPaintEvent* e) override
    {
        if (!kept_) prepareFrame();
        QPainter painter(this);
        const QRegion& region = e->region();
        painter.setClipRegion(region);
        painter.fillRect(region.boundingRect(), Qt::black);
        Rect b = window_->bounds();
        painter.drawImage(QRectF(0, 0, b.width(), b.height()), kept_->impl().target);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) window_->mouseDown(point(e->position()));
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons() & Qt::LeftButton) window_->mouseMoved(point(e->position()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) window_->mouseUp(point(e->position()));
    }
    void wheelEvent(QWheelEvent* e) override
    {
        // One notch (120 units) scrolls 40 points; wheel down shows what is below.
        QPoint delta = e->angleDelta();
        window_->scrollWheel(
            point(e->position()), -delta.x() / 3.0, -delta.y() / 3.0, e->modifiers() & Qt::ControlModifier);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Backspace:
            window_->keyPressed(Key::Backspace);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            window_->keyPressed(Key::Return);
            return;
        case Qt::Key_Escape:
            window_->keyPressed(Key::Escape);
            return;
        case Qt::Key_Tab:
            window_->keyPressed(Key::Tab);
            return;
        case Qt::Key_Backtab:  // Shift+Tab
            window_->keyPressed(Key::Backtab);
            return;
        case Qt::Key_Left:
            window_->keyPressed(Key::Left);
            return;
        case Qt::Key_Right:
            window_->keyPressed(Key::Right);
            return;
        case Qt::Key_Up:
            window_->keyPressed(Key::Up);
            return;
        case Qt::Key_Down:
            window_->keyPressed(Key::Down);
            return;
        default:
            break;
        }
        QString text = e->text();
        if (!text.isEmpty() && text.at(0).isPrint()) window_->keyPressed(Key::Character, text.toStdString());
    }

private:
    static Point point(const QPointF& p) { return { p.x(), p.y() }; }

    // Brings the kept picture up to the tree: the frame's copies and damage, or all of it when the
    // picture is new (first frame, another size or pixel ratio). Answers the rectangles that changed.
    std::vector<Rect> prepareFrame()
    {
        Rect b = window_->bounds();
        double ratio = devicePixelRatio();
        if (!kept_ || kept_->size() != b.size || kept_->scale() != ratio) {
            kept_ = std::make_unique<graphics::ImageContext>(b.size, ratio);
            window_->setNeedsRender();
        }
        return Renderer::renderDamage(*window_, *kept_);
    }

    std::shared_ptr<ui::Window> window_;
    // What the frames drew so far, at the window's pixel ratio: a frame moves what its copies say
    // and draws its damage here, and Qt paints from it.
    std::unique_ptr<graphics::ImageContext> kept_;
};
}  // namespace

// Brings wake-ups of the main run loop from any thread to the GUI thread, as a queued pump, for
// as long as the host lives: a thread may still be inside a wake-up that it began before the host
// went, so the host lets go of it under the lock.
struct Waker {
    std::mutex lock;
    QObject* context = nullptr;  // guarded by lock; nothing once the host is gone
    std::function<void()> pump;  // called on the GUI thread only
    std::atomic<bool> pending { false };  // a pump is queued

    void wake()
    {
        if (pending.exchange(true)) return;
        std::lock_guard guard(lock);
        if (!context) return;
        QMetaObject::invokeMethod(
            context, [this] { pump(); }, Qt::QueuedConnection);  // dropped if the context goes first
    }
};

struct WindowHost::Impl {
    std::shared_ptr<Window> window;
    std::unique_ptr<HostWindow> host;
    QTimer timer;
    QObject context;
    std::shared_ptr<Waker> waker = std::make_shared<Waker>();
    std::function<void(LifecycleEvent)> lifecycle;
    bool active = false;
    bool terminated = false;

    void visibilityChanged(QWindow::Visibility visibility)
    {
        const bool shown = visibility != QWindow::Hidden && visibility != QWindow::Minimized;
        if (shown == active || terminated) return;
        active = shown;
        if (lifecycle) lifecycle(shown ? LifecycleEvent::DidBecomeActive : LifecycleEvent::WillResignActive);
    }
    void aboutToQuit()
    {
        if (terminated) return;
        if (active) visibilityChanged(QWindow::Hidden);
        terminated = true;
        if (lifecycle) lifecycle(LifecycleEvent::WillTerminate);
    }

    // Runs what is due on the main run loop, repaints while something moves, and sets the timer for
    // the next due time.
    void pump()
    {
        waker->pending = false;
        auto& loop = platform::RunLoop::main();
        for (int i = 0; i < 1000; ++i)
            if (!loop.runMode(platform::kDefaultRunLoopMode, platform::Clock::current().now())) break;
        bool moving = ViewAnimation::runningCount() > 0;
        if (moving && host) host->requestUpdate();
        double next = loop.nextFireDate(platform::kDefaultRunLoopMode);
        double wait = next < 0 ? -1 : std::max(0.0, next - platform::Clock::current().now());
        if (moving) wait = wait < 0 ? 1.0 / 60 : std::min(wait, 1.0 / 60);
        if (wait >= 0)
            timer.start(int(wait * 1000));
        else
            timer.stop();
    }
    void schedule() { waker->wake(); }
};

WindowHost::WindowHost(std::shared_ptr<ui::Window> window)
    : impl_(std::make_unique<Impl>())
{
    graphics::ensureGuiApplication();
    impl_->window = std::move(window);
    impl_->host = std::make_unique<HostWindow>(impl_->window);
    Rect b = impl_->window->bounds();
    impl_->host->resize(int(b.width()), int(b.height()));
    impl_->host->setTitle("Quorvel");
    impl_->timer.setSingleShot(true);
    Impl* d = impl_.get();
    QObject::connect(&impl_->timer, &QTimer::timeout, &impl_->context, [d] { d->pump(); });
    impl_->waker->context = &impl_->context;
    impl_->waker->pump = [d] { d->pump(); };
    // The wake handler may be called from any thread; the queued call brings it to the GUI thread.
    platform::RunLoop::main().setWakeHandler([waker = impl_->waker] { waker->wake(); });
    impl_->window->setRenderRequestHandler([d] {
        if (d->host) d->host->requestUpdate();
    });
    QObject::connect(impl_->host.get(), &QWindow::visibilityChanged, &impl_->context,
        [d](QWindow::Visibility visibility) { d->visibilityChanged(visibility); });
    QObject::connect(qGuiApp, &QCoreApplication::aboutToQuit, &impl_->context, [d] { d->aboutToQuit(); });
    QtEventPump::setHostLoopRunning(true);
}

WindowHost::~WindowHost()
{
    platform::RunLoop::main().setWakeHandler({});
    {
        std::lock_guard guard(impl_->waker->lock);
        impl_->waker->context = nullptr;
    }
    impl_->window->setRenderRequestHandler({});
    QtEventPump::setHostLoopRunning(false);
    QtEventPump::deleteApplicationBeforeQtStatics();  // after all the state the window made
}

void WindowHost::show()
{
    impl_->window->makeKeyAndVisible();
    impl_->host->show();
    impl_->schedule();
}

int WindowHost::exec()
{
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, qGuiApp, &QGuiApplication::quit);
    return QGuiApplication::exec();
}

void WindowHost::close()
{
    impl_->host->close();
}

void WindowHost::setLifecycleHandler(std::function<void(LifecycleEvent)> handler)
{
    impl_->lifecycle = std::move(handler);
}

}  // namespace ui
