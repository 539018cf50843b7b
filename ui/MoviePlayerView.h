#pragma once

#include <functional>
#include <memory>

#include "graphics/Image.h"
#include "ui/View.h"

namespace platform {
class Timer;
}

namespace ui {

class Button;
class Label;
class MoviePlayer;
class Slider;

// The view of a movie player: the latest video frame fitted into the bounds on black and, in the
// embedded control style, a bar at the bottom with play/pause, a scrubber with the times and a
// full-screen button, all drawn by the toolkit.
class MoviePlayerView : public View {
public:
    static constexpr double kControlBarHeight = 40;

    explicit MoviePlayerView(std::weak_ptr<MoviePlayer> player);
    ~MoviePlayerView() override;

    // The frame to show now (any thread may make the image; call this on the main thread). A null
    // image shows black.
    void setVideoFrame(const graphics::Image& frame);
    // The latest decoded frame, `size` its size in pixels: it becomes an image through `convert`
    // only when the view draws it, so a frame replaced before it is drawn is never converted.
    // Decoded video is opaque (as is a picture without alpha given above): nothing behind the frame
    // is drawn where it shows. Damages only the rectangle the video takes (and what it took before,
    // when that differs). Main thread.
    void setVideoFrame(Size size, std::function<graphics::Image()> convert);
    // The frame as an image (converting a pending one first).
    const graphics::Image& videoFrame() const;
    // Where the frame is drawn: fitted into the bounds, keeping its shape; null without a frame.
    Rect videoRect() const;

    // Brings the controls in line with the player's state.
    void refreshControls();
    View& controlBar() { return *bar_; }
    Button& playPauseButton() { return *playPause_; }
    Slider& scrubber() { return *scrubber_; }
    Button& fullscreenButton() { return *fullscreen_; }

    Rect embeddedFrame() const { return embeddedFrame_; }
    void setEmbeddedFrame(const Rect& frame) { embeddedFrame_ = frame; }

    void layoutSubviews() override;
    void draw(graphics::ImageContext& context, const Rect& rect) override;
    bool drawsOpaquely(const Rect& rect) const override;

private:
    void frameChanged(Size size);
    std::weak_ptr<MoviePlayer> player_;
    mutable graphics::Image frame_;
    mutable std::function<graphics::Image()> pending_;  // converts the latest frame, when there is one
    Size frameSize_;  // of the latest frame, pending or converted; empty without a frame
    bool frameIsOpaque_ = false;  // the frame came decoded, or as a picture without alpha
    std::shared_ptr<View> bar_;
    std::shared_ptr<Button> playPause_;
    std::shared_ptr<Slider> scrubber_;
    std::shared_ptr<Label> time_;
    std::shared_ptr<Button> fullscreen_;
    std::shared_ptr<platform::Timer> timer_;
    Rect embeddedFrame_;
};

}  // namespace ui
