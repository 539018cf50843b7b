#pragma once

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

    // The frame to show now (any thread may make the image; call this on the main thread).
    void setVideoFrame(const graphics::Image& frame);
    const graphics::Image& videoFrame() const { return frame_; }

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

private:
    std::weak_ptr<MoviePlayer> player_;
    graphics::Image frame_;
    std::shared_ptr<View> bar_;
    std::shared_ptr<Button> playPause_;
    std::shared_ptr<Slider> scrubber_;
    std::shared_ptr<Label> time_;
    std::shared_ptr<Button> fullscreen_;
    std::shared_ptr<platform::Timer> timer_;
    Rect embeddedFrame_;
};

}  // namespace ui
