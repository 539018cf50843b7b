/*
 * Stands in for a movie backend by logging commands as text and changing states without playing
 * anything. A command is logged first, then its script runs through perform; for commands with a
 * default state change, that happens only when no script is set. Times are plain stored values
 * that move only by a seek, a step or a new URL.
 */
#include "ui/ScriptedMoviePlayer.h"

#include <cstdio>

namespace ui {

std::shared_ptr<ScriptedMoviePlayer> ScriptedMoviePlayer::make()
{
    return std::shared_ptr<ScriptedMoviePlayer>(new ScriptedMoviePlayer());
}

void ScriptedMoviePlayer::onCommand(Command command, std::vector<Step> steps)
{
    scripts_[command] = std::move(steps);
}

void ScriptedMoviePlayer::perform(const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::LoadState:
            changeLoadState(unsigned(step.value));
            break;
        case Step::PlaybackState:
            changePlaybackState(MoviePlaybackState(int(step.value)));
            break;
        case Step::Finish:
            // The state is already Stopped when the finish is announced.
            changePlaybackState(MoviePlaybackState::Stopped);
            announceFinish(MovieFinishReason(int(step.value)));
            break;
        case Step::CurrentTime:
            time_ = step.value;
            break;
        case Step::Duration:
            duration_ = step.value;
            break;
        case Step::PlayableDuration:
            playableDuration_ = step.value;
            break;
        }
    }
}

bool ScriptedMoviePlayer::scripted(Command command)
{
    auto it = scripts_.find(command);
    // An empty step list still counts as a script, so it turns the default off.
    if (it == scripts_.end()) return false;
    perform(it->second);
    return true;
}

void ScriptedMoviePlayer::setContentURL(const std::string& url)
{
    calls_.push_back("url " + url);
    MoviePlayer::setContentURL(url);
    prepared_ = false;
    // Zeroed before the script runs, so that a Duration step in it survives.
    time_ = duration_ = playableDuration_ = 0;
    if (!scripted(Command::SetContentURL)) resetStates();
}

void ScriptedMoviePlayer::prepareToPlay()
{
    calls_.push_back("prepareToPlay");
    prepared_ = true;
    scripted(Command::Prepare);
}

void ScriptedMoviePlayer::play()
{
    // An unprepared play logs "prepareToPlay" before "play" and runs the Prepare script first;
    // after a pause it logs only "play".
    if (!prepared_) prepareToPlay();
    calls_.push_back("play");
    if (!scripted(Command::Play)) changePlaybackState(MoviePlaybackState::Playing);
}

void ScriptedMoviePlayer::pause()
{
    calls_.push_back("pause");
    if (!scripted(Command::Pause)) changePlaybackState(MoviePlaybackState::Paused);
}

void ScriptedMoviePlayer::stop()
{
    calls_.push_back("stop");
    prepared_ = false;
    if (!scripted(Command::Stop)) changePlaybackState(MoviePlaybackState::Stopped);
}

void ScriptedMoviePlayer::setCurrentPlaybackTime(double seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "seek %g", seconds);
    calls_.push_back(text);
    // Set before the script, so a CurrentTime step has the last word: seeking to 12.5 with a step
    // of 10 ends at 10.
    time_ = seconds;
    scripted(Command::Seek);
}

}  // namespace ui
