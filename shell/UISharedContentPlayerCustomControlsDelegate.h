#pragma once

namespace ui {
class View;
}

// What a control bar asks of the player it is attached to. Main thread.
class UISharedContentPlayerCustomControlsDelegate {
public:
    virtual ~UISharedContentPlayerCustomControlsDelegate() = default;

    // The view that carries the bar's pinch.
    virtual ui::View* viewForGesture() = 0;
    virtual bool canShowController() = 0;
    virtual void playBtnPressed() = 0;
    virtual void pauseBtnPressed() = 0;
    virtual void stopBtnPressed() = 0;
    virtual void enterFullScreenBtnPressed() = 0;
    virtual void exitFullScreenBtnPressed() = 0;
    virtual void seekToTime(double seconds) = 0;
    // Seconds; 0 while no stream is on screen. A playable duration of 0 means a live stream.
    virtual double totalPlaybackTime() = 0;
    virtual double currentPlaybackPosition() = 0;
    virtual double playableDuration() = 0;
    virtual bool isPlaybackAvailable() = 0;
};
