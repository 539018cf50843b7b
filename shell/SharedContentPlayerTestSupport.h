/*
 * Supplies the player tests with content items, with the start and abort notifications that drive
 * the player, and with recorders for what it sends back. The recorders subscribe on construction
 * or act as the delegate, and collect in order, so a test can compare a whole list and notice
 * calls it did not expect.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browsing/viewmodels/PlaybackNotifications.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "shell/SharedContentPlayer.h"

namespace qvtest {

// A playable item of any content type, with the object identifier the player reports.
class TestPlayable : public VODAssetDetailEntryInfo {
public:
    // Inherits path and positions from the asset class and overrides the type and identifier, so
    // one class can stand for a channel (0), an asset (1) or the types 2 and 3.
    TestPlayable(int32_t type, std::string id)
        : type_(type)
        , id_(std::move(id))
    {
    }
    int32_t contentType() const override { return type_; }
    std::optional<std::string> objectId() const override { return id_; }

private:
    int32_t type_;
    std::string id_;
};

// A path without a value makes an item that has no resource. The startup position is in seconds; a
// negative one counts back from the live edge.
inline std::shared_ptr<BrowserViewModel> playable(
    int32_t type, const std::string& id, std::optional<std::string> path, double startupPosition = 0)
{
    auto item = std::make_shared<TestPlayable>(type, id);
    item->setPathToPlayableResource(std::move(path));
    item->setStartupPlaybackPosition(startupPosition);
    return item;
}

// The content must not be null. A cast of a reference throws std::bad_cast for an item that is not
// playable, and the result is valid only while the item lives.
inline ContentPlayableProtocol& asPlayable(const std::shared_ptr<BrowserViewModel>& content)
{
    return dynamic_cast<ContentPlayableProtocol&>(*content);
}

// Posts the playback hub's start notification for the content (nothing: a start without content).
inline void postStart(const std::shared_ptr<BrowserViewModel>& content)
{
    // With null content the key is left out altogether; it is not sent with an empty value.
    platform::Value::Dictionary info;
    if (content)
        info[std::string(kStartPlaybackNotification_PlayableConntent)] = platform::Value(platform::ObjectRef(content));
    info[std::string(kStartPlaybackNotification_SourceName)] = platform::Value(std::string(kPlayFromUI));
    platform::NotificationCenter::defaultCenter().post(
        std::string(kStartPlaybackNotification), nullptr, platform::Value(info));
}

// Without a message the key is missing, which is the silent abort; an empty string would still be
// sent as a message.
inline void postAbort(std::optional<std::string> message)
{
    platform::Value::Dictionary info;
    if (message) info[std::string(kAbortPlaybackNotification_Msg)] = platform::Value(*message);
    platform::NotificationCenter::defaultCenter().post(
        std::string(kAbortPlaybackNotification), nullptr, platform::Value(info));
}

// The stop notifications the player posts, as the playback hub receives them.
class StopRecorder {
public:
    struct Stop {
        double position;
        bool finished;
        std::shared_ptr<BrowserViewModel> content;
    };
    StopRecorder()
    {
        // The callback holds this, so a recorder must stay where it was made: a copy or a moved
        // one would not receive the stops.
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(kStopPlaybackNotification), nullptr, [this](const platform::Notification& n) {
                // A missing position turns into -1e9, which cannot be taken for a real one such as
                // 0 or -300.
                Stop stop { n.userInfo[std::string(kStopPlaybackNotification_Position)].asReal().value_or(-1e9),
                    n.userInfo[std::string(kStopPlaybackNotification_StreamFinished)].asBool().value_or(false),
                    nullptr };
                if (auto* ref = n.userInfo[std::string(kStopPlaybackNotification_PlayableConntent)].object())
                    stop.content = ref->get<BrowserViewModel>();
                stops.push_back(stop);
            });
    }
    std::vector<Stop> stops;

private:
    platform::ObserverToken token_;
};

// Counts a notification posted without user info (the channel swipes).
class NotificationCounter {
public:
    explicit NotificationCounter(std::string_view name)
    {
        // Like StopRecorder, the callback refers to this object and must not outlive it.
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            std::string(name), nullptr, [this](const platform::Notification&) { ++count; });
    }
    int count = 0;

private:
    platform::ObserverToken token_;
};

// Records what the player asks of its delegate.
class RecordingPlayerDelegate : public SharedContentPlayerDelegate {
public:
    void requestEnterStandAloneMode() override { calls.push_back("enter"); }
    void requestExitStandAloneMode() override { calls.push_back("exit"); }
    void requestRemoveFromTop() override { calls.push_back("removeFromTop"); }
    void requestMoveToTop() override { calls.push_back("moveToTop"); }
    void requestStop() override { calls.push_back("stop"); }
    void playbackWillStop() override { calls.push_back("playbackWillStop"); }
    // Holds the requests in the order they came, so a list comparison checks order and number as
    // well.
    std::vector<std::string> calls;
};

}  // namespace qvtest
