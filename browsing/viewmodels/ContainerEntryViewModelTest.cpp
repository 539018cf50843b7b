/*
 * Checks the view models made from single child entries of a container. Each test builds a model
 * entry with a fixture, constructs a view model from it and compares the getters with the values
 * the fixture put in. The construction is the only moment the entry is read here, so raw poster
 * data has to be stored on the entry first. The copy and masking tests then change one object and
 * read the other, which shows what a clone shares with its source and what it doesn't.
 */
#include <gtest/gtest.h>

#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/EPGProgramsBrowserEntryInfoInTimeFrame.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserContainerEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "browsing/viewmodels/VODBundleBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "browsing/viewmodels/ViewModelTestSupport.h"

namespace {

using namespace fixtures;

TEST(ContainerEntryViewModelTest, AccessInfoNeverCarriesTheResourceIdentifier)
{
    auto a = asset();
    // Asserted first so that the last check means something: the entry does have a resource
    // identifier, and the view model's access info still comes out without one.
    ASSERT_EQ(a->resourceID(), "res-a1");
    VODAssetBrowserEntryInfo info(*a);
    EXPECT_EQ(info.title(), "Film");
    EXPECT_EQ(info.index(), 0);
    auto access = info.accessInfo();
    ASSERT_TRUE(access);
    EXPECT_EQ(access->contentID(), "a1");
    EXPECT_EQ(access->browseID(), "p-a1");
    EXPECT_EQ(access->getURI(), "/get/a1");
    EXPECT_EQ(access->browseURI(), "/browse/a1");
    EXPECT_FALSE(access->resourceID());
}

TEST(ContainerEntryViewModelTest, AssetFields)
{
    auto a = asset();
    VODAssetBrowserEntryInfo info(*a);
    EXPECT_EQ(info.price(), "0.0");
    EXPECT_TRUE(info.isFree());
    // The free and purchased flags are separate values: this asset is both, while the one priced
    // 3.5 in the next test is purchased but not free.
    EXPECT_TRUE(info.isPurchased());
    EXPECT_EQ(info.detailInfo(), "Long story");
    EXPECT_EQ(info.rating(), "PG-13");
    EXPECT_EQ(info.ratingType(), "MPAA");
    EXPECT_EQ(info.ratingId(), 4);
    EXPECT_TRUE(info.restricted());
    EXPECT_TRUE(info.languageRating());
    EXPECT_FALSE(info.sexRating());
    EXPECT_TRUE(info.isRecommendationsDefined());
    EXPECT_EQ(info.recommendedRating(), "4");
    EXPECT_TRUE(info.isHLSContent());
    EXPECT_EQ(info.representedQVContentEntry(), 13);
}

TEST(ContainerEntryViewModelTest, AssetWithoutRecommendationsAndPurchasedNotFree)
{
    auto a = filled(QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset({}, {}, {}, {}),
        identifiers("a2") + "<price>3.5</price><resource><id>r</id></resource>");
    VODAssetBrowserEntryInfo info(*a);
    EXPECT_FALSE(info.isRecommendationsDefined());
    // An asset without recommendations answers the text "-1", not an absent value. Absence is what
    // a view model built from an entry of another class gives, so callers must tell the two apart.
    EXPECT_EQ(info.recommendedRating(), "-1");
    EXPECT_TRUE(info.isPurchased());
    EXPECT_FALSE(info.isFree());
    EXPECT_FALSE(info.restricted());
}

TEST(ContainerEntryViewModelTest, BundleFieldsIncludeTheWholeParentalBlock)
{
    auto b = bundle("0.0");
    VODBundleBrowserEntryInfo info(*b);
    EXPECT_TRUE(info.isFree());
    EXPECT_TRUE(info.isPurchased());
    EXPECT_EQ(info.detailInfo(), "All of them");
    EXPECT_EQ(info.ratingType(), "MPAA");
    EXPECT_TRUE(info.restricted());
    EXPECT_EQ(info.representedQVContentEntry(), 12);
}

TEST(ContainerEntryViewModelTest, LineupChannelFields)
{
    auto ch = filled(QVContentContainerTVChannel::qvContentContainerTVChannel({}, {}, {}, {}),
        identifiers("ch2", "Two") + "<callSign>TWO</callSign><number>2</number>");
    TVChannelLineupBrowserEntryInfo info(*ch);
    // The channel kind is 0, and the object identifier is the content identifier, ch2.
    EXPECT_EQ(info.contentType(), 0);
    EXPECT_EQ(info.objectId(), "ch2");
    EXPECT_EQ(info.callSign(), "TWO");
    EXPECT_EQ(info.channelNumber(), "2");
    // The getter returns an optional, so a channel without a stream URL gives an empty one, and
    // the HLS flag stays false with it.
    EXPECT_FALSE(info.pathToPlayableResource()) << "no stream URL";
    EXPECT_FALSE(info.isHLSContent());
    EXPECT_EQ(info.channelId(), "ch2") << "the content identifier without a channel rule";
    EXPECT_EQ(info.representedQVContentEntry(), 21);

    // The fuller fixture covers the opposite branch: with a stream URL present the path is filled.
    auto full = channelContainer();
    TVChannelLineupBrowserEntryInfo withStream(*full);
    EXPECT_EQ(withStream.pathToPlayableResource(), "http://127.0.0.1/one.m3u8");
    EXPECT_TRUE(withStream.networkRecordable());
    EXPECT_TRUE(withStream.isHighDef());
    EXPECT_EQ(withStream.ratingId(), 4);
}

TEST(ContainerEntryViewModelTest, ProgrammeWindowAndDuration)
{
    auto p = programme();
    EPGProgramBrowserEntryInfo info(*p);
    ASSERT_TRUE(info.startDate());
    ASSERT_TRUE(info.endDate());
    // The times are seconds: 20 * 3600 = 72000 for the start and 21.5 * 3600 = 77400 for the end.
    // Their difference, 5400, is the 90 minutes expected as the duration.
    EXPECT_EQ(info.startDate()->secondsSince1970, 72000);  // 20:00
    EXPECT_EQ(info.endDate()->secondsSince1970, 77400);  // 21:30
    EXPECT_EQ(info.duration(), 5400);
    EXPECT_EQ(info.detailInfo(), "Today");
    EXPECT_EQ(info.channelId(), "cid-ch1");
    EXPECT_TRUE(info.restricted());
    // Building from a programme attaches no channel; one is present only after setChannelInfo, as
    // the copy test below does.
    EXPECT_FALSE(info.channelInfo());
    EXPECT_EQ(info.representedQVContentEntry(), 22);
}

TEST(ContainerEntryViewModelTest, UnifiedSubclassesKeepTheirKindAndOwnPosterTags)
{
    auto u = unifiedEntry("TV_SCHEDULE");
    // The tag carries the name of the detail class, and both view models are then built from this
    // same entry. Only the detail one may find the picture, although the two represent the same
    // unified entry.
    u->setRawData(platform::Value(pngOf(solidImage({ 2, 2 }, graphics::Color::redColor()))),
        "UnifiedContainerBrowserDetailEntryInfo_thumbnail_data");
    UnifiedContainerBrowserDetailEntryInfo detail(*u);
    UnifiedContainerBrowserContainerEntryInfo container(*u);
    EXPECT_EQ(detail.unifiedContentType(), "TV_SCHEDULE");
    EXPECT_EQ(container.unifiedContentType(), "TV_SCHEDULE");
    EXPECT_TRUE(detail.posterImage());
    EXPECT_FALSE(container.posterImage()) << "a poster stored for one unified class is not found by the other";
    EXPECT_EQ(container.postProcessedPosterDataTagName(), "UnifiedContainerBrowserContainerEntryInfo_thumbnail_data");
    EXPECT_EQ(detail.representedQVContentEntry(), 241);
    EXPECT_EQ(container.representedQVContentEntry(), 240);

    // clone() returns a base pointer, so the cast succeeds only if the copy has the full derived
    // type. A subclass that forgot to override clone() would yield a base object and a null
    // pointer here.
    auto copy = std::dynamic_pointer_cast<UnifiedContainerBrowserDetailEntryInfo>(detail.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->postProcessedPosterDataTagName(), "UnifiedContainerBrowserDetailEntryInfo_thumbnail_data");
}

TEST(ContainerEntryViewModelTest, EntryOfAnotherClassKeepsDefaultsButReadsThePoster)
{
    // A category is handed to the asset view model on purpose. The title is common to all entries
    // and is filled, the poster is found by the view model's own tag, and the asset fields stay
    // absent.
    auto c = category();
    c->setRawData(platform::Value(pngOf(solidImage({ 2, 2 }, graphics::Color::redColor()))),
        "VODAssetBrowserEntryInfo_thumbnail_data");
    VODAssetBrowserEntryInfo info(*c);
    EXPECT_EQ(info.title(), "Films");
    EXPECT_TRUE(info.posterImage());
    EXPECT_FALSE(info.price());
    EXPECT_FALSE(info.recommendedRating());
    EXPECT_FALSE(info.isRecommendationsDefined());
}

TEST(ContainerEntryViewModelTest, CopiesKeepTheIndexAndCopyTheAttachedChannel)
{
    auto p = programme();
    EPGProgramBrowserEntryInfo original(*p);
    original.setIndex(7);
    auto ch = channelContainer();
    auto channel = std::make_shared<TVChannelLineupBrowserEntryInfo>(*ch);
    // The same channel object stays reachable through this local pointer, so later checks can see
    // whether changes to the copy leak back into it.
    original.setChannelInfo(channel);

    auto copy = std::dynamic_pointer_cast<EPGProgramBrowserEntryInfo>(original.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->index(), 7);
    EXPECT_EQ(copy->startDate(), original.startDate());
    EXPECT_EQ(copy->duration(), 5400);
    auto copiedChannel = std::dynamic_pointer_cast<TVChannelLineupBrowserEntryInfo>(copy->channelInfo());
    ASSERT_TRUE(copiedChannel);
    // Compares pointers: the copy must own another channel object, not a second reference to this
    // one.
    EXPECT_NE(copiedChannel, channel);
    copiedChannel->setTitle("Renamed");
    // Goes one level deeper than the title: the channel's access info is itself a shared object,
    // so it has to be duplicated together with the channel.
    copiedChannel->accessInfo()->setContentID("x");
    EXPECT_EQ(channel->title(), "One");
    EXPECT_EQ(channel->accessInfo()->contentID(), "ch1");

    // Plain fields are checked the other way round as well: writing to the copy leaves the
    // original's index and description as they were.
    copy->setIndex(1);
    copy->setDetailInfo("changed");
    EXPECT_EQ(original.index(), 7);
    EXPECT_EQ(original.detailInfo(), "Today");
}

TEST(ContainerEntryViewModelTest, TimeFrameCopySharesTheProgrammesButNotTheList)
{
    auto p = programme();
    EPGProgramsBrowserEntryInfoInTimeFrame frame;
    frame.setStartDate(platform::Date { 72000 });
    frame.setEndDate(platform::Date { 77400 });
    frame.addEpgProgram(std::make_shared<EPGProgramBrowserEntryInfo>(*p));

    auto copy = frame.clone();
    EXPECT_EQ(copy->startDate(), frame.startDate());
    EXPECT_EQ(copy->endDate(), frame.endDate());
    ASSERT_EQ(copy->epgPrograms().size(), 1u);
    // Both sides are shared pointers, so equality means the same programme object and not merely
    // equal contents. This is why the title set through the copy shows up in the frame.
    EXPECT_EQ(copy->epgPrograms()[0], frame.epgPrograms()[0]);
    copy->epgPrograms()[0]->setTitle("Seen by both");
    EXPECT_EQ(frame.epgPrograms()[0]->title(), "Seen by both");

    // Added after cloning, so the frame grows to 2 while the copy stays at 1: the lists are
    // separate even though their elements are shared.
    frame.addEpgProgram(std::make_shared<EPGProgramBrowserEntryInfo>(*p));
    EXPECT_EQ(frame.epgPrograms().size(), 2u);
    EXPECT_EQ(copy->epgPrograms().size(), 1u);
}

TEST(ContainerEntryViewModelTest, ParentalManipulatorMasksTitleDescriptionAndPoster)
{
    auto lock = solidImage({ 2, 2 }, graphics::Color::blueColor());
    auto parental = ParentalRestrictionManipulator::restrictionManipulatorWithImage(lock, "Locked", "Locked long");
    auto a = asset();
    VODAssetBrowserEntryInfo original(*a);
    // The manipulator changes the view model it is applied to, so masking works on a clone and the
    // unmasked original is kept.
    auto masked = std::dynamic_pointer_cast<VODAssetBrowserEntryInfo>(original.clone());
    masked->applyRestrictionManipulator(*parental);
    EXPECT_EQ(masked->title(), "Locked");
    // The description takes the short text "Locked", not the long one given to the manipulator.
    EXPECT_EQ(masked->detailInfo(), "Locked");
    ASSERT_TRUE(masked->posterImage());
    // Comparing the implementations shows that the poster is the lock image itself and not a
    // picture that merely looks like it.
    EXPECT_EQ(masked->posterImage()->impl(), lock.impl());
    EXPECT_EQ(original.title(), "Film");
    EXPECT_EQ(original.detailInfo(), "Long story");
    // The asset had no poster at all, so the mask supplies one even where there was nothing to
    // replace.
    EXPECT_FALSE(original.posterImage());

    // A category entry has no description: title and poster only.
    VODCategoryBrowserEntryInfo categoryEntry;
    categoryEntry.setTitle("Kids");
    categoryEntry.applyRestrictionManipulator(*parental);
    EXPECT_EQ(categoryEntry.title(), "Locked");
    EXPECT_TRUE(categoryEntry.posterImage());

    // A line-up channel: title and poster, nothing else.
    auto ch = channelContainer();
    TVChannelLineupBrowserEntryInfo channel(*ch);
    channel.applyRestrictionManipulator(*parental);
    EXPECT_EQ(channel.title(), "Locked");
    // The call sign still identifies a masked channel, because the mask covers only the title and
    // the poster.
    EXPECT_EQ(channel.callSign(), "ONE");
}

}  // namespace
