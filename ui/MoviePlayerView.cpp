/*
 * Shows a movie player's frames and keeps its control bar in step with it. Frames enter through
 * either setVideoFrame, which records image or converter, opacity and size, then damages the
 * screen; conversion waits until draw or a caller asks videoFrame for the image. The controls act
 * on the player through a weak reference, and refreshControls carries state the other way, from
 * player to controls. While the movie plays with the bar shown, a repeating timer calls
 * refreshControls again so the times move on.
 */
#include "ui/MoviePlayerView.h"

#include <cmath>
#include <cstdio>

#include "graphics/ImageContext.h"
#include "graphics/Path.h"
#include "platform/RunLoop.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/MoviePlayer.h"
#include "ui/Slider.h"

namespace ui {

namespace {
enum class Glyph { PlayPause, Fullscreen };

// A bar button that draws its own symbol: play or (selected) pause; enter or (selected) leave
// full screen.
class GlyphButton : public Button {
public:
    explicit GlyphButton(Glyph glyph)
        : glyph_(glyph)
    {
    }
    // Sizes the symbol from the button's shorter side, so a 40 by 40 button gives s = 20, and
    // centres it in the bounds whatever part is being redrawn.
    void draw(graphics::ImageContext& context, const Rect& rect) override
    {
        Rect b = bounds();
        double s = std::min(b.width(), b.height()) * 0.5;
        Point c = b.center();
        context.setFillColor(isHighlighted() ? Color::lightGrayColor() : Color::whiteColor());
        context.setStrokeColor(isHighlighted() ? Color::lightGrayColor() : Color::whiteColor());
        if (glyph_ == Glyph::PlayPause) {
            if (isSelected()) {
                // Two bars of width s / 3 with a gap of s / 3 between them: they cover -s/2 to
                // -s/6 and s/6 to s/2 around the centre, the same square the triangle fills.
                context.fillRect(Rect(c.x - s / 2, c.y - s / 2, s / 3, s));
                context.fillRect(Rect(c.x + s / 6, c.y - s / 2, s / 3, s));
            } else {
                graphics::Path triangle;
                triangle.moveTo({ c.x - s / 2, c.y - s / 2 })
                    .lineTo({ c.x + s / 2, c.y })
                    .lineTo({ c.x - s / 2, c.y + s / 2 })
                    .close();
                context.fillPath(triangle);
            }
            return;
        }
        context.setLineWidth(2);
        // With s = 20 the corners sit 10 from the centre and each arm is 5 long. For sign 1 the
        // arms run back toward the middle (10 to 5); for sign -1 they run outward (10 to 15),
        // which turns each corner to face the centre.
        double h = s / 2, k = s / 4;
        double sign = isSelected() ? -1 : 1;  // corners point out to enter, in to leave
        for (int dx : { -1, 1 })
            for (int dy : { -1, 1 }) {
                Point corner { c.x + dx * h, c.y + dy * h };
                context.strokeLine(corner, { corner.x - dx * k * sign, corner.y });
                context.strokeLine(corner, { corner.x, corner.y - dy * k * sign });
            }
    }

private:
    Glyph glyph_;
};

// Formats seconds as m:ss, or h:mm:ss from one hour on, dropping fractions: 65.9 gives "1:05" and
// 3725 gives "1:02:05" (3725 / 3600 = 1, 62 % 60 = 2, 3725 % 60 = 5).
std::string clock(double seconds)
{
    // Written as a negated comparison so that NaN, which fails every comparison, becomes 0 along
    // with negative times.
    if (!(seconds >= 0)) seconds = 0;
    long total = long(seconds);
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}
}  // namespace

MoviePlayerView::MoviePlayerView(std::weak_ptr<MoviePlayer> player)
    : View(Rect(0, 0, 480, 270))
    , player_(std::move(player))
    , bar_(std::make_shared<View>())
    , playPause_(std::make_shared<GlyphButton>(Glyph::PlayPause))
    , scrubber_(std::make_shared<Slider>())
    , time_(std::make_shared<Label>())
    , fullscreen_(std::make_shared<GlyphButton>(Glyph::Fullscreen))
{
    setBackgroundColor(Color::blackColor());
    setClipsToBounds(true);
    bar_->setBackgroundColor(Color { 0, 0, 0, 0.6 });
    time_->setFont(Font::systemFont(11));
    time_->setTextColor(Color::whiteColor());
    time_->setTextAlignment(TextAlignment::Center);
    bar_->addSubview(playPause_);
    bar_->addSubview(scrubber_);
    bar_->addSubview(time_);
    bar_->addSubview(fullscreen_);
    addSubview(bar_);
    // The handlers capture a weak pointer, so the view never keeps its player alive; each one
    // locks it for the length of the call and does nothing once the player is gone.
    auto weakPlayer = player_;
    playPause_->addTarget(this, ControlEventTouchUpInside, [weakPlayer](Control&) {
        auto player = weakPlayer.lock();
        if (!player) return;
        if (player->playbackState() == MoviePlaybackState::Playing)
            player->pause();
        else
            player->play();
    });
    scrubber_->addTarget(this, ControlEventValueChanged, [weakPlayer](Control& sender) {
        if (auto player = weakPlayer.lock()) player->setCurrentPlaybackTime(static_cast<Slider&>(sender).value());
    });
    fullscreen_->addTarget(this, ControlEventTouchUpInside, [weakPlayer](Control&) {
        auto player = weakPlayer.lock();
        if (!player) return;
        if (player->isFullscreen())
            player->exitFullscreenByUser();
        else
            player->setFullscreen(true, true);
    });
}

MoviePlayerView::~MoviePlayerView()
{
    // The timer repeats, so it has to be stopped here rather than left to the run loop.
    if (timer_) timer_->invalidate();
}

void MoviePlayerView::setVideoFrame(const graphics::Image& frame)
{
    frame_ = frame;
    // Drops a converter left from an earlier frame; otherwise videoFrame would run it and replace
    // this newer image.
    pending_ = nullptr;
    frameIsOpaque_ = frame.isOpaque();
    frameChanged(frame.isNull() ? Size {} : frame.size());
}

void MoviePlayerView::setVideoFrame(Size size, std::function<graphics::Image()> convert)
{
    // Without a converter or with an empty size there is nothing to show, so this becomes a null
    // image, which also clears any pending frame.
    if (!convert || size.width <= 0 || size.height <= 0) {
        setVideoFrame(graphics::Image());
        return;
    }
    pending_ = std::move(convert);
    frameIsOpaque_ = true;
    frameChanged(size);
}

void MoviePlayerView::frameChanged(Size size)
{
    // The old rectangle must be taken before frameSize_ changes, since videoRect derives from it.
    // In 480 by 270 bounds a 640 by 480 frame takes 360 by 270; if a 1920 by 1080 frame follows,
    // it fills the bounds and both areas are damaged. Frames of equal size damage one rectangle
    // once.
    Rect before = videoRect();
    frameSize_ = size;
    Rect after = videoRect();
    if (!before.isNull()) setNeedsDisplayInRect(before);
    if (!after.isNull() && after != before) setNeedsDisplayInRect(after);
}

const graphics::Image& MoviePlayerView::videoFrame() const
{
    // Clearing pending_ after the call makes each converter run at most once; later calls return
    // the stored image. The members are mutable because this happens in a const getter.
    if (pending_) {
        frame_ = pending_();
        pending_ = nullptr;
    }
    return frame_;
}

Rect MoviePlayerView::videoRect() const
{
    if (frameSize_.width <= 0 || frameSize_.height <= 0) return Rect::null();
    return ImageView::imageRect(frameSize_, bounds(), ContentMode::ScaleAspectFit);
}

void MoviePlayerView::refreshControls()
{
    auto player = player_.lock();
    bool embedded = player && player->controlStyle() != MovieControlStyle::None;
    bar_->setHidden(!embedded);
    // Without a player there is no state to read, so the hidden bar keeps its last values.
    if (!player) return;
    bool playing = player->playbackState() == MoviePlaybackState::Playing;
    playPause_->setSelected(playing);
    fullscreen_->setSelected(player->isFullscreen());
    double duration = player->duration();
    double now = player->currentPlaybackTime();
    // A duration of 0 or less counts as unknown: the scrubber is disabled and the label shows the
    // elapsed time alone.
    scrubber_->setEnabled(duration > 0);
    scrubber_->setMaximumValue(float(std::max(0.0, duration)));
    // While the user drags the knob its position is left alone, or the refresh would pull it back
    // to the playing time.
    if (!scrubber_->isTracking()) scrubber_->setValue(float(now));
    time_->setText(duration > 0 ? clock(now) + " / " + clock(duration) : clock(now));
    // The times move on while it plays.
    if (playing && embedded && !timer_) {
        // Held weakly so the timer does not keep the view alive; the view must be owned by a
        // shared_ptr for the lock to succeed.
        std::weak_ptr<View> weak = weak_from_this();
        timer_ = platform::RunLoop::main().scheduleTimer(0.5, true, [weak](platform::Timer&) {
            if (auto self = std::static_pointer_cast<MoviePlayerView>(weak.lock())) self->refreshControls();
        });
    } else if ((!playing || !embedded) && timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

void MoviePlayerView::layoutSubviews()
{
    Rect b = bounds();
    double h = kControlBarHeight;
    bar_->setFrame(Rect(0, b.height() - h, b.width(), h));
    playPause_->setFrame(Rect(4, 0, h, h));
    fullscreen_->setFrame(Rect(b.width() - h - 4, 0, h, h));
    double timeWidth = 110;
    time_->setFrame(Rect(b.width() - h - 8 - timeWidth, 0, timeWidth, h));
    double x = h + 12;
    // The scrubber takes what the other controls leave. At width 480 it spans 52 to 318, the time
    // 322 to 432 and the full-screen button 436 to 476. Below a width of 214 it would turn
    // negative, so it stops at 0.
    scrubber_->setFrame(Rect(x, 0, std::max(0.0, b.width() - h - 12 - timeWidth - x), h));
}

void MoviePlayerView::draw(graphics::ImageContext& context, const Rect& rect)
{
    Rect video = videoRect();
    if (video.isNull() || !video.intersects(rect)) return;  // a pending frame waits until it shows
    const graphics::Image& frame = videoFrame();
    if (!frame.isNull()) context.drawImage(frame, video);
}

bool MoviePlayerView::drawsOpaquely(const Rect& rect) const
{
    // The black bands beside a fitted frame lie outside videoRect, so an area touching them does
    // not count as covered by the frame.
    return frameIsOpaque_ && videoRect().contains(rect);
}

}  // namespace ui
