#pragma once

// Receives the requests of the shared player. Every operation is optional: the default does
// nothing. Called on the main thread.
class SharedContentPlayerDelegate {
public:
    virtual ~SharedContentPlayerDelegate() = default;

    // The movie player entered full screen, or the control bar's full-screen button was pressed.
    virtual void requestEnterStandAloneMode() { }
    // The movie player left full screen, or the control bar's exit button was pressed.
    virtual void requestExitStandAloneMode() { }
    // Just before the control bar is shown / hidden.
    virtual void requestRemoveFromTop() { }
    virtual void requestMoveToTop() { }
    // The control bar's stop button was pressed (after the stop event was recorded).
    virtual void requestStop() { }
    // The movie player finished (after the stop notification was posted and the movie player dismissed).
    virtual void playbackWillStop() { }
};
