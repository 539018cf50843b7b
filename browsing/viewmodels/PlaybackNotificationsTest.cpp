/*
 * Pins the values that code and localisation tables depend on: the name key of each content type,
 * one enum number and two notification names.
 */
#include <gtest/gtest.h>

#include "browsing/viewmodels/PlaybackNotifications.h"

namespace {

TEST(PlaybackNotificationsTest, ContentTypeNames)
{
    EXPECT_EQ(localizedNameKeyForPlayableContentType(PlayableContentTypeTVChannel), "CONTENT_TYPE_LIVE_TV");
    EXPECT_EQ(localizedNameKeyForPlayableContentType(PlayableContentTypeVODAsset), "CONTENT_TYPE_ON_DEMAND");
    EXPECT_EQ(localizedNameKeyForPlayableContentType(PlayableContentTypeRecordedAsset), "CONTENT_TYPE_DVR");
    EXPECT_EQ(localizedNameKeyForPlayableContentType(PlayableContentTypeTrailer), "") << "a trailer is unnamed";
    // Any number outside the enum takes the default branch, so callers must expect an empty key.
    EXPECT_EQ(localizedNameKeyForPlayableContentType(-1), "") << "like nothing played yet";
    EXPECT_EQ(PlayableContentTypeTrailer, 3);
    // This name lacks the k prefix and the Notification suffix of its constant, unlike the one
    // checked next.
    EXPECT_EQ(kChangeFullScreenModeNotification, "ChangeFullScreenMode");
    EXPECT_EQ(
        kAbortPlaybackNotification_PlayableConntentAccessInfo, "kAbortPlaybackNotification_PlayableConntentAccessInfo");
}

}  // namespace
