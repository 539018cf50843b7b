/*
 * Checks that one detail view model can be written by one thread while another reads and clones
 * it. The writer alternates between two known values for each checked field, so a value outside
 * the pair shows a torn read, and the reader counts such cases for the main thread to judge after
 * both have ended.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/ViewModelTestSupport.h"

namespace {

// Fields are replaced whole while other threads read and copy the snapshot: a reader sees one of
// the values written, never a torn one. Run under ThreadSanitizer as well.
TEST(ViewModelConcurrencyTest, FieldsAreReplacedWholeWhileOthersReadAndCopy)
{
    auto a = fixtures::asset();
    auto shared = std::make_shared<VODAssetDetailEntryInfo>(*a);
    const std::string shortText = "x";
    const std::string longText(200, 'y');
    auto small = fixtures::solidImage({ 2, 2 }, graphics::Color::redColor());
    auto large = fixtures::solidImage({ 4, 4 }, graphics::Color::blueColor());
    // The fixture's title is "Film", which the reader would count as torn if it looked before the
    // first write.
    shared->setTitle(shortText);
    std::atomic<bool> stop { false };
    std::atomic<int> torn { 0 };

    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) {
            // Even rounds write the long text and the large image, odd rounds the short and small
            // ones.
            shared->setTitle(i % 2 ? shortText : longText);
            shared->setPosterImage(i % 2 ? small : large);
            shared->setAccessInfo(AccessInfo::accessInfoWithContentID(std::to_string(i), {}, {}, {}, {}));
            shared->setPlaybackPosition(i);
        }
        stop = true;
    });
    std::thread reader([&] {
        while (!stop) {
            auto title = shared->title();
            if (title && *title != shortText && *title != longText) ++torn;
            auto copy = std::static_pointer_cast<VODAssetDetailEntryInfo>(shared->clone());
            auto poster = copy->posterImage();
            if (poster && poster->pixelWidth() != 2 && poster->pixelWidth() != 4) ++torn;
            if (!copy->accessInfo() || !copy->accessInfo()->contentID()) ++torn;
        }
    });
    writer.join();
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    // The last round is i = 1999, and no other thread writes the position.
    EXPECT_EQ(shared->playbackPosition(), 1999);
}

}  // namespace
