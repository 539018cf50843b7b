#pragma once

// A screen controller with the playback area above its content.
class ControllerWithPlayback {
public:
    virtual ~ControllerWithPlayback() = default;
    // Lays the screen out without the playback area, for good (the playback feature is off).
    virtual void disablePlayback() = 0;
};
