/*
 * Checks the view models made from whole containers. A fixture or a piece of XML fills a model
 * container, the constructor takes a snapshot of it, and the getters are compared with the values
 * that went in. Posters travel a second way: raw data stored on the container under a tag named
 * after the view model class, which the next snapshot looks up. The last tests clone or mask a
 * view model and verify that the object it came from is unchanged.
 */
#include <gtest/gtest.h>

#include "browsing/viewmodels/OnDemandRootContainerBrowserInfo.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/RestrictionManipulator.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelLineupContainerBrowserInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "browsing/viewmodels/VODCategoryContainerBrowserInfo.h"
#include "browsing/viewmodels/ViewModelTestSupport.h"
#include "client/model/QVContentContainerOnDemandRoot.h"

namespace {

using namespace fixtures;

TEST(ContainerViewModelTest, BaseFieldsComeFromTheContainer)
{
    // Three children are described, a programme, an asset and a bundle, but a category accepts
    // only the last two. The expected count is therefore 2, which is what the container holds and
    // not what the XML lists.
    auto c = category(programmeChild("x", 0, 1)
        + "<content><contentType>ASSET</contentType><contentId>a</contentId>"
          "</content><content><contentType>BUNDLE</contentType></content>");
    VODCategoryContainerBrowserInfo info(*c);
    EXPECT_EQ(info.title(), "Films");
    EXPECT_EQ(info.currentObjectsIntoContainer(), 2) << "the asset and the bundle; the programme is no category child";
    EXPECT_FALSE(info.mayHaveMoreEntries());
    auto access = info.accessInfo();
    ASSERT_TRUE(access);
    EXPECT_EQ(access->contentID(), "c1");
    EXPECT_EQ(access->browseID(), "p-c1");
    EXPECT_EQ(access->getURI(), "/get/c1");
    EXPECT_EQ(access->browseURI(), "/browse/c1");
    // Unlike the access info of an entry view model, the one of a container keeps the resource
    // identifier.
    EXPECT_EQ(access->resourceID(), "res-c1");
    // The snapshot doesn't derive the two sub-category counts from the children: both stay 0
    // although two children were counted above.
    EXPECT_EQ(info.subCaterogyEntriesCount(), 0);
    EXPECT_EQ(info.nonSubCaterogyEntriesCount(), 0);
    EXPECT_EQ(info.representedQVContentEntry(), 11);
}

// One row of the price table: the price text put into the bundle and whether the view model must
// call it free.
struct PriceCase {
    const char* price;
    bool free;
};

class BundlePriceTest : public testing::TestWithParam<PriceCase> { };

TEST_P(BundlePriceTest, FreeOnlyForExactlyZeroPointZero)
{
    auto b = bundle(GetParam().price);
    VODBundleContainerBrowserInfo info(*b);
    // An empty price text has to come back as an absent value, not as an empty string. The other
    // side holds a std::string, so the comparison is by text and not by pointer.
    EXPECT_EQ(info.price(), std::string(GetParam().price).empty() ? std::nullopt : std::optional(GetParam().price));
    EXPECT_EQ(info.isFree(), GetParam().free) << GetParam().price;
}

// The decision is made on the text, not on the number: "0" and "0.00" are zero in value and still
// not free, and neither is a missing price.
INSTANTIATE_TEST_SUITE_P(Table, BundlePriceTest,
    testing::Values(PriceCase { "0.0", true }, PriceCase { "0", false }, PriceCase { "0.00", false },
        PriceCase { "", false }, PriceCase { "4.99", false }));

TEST(ContainerViewModelTest, BundleCarriesItsPurchaseDescriptionAndAllItsParentalData)
{
    auto b = bundle();
    VODBundleContainerBrowserInfo info(*b);
    EXPECT_TRUE(info.isPurchased());
    EXPECT_EQ(info.detailInfo(), "All of them");
    EXPECT_EQ(info.rating(), "PG-13");
    // The whole parental block, so a restricted bundle can be masked while locked.
    EXPECT_EQ(info.ratingType(), "MPAA");
    EXPECT_EQ(info.ratingId(), 4);
    EXPECT_TRUE(info.restricted());
    EXPECT_TRUE(info.violenceRating());
    EXPECT_FALSE(info.sexRating());
    EXPECT_TRUE(info.suggestiveDialogRating());
    EXPECT_FALSE(info.fantasyViolenceRating());
    EXPECT_TRUE(info.languageRating());

    // The clone is read back field by field because a field left out of copying would silently
    // fall back to its default, for example an unrestricted bundle. The checks use values that
    // differ from the defaults where they can.
    auto copy = std::dynamic_pointer_cast<VODBundleContainerBrowserInfo>(info.clone());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isPurchased());
    EXPECT_FALSE(copy->isFree());
    EXPECT_TRUE(copy->restricted());
    EXPECT_EQ(copy->ratingType(), "MPAA");
    EXPECT_EQ(copy->price(), "9.99");
}

TEST(ContainerViewModelTest, ContainerOfAnotherClassKeepsTheClassFieldsAtDefaults)
{
    // A category given to the bundle view model: the title is common to all containers and is
    // filled, while price and parental data belong to bundles and stay at their defaults.
    auto c = category();
    VODBundleContainerBrowserInfo info(*c);
    EXPECT_EQ(info.title(), "Films");
    EXPECT_FALSE(info.price());
    EXPECT_FALSE(info.restricted());
    EXPECT_FALSE(info.rating());
}

TEST(ContainerViewModelTest, ChannelContainerFieldsAndProgrammeWindow)
{
    // Starts are given in milliseconds and durations in seconds. The first programme runs from
    // 72000 to 73800, the second from 73800 for 1800 seconds to 75600, so the window spans 20:00
    // to 21:00.
    auto ch = channelContainer(programmeChild("p1", 72000000, 1800) + programmeChild("p2", 73800000, 1800));
    TVChannelContainerBrowserInfo info(*ch);
    EXPECT_EQ(info.currentObjectsIntoContainer(), 2);
    EXPECT_EQ(info.channelNumber(), "7");
    EXPECT_EQ(info.callSign(), "ONE");
    EXPECT_TRUE(info.isHighDef());
    EXPECT_TRUE(info.isHLSContent());
    EXPECT_EQ(info.pathToPlayableResource(), "http://127.0.0.1/one.m3u8");
    // Only the stream path is filled from the container; the playable resource identifier is
    // absent and the three playback numbers start at 0.
    EXPECT_FALSE(info.playableResourceID());
    EXPECT_EQ(info.playbackPosition(), 0.0);
    EXPECT_EQ(info.startupPlaybackPosition(), 0.0);
    EXPECT_EQ(info.catchupStreamBuffer(), 0.0);
    EXPECT_TRUE(info.networkRecordable());
    EXPECT_EQ(info.channelId(), "cid-ch1");
    EXPECT_EQ(info.channelType(), "TV");
    EXPECT_EQ(info.ratingType(), "MPAA");
    EXPECT_TRUE(info.restricted());
    EXPECT_EQ(info.contentType(), 0);
    EXPECT_EQ(info.objectId(), "ch1");
    ASSERT_TRUE(info.startDate());
    ASSERT_TRUE(info.endDate());
    EXPECT_EQ(info.startDate()->secondsSince1970, 72000);  // 20:00
    EXPECT_EQ(info.endDate()->secondsSince1970, 75600);  // 21:00
}

TEST(ContainerViewModelTest, WindowSkipsChildrenThatAreNoProgrammesAndIsAbsentWithoutThem)
{
    auto ch = channelContainer();
    auto stray = asset();
    auto only = programme();  // 20:00 to 21:30
    // Non-programmes stand both first and last, so a window taken blindly from the two ends of the
    // list would fail. The programme in the middle has to supply both the start and the end.
    ch->setChildEntries({ stray, only, stray });
    TVChannelContainerBrowserInfo info(*ch);
    EXPECT_EQ(info.startDate()->secondsSince1970, 72000);
    EXPECT_EQ(info.endDate()->secondsSince1970, 77400);

    auto empty = channelContainer();
    TVChannelContainerBrowserInfo none(*empty);
    // Without children there is no window at all: both dates are absent instead of holding some
    // zero time.
    EXPECT_EQ(none.currentObjectsIntoContainer(), 0);
    EXPECT_FALSE(none.startDate());
    EXPECT_FALSE(none.endDate());
}

TEST(ContainerViewModelTest, ChannelSnapshotOfAnotherContainerStillHasPosterAndWindow)
{
    // A category holding a programme is given to the channel view model. The channel's own fields
    // stay empty, but the poster and the window don't depend on the container's class and are
    // still found.
    auto c = category();
    c->setChildEntries({ programme() });
    c->setRawData(platform::Value(pngOf(solidImage({ 4, 4 }, graphics::Color::redColor()))),
        "TVChannelContainerBrowserInfo_thumbnail_data");
    TVChannelContainerBrowserInfo info(*c);
    EXPECT_EQ(info.contentType(), 0);
    EXPECT_EQ(info.objectId(), "c1");
    EXPECT_FALSE(info.callSign());
    EXPECT_FALSE(info.pathToPlayableResource());
    EXPECT_TRUE(info.posterImage());
    EXPECT_TRUE(info.posterIsCollectedFromProvider());
    EXPECT_TRUE(info.startDate());
}

TEST(ContainerViewModelTest, PosterIsReadUnderTheClassOwnTagsAtTheStoredScale)
{
    // The picture is 8 by 6 pixels, so the stored scale can be read off the resulting size: at
    // scale 2 it measures 4 by 3 points.
    auto png = pngOf(solidImage({ 8, 6 }, graphics::Color::greenColor()));
    auto c = category();
    c->setRawData(platform::Value(png), "VODCategoryContainerBrowserInfo_thumbnail_data");
    VODCategoryContainerBrowserInfo atDisplayScale(*c);
    ASSERT_TRUE(atDisplayScale.posterImage());
    EXPECT_EQ(atDisplayScale.posterImage()->scale(), 1.0) << "the display scale without a stored one";
    EXPECT_TRUE(atDisplayScale.posterIsCollectedFromProvider());

    // Added to a container that already holds the picture. The earlier view model is not asked
    // again; a new snapshot is built to pick up the scale.
    c->setRawData(platform::Value(2.0), "VODCategoryContainerBrowserInfo_thumbnail_scale");
    VODCategoryContainerBrowserInfo atTwo(*c);
    ASSERT_TRUE(atTwo.posterImage());
    EXPECT_EQ(atTwo.posterImage()->size(), (graphics::Size { 4, 3 }));

    // This container now has both a picture and a scale, yet only under the category class's tags,
    // so a bundle view model finds neither.
    VODBundleContainerBrowserInfo otherClass(*c);
    EXPECT_FALSE(otherClass.posterImage()) << "another class's tags do not find it";

    // A scale alone is no poster: without picture data the image stays absent and the collected
    // flag stays false.
    auto scaleOnly = category();
    scaleOnly->setRawData(platform::Value(2.0), "VODCategoryContainerBrowserInfo_thumbnail_scale");
    VODCategoryContainerBrowserInfo none(*scaleOnly);
    EXPECT_FALSE(none.posterImage());
    EXPECT_FALSE(none.posterIsCollectedFromProvider());

    // Data that can't be turned into an image counts as no poster and doesn't make the
    // construction fail.
    auto notAnImage = category();
    notAnImage->setRawData(
        platform::Value(platform::Data { 1, 2, 3 }), "VODCategoryContainerBrowserInfo_thumbnail_data");
    EXPECT_FALSE(VODCategoryContainerBrowserInfo(*notAnImage).posterImage());
}

TEST(ContainerViewModelTest, PosterTagNamesBelongToEachClass)
{
    // Default-constructed objects are enough here, since the tag names depend on the class and not
    // on any snapshot.
    TVChannelContainerBrowserInfo channel;
    EXPECT_EQ(channel.postProcessedPosterDataTagName(), "TVChannelContainerBrowserInfo_thumbnail_data");
    EXPECT_EQ(channel.postProcessedPosterScaleTagName(), "TVChannelContainerBrowserInfo_thumbnail_scale");
    EXPECT_EQ(channel.rawPosterTagNameForPostProcessedPosterTagName("TVChannelContainerBrowserInfo_thumbnail_data"),
        "thumbnail");
    // The translation accepts only the class's own tag. A name that is already raw, or one that
    // belongs to another class, gives an absent result.
    EXPECT_FALSE(channel.rawPosterTagNameForPostProcessedPosterTagName("thumbnail"));
    EXPECT_FALSE(channel.rawPosterTagNameForPostProcessedPosterTagName("UnifiedContainerBrowserInfo_thumbnail_data"));
    EXPECT_EQ(
        UnifiedContainerBrowserInfo().postProcessedPosterDataTagName(), "UnifiedContainerBrowserInfo_thumbnail_data");
    EXPECT_EQ(VODBundleContainerBrowserInfo().postProcessedPosterScaleTagName(),
        "VODBundleContainerBrowserInfo_thumbnail_scale");
}

TEST(ContainerViewModelTest, UnifiedContainerKnowsItsKind)
{
    auto u = unifiedContainer("LIVE_TV");
    UnifiedContainerBrowserInfo info(*u);
    EXPECT_EQ(info.unifiedContentType(), "LIVE_TV");
    EXPECT_EQ(info.title(), "Results");
    EXPECT_EQ(info.representedQVContentEntry(), 240);
}

TEST(ContainerViewModelTest, CopiesAreDeep)
{
    auto ch = channelContainer(programmeChild("p1", 72000000, 3600));
    TVChannelContainerBrowserInfo original(*ch);
    // These values are set by hand to something other than what the constructor leaves, so a field
    // forgotten in copying would show up as its default.
    original.setMayHaveMoreEntries(true);
    original.setPlaybackPosition(12.5);
    original.setCatchupStreamBuffer(30);
    EXPECT_FALSE(original.isEncrypted());
    original.setIsEncrypted(true);
    auto copy = std::dynamic_pointer_cast<TVChannelContainerBrowserInfo>(original.clone());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->mayHaveMoreEntries());
    EXPECT_EQ(copy->currentObjectsIntoContainer(), 1);
    EXPECT_EQ(copy->playbackPosition(), 12.5);
    EXPECT_EQ(copy->catchupStreamBuffer(), 30);
    EXPECT_TRUE(copy->isEncrypted());
    EXPECT_EQ(copy->startDate(), original.startDate());
    EXPECT_EQ(copy->endDate(), original.endDate());
    EXPECT_EQ(copy->callSign(), "ONE");
    EXPECT_EQ(copy->postProcessedPosterDataTagName(), original.postProcessedPosterDataTagName());

    // The access info is a shared object, so the copy must hold another instance; otherwise the
    // identifier set next would change the original too.
    ASSERT_NE(copy->accessInfo(), original.accessInfo());
    copy->accessInfo()->setContentID("other");
    copy->setTitle("Changed");
    copy->setCallSign("TWO");
    EXPECT_EQ(original.accessInfo()->contentID(), "ch1");
    EXPECT_EQ(original.title(), "One");
    EXPECT_EQ(original.callSign(), "ONE");
    // The object identifier isn't stored separately: it follows the content identifier of the
    // copy's access info, which was just changed to "other".
    EXPECT_EQ(copy->objectId(), "other");

    auto root = QVContentContainerOnDemandRoot::qvContentContainerOnDemandRoot({}, {}, {}, {});
    fillFromXML(*root, "<content>" + identifiers("root", "On demand") + "</content>");
    OnDemandRootContainerBrowserInfo rootInfo(*root);
    // copy() is declared with the base type but goes through the virtual clone(), so the object
    // behind the pointer must still be the on-demand root class.
    auto rootCopy = rootInfo.copy();
    EXPECT_EQ(rootCopy->representedQVContentEntry(), 10);
    EXPECT_TRUE(std::dynamic_pointer_cast<OnDemandRootContainerBrowserInfo>(rootCopy));
}

TEST(ContainerViewModelTest, ParentalManipulatorMasksTitlePosterAndDescriptionOfACopyOnly)
{
    auto b = bundle();
    // This bundle starts with a poster of its own, so the test covers replacing a picture and not
    // only adding one.
    b->setRawData(platform::Value(pngOf(solidImage({ 4, 4 }, graphics::Color::redColor()))),
        "VODBundleContainerBrowserInfo_thumbnail_data");
    VODBundleContainerBrowserInfo original(*b);
    ASSERT_TRUE(original.posterImage());
    auto lock = solidImage({ 2, 2 }, graphics::Color::blueColor());
    auto parental = ParentalRestrictionManipulator::restrictionManipulatorWithImage(lock, "Locked", "Locked long");

    auto masked = std::dynamic_pointer_cast<VODBundleContainerBrowserInfo>(original.clone());
    masked->applyRestrictionManipulator(*parental);
    EXPECT_EQ(masked->title(), "Locked");
    EXPECT_EQ(masked->detailInfo(), "Locked") << "the description takes the short form";
    EXPECT_EQ(masked->posterImage()->impl(), lock.impl());
    // The lock image didn't come from the provider, so applying it also clears the flag, while the
    // original keeps both its picture and its flag.
    EXPECT_FALSE(masked->posterIsCollectedFromProvider());
    EXPECT_EQ(masked->price(), "9.99") << "the price is not masked";

    EXPECT_EQ(original.title(), "Box");
    EXPECT_EQ(original.detailInfo(), "All of them");
    EXPECT_TRUE(original.posterIsCollectedFromProvider());
    EXPECT_NE(original.posterImage()->impl(), lock.impl());
}

TEST(ContainerViewModelTest, ManipulatorLeavesAbsentTextsAbsentAndRootsTouchOnlyTheTitle)
{
    auto parental = ParentalRestrictionManipulator::restrictionManipulatorWithImage(std::nullopt, "Locked", "L");
    VODBundleContainerBrowserInfo untitled;
    // Masking replaces texts that exist but doesn't invent any: a view model without title and
    // description still has none afterwards.
    untitled.applyRestrictionManipulator(*parental);
    EXPECT_FALSE(untitled.title());
    EXPECT_FALSE(untitled.detailInfo());

    TVChannelLineupContainerBrowserInfo lineup;
    lineup.setTitle("Channels");
    lineup.applyRestrictionManipulator(*parental);
    EXPECT_EQ(lineup.title(), "Locked");

    auto b = bundle();
    VODBundleContainerBrowserInfo unchanged(*b);
    // The plain base manipulator changes nothing, so it can be applied where no restriction is
    // wanted.
    unchanged.applyRestrictionManipulator(*RestrictionManipulator::restrictionManipulator());
    EXPECT_EQ(unchanged.title(), "Box");
    EXPECT_EQ(unchanged.detailInfo(), "All of them");
}

}  // namespace
