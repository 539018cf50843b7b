#pragma once

#include <cstdint>
#include <string_view>

// The application-wide playback notifications, their user-info keys, the playable content types
// and the playback source names. The playback hub, the shared player and the detail panel never
// call one another to start or stop a stream; they exchange these notifications (posted without a
// sender, on the main thread), which the tab screens observe as well. A content value in their
// user info is a platform::ObjectRef of std::shared_ptr<BrowserViewModel> (the view model answers
// ContentPlayableProtocol).

// What `contentType` of a playable view model answers.
enum PlayableContentType : int32_t {
    PlayableContentTypeTVChannel = 0,
    PlayableContentTypeVODAsset = 1,
    PlayableContentTypeRecordedAsset = 2,
    PlayableContentTypeTrailer = 3,
};

// The key of the localised name of a playable content type: "CONTENT_TYPE_LIVE_TV",
// "CONTENT_TYPE_ON_DEMAND", "CONTENT_TYPE_DVR"; the empty string for a trailer and any other value
// (-1 stands for nothing played yet).
constexpr std::string_view localizedNameKeyForPlayableContentType(int32_t contentType)
{
    switch (contentType) {
    case PlayableContentTypeTVChannel:
        return "CONTENT_TYPE_LIVE_TV";
    case PlayableContentTypeVODAsset:
        return "CONTENT_TYPE_ON_DEMAND";
    case PlayableContentTypeRecordedAsset:
        return "CONTENT_TYPE_DVR";
    default:
        return "";
    }
}

// Source names, passed with every play and stop request and carried in the notifications.
inline constexpr std::string_view kPlayFromUI = "PLAY_FROM_UI";  // started on this tablet
inline constexpr std::string_view kPlayFromMSE = "PLAY_FROM_MSE";  // pushed by a paired device
inline constexpr std::string_view kPlayFromParental = "PLAY_FROM_PARENTAL";  // stopped by parental control

// Posted by the playback hub; observed by the player, the detail panel, the tab screens and the
// live-TV screen. A key is absent when its value is.
inline constexpr std::string_view kStartPlaybackNotification = "kStartPlaybackNotification";
inline constexpr std::string_view kStartPlaybackNotification_PlayableConntent
    = "kStartPlaybackNotification_PlayableConntent";
inline constexpr std::string_view kStartPlaybackNotification_DescriptionConntent
    = "kStartPlaybackNotification_DescriptionConntent";
inline constexpr std::string_view kStartPlaybackNotification_SourceName = "kStartPlaybackNotification_SourceName";

// Posted by the playback hub; observed by the player (it stops and shows the message) and the
// live-TV screen. Each key only when its value exists; the user info is empty when playback is
// aborted on session expiry (stop, show no message).
inline constexpr std::string_view kAbortPlaybackNotification = "kAbortPlaybackNotification";
inline constexpr std::string_view kAbortPlaybackNotification_Msg = "kAbortPlaybackNotification_Msg";
inline constexpr std::string_view kAbortPlaybackNotification_PlayableConntent
    = "kAbortPlaybackNotification_PlayableConntent";
inline constexpr std::string_view kAbortPlaybackNotification_PlayableConntentAccessInfo
    = "kAbortPlaybackNotification_PlayableConntentAccessInfo";
inline constexpr std::string_view kAbortPlaybackNotification_InfoConntent = "kAbortPlaybackNotification_InfoConntent";
inline constexpr std::string_view kAbortPlaybackNotification_SourceName = "kAbortPlaybackNotification_SourceName";

// Posted by the player; observed by the playback hub. The position is in seconds (a double), the
// position reached even when the stream finished by itself; the content is absent when none was
// attached; StreamFinished is a boolean.
inline constexpr std::string_view kStopPlaybackNotification = "kStopPlaybackNotification";
inline constexpr std::string_view kStopPlaybackNotification_Position = "kStopPlaybackNotification_Position";
inline constexpr std::string_view kStopPlaybackNotification_PlayableConntent
    = "kStopPlaybackNotification_PlayableConntent";
inline constexpr std::string_view kStopPlaybackNotification_StreamFinished = "kStopPlaybackNotification_StreamFinished";

// Posted by the player on an up or down swipe in full screen; no user info.
inline constexpr std::string_view kPlayNextChannelNotification = "kPlayNextChannelNotification";
inline constexpr std::string_view kPlayPreviousChannelNotification = "kPlayPreviousChannelNotification";

// Posted by the playback hub when the full-screen state changes; no user info.
inline constexpr std::string_view kChangeFullScreenModeNotification = "ChangeFullScreenMode";
