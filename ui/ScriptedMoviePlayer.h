#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/MoviePlayer.h"

namespace ui {

// A movie player for tests: it plays nothing, records the calls made to it and goes through the
// load and playback states a test drives, with the same notifications (posted after the call,
// on the main run loop) as a real backend.
//
// Without a script, play() plays (preparing first), pause() pauses, stop() stops; prepareToPlay()
// and setCurrentPlaybackTime() change no state. A test adds steps that run when a command is
// made (for example: on prepare, become playable; on seek, seek forward and then play again),
// or drives the states itself.
class ScriptedMoviePlayer : public MoviePlayer {
public:
    struct Step {
        enum Kind { LoadState, PlaybackState, Finish, CurrentTime, Duration, PlayableDuration };
        Kind kind;
        double value;

        static Step load(unsigned state) { return { LoadState, double(state) }; }
        static Step playback(MoviePlaybackState state) { return { PlaybackState, double(int(state)) }; }
        static Step finish(MovieFinishReason reason) { return { Finish, double(int(reason)) }; }
        static Step time(double seconds) { return { CurrentTime, seconds }; }
        static Step length(double seconds) { return { Duration, seconds }; }
        static Step playable(double seconds) { return { PlayableDuration, seconds }; }
    };
    enum class Command { SetContentURL, Prepare, Play, Pause, Stop, Seek };

    static std::shared_ptr<ScriptedMoviePlayer> make();

    // Steps run (in order) each time the command is made, in place of the default behaviour.
    void onCommand(Command command, std::vector<Step> steps);
    // Runs steps now.
    void perform(const std::vector<Step>& steps);
    // The calls made, as "prepareToPlay", "play", "pause", "stop", "seek 12.5", "url http://...".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    void setContentURL(const std::string& url) override;
    void prepareToPlay() override;
    bool isPreparedToPlay() const override { return prepared_; }
    void play() override;
    void pause() override;
    void stop() override;
    double currentPlaybackTime() const override { return time_; }
    void setCurrentPlaybackTime(double seconds) override;
    double duration() const override { return duration_; }
    double playableDuration() const override { return playableDuration_; }

private:
    ScriptedMoviePlayer() = default;
    bool scripted(Command command);

    std::map<Command, std::vector<Step>> scripts_;
    std::vector<std::string> calls_;
    bool prepared_ = false;
    double time_ = 0;
    double duration_ = 0;
    double playableDuration_ = 0;
};

}  // namespace ui
