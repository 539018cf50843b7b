#pragma once

#include <memory>
#include <string>

#include "ui/MoviePlayer.h"

namespace ui {

// The movie player on Qt Multimedia (GStreamer here): the stream is loaded when prepared, its
// frames are drawn into the player's view, and its media states become load and playback
// states. A seek is announced as seeking forward or backward (with the load state dropping to
// playable) until the stream is playable through again at the new place. Main thread; Qt's
// events reach it through Qt's loop or the event pump.
class QtMoviePlayer : public MoviePlayer {
public:
    static std::shared_ptr<QtMoviePlayer> make();
    ~QtMoviePlayer() override;

    // Whether a media backend can play here; the reason when not.
    static bool isAvailable(std::string* reason = nullptr);
    // The last error text of the media backend (empty when none).
    std::string lastErrorText() const;

    void setContentURL(const std::string& url) override;
    void prepareToPlay() override;
    bool isPreparedToPlay() const override;
    void play() override;
    void pause() override;
    void stop() override;
    double currentPlaybackTime() const override;
    void setCurrentPlaybackTime(double seconds) override;
    double duration() const override;
    double playableDuration() const override;

private:
    QtMoviePlayer();
    struct Impl;
    friend struct Impl;
    void setUp();
    void checkSeek();
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui
