#include <gtest/gtest.h>

#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/TVChannelDetailEntryInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/UnifiedDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/ViewModelTestSupport.h"

namespace {

using namespace fixtures;

TEST(DetailViewModelTest, AssetFields)
{
    auto a = asset();
    VODAssetDetailEntryInfo info(*a);
    EXPECT_EQ(info.title(), "Film");
    EXPECT_EQ(info.accessInfo()->resourceID(), "res-a1") << "a detail access info carries the resource id";
    EXPECT_EQ(info.detailInfo(), "Long story");
    EXPECT_EQ(info.cast(), "Actor A");
    EXPECT_EQ(info.directedBy(), "Director D");
    EXPECT_EQ(info.year(), "1999");
    EXPECT_EQ(info.duration(), 5400);
    EXPECT_EQ(info.providerID(), "prov");
    EXPECT_EQ(info.availableUntil(), "2027-01-01");
    EXPECT_EQ(info.genre(), "Drama");
    EXPECT_TRUE(info.isHighDef());
    EXPECT_EQ(info.price(), "0.0");
    EXPECT_TRUE(info.isFree());
    EXPECT_TRUE(info.isPurchased());
    EXPECT_TRUE(info.isHLSContent());
    EXPECT_EQ(info.playableResourceID(), "res-a1");
    EXPECT_EQ(info.pathToPlayableResource(), "http://127.0.0.1/a1.m3u8");
    EXPECT_EQ(info.playbackPosition(), 600);
    EXPECT_EQ(info.startupPlaybackPosition(), 600);
    EXPECT_EQ(info.ratingType(), "MPAA");
    EXPECT_TRUE(info.restricted());
    EXPECT_TRUE(info.violenceRating());
    EXPECT_EQ(info.recommendedRating(), "4");
    EXPECT_EQ(info.contentType(), 1);
    EXPECT_EQ(info.objectId(), "res-a1");
    EXPECT_EQ(info.representedQVContentEntry(), 13);

    auto trailerInfo = info.trailerAccessInfo();
    ASSERT_TRUE(trailerInfo);
    EXPECT_EQ(trailerInfo->contentID(), "t1");
    EXPECT_EQ(trailerInfo->getURI(), "/get/t1");
    EXPECT_EQ(trailerInfo->resourceID(), "");
    EXPECT_FALSE(trailerInfo->browseID());
    EXPECT_FALSE(trailerInfo->browseURI());
}

struct RunTimeCase {
    const char* name;
    std::string extraXml;
    double duration;
    bool hasTrailer;
};

class AssetReadingTest : public testing::TestWithParam<RunTimeCase> { };

TEST_P(AssetReadingTest, RunTimeAndTrailer)
{
    const auto& c = GetParam();
    auto a
        = filled(QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset({}, {}, {}, {}), identifiers("a") + c.extraXml);
    VODAssetDetailEntryInfo info(*a);
    EXPECT_EQ(info.duration(), c.duration) << c.name;
    EXPECT_EQ(info.trailerAccessInfo() != nullptr, c.hasTrailer) << c.name;
    EXPECT_EQ(info.playbackPosition(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, AssetReadingTest,
    testing::Values(RunTimeCase { "no run time, no trailer", "", 0, false },
        RunTimeCase { "plain run time", "<runtime>5400</runtime>", 5400, false },
        RunTimeCase { "leading blanks and trailing text", "<runtime>  90 min</runtime>", 90, false },
        RunTimeCase { "no leading number", "<runtime>n/a</runtime>", 0, false },
        RunTimeCase { "trailer id alone", "<trailerId>t</trailerId>", 0, false },
        RunTimeCase { "trailer uri alone", "<trailerUri>/t</trailerUri>", 0, false },
        RunTimeCase { "both trailer fields", "<trailerId>t</trailerId><trailerUri>/t</trailerUri>", 0, true }));

TEST(DetailViewModelTest, ChannelFields)
{
    auto ch = channelEntry();
    TVChannelDetailEntryInfo info(*ch);
    EXPECT_EQ(info.accessInfo()->resourceID(), "res-ch1");
    EXPECT_EQ(info.callSign(), "ONE");
    EXPECT_EQ(info.channelNumber(), "7");
    EXPECT_EQ(info.pathToPlayableResource(), "http://127.0.0.1/one.m3u8");
    EXPECT_FALSE(info.playableResourceID());
    EXPECT_EQ(info.playbackPosition(), 0);
    EXPECT_EQ(info.startupPlaybackPosition(), 0);
    EXPECT_EQ(info.contentType(), 0);
    EXPECT_EQ(info.objectId(), "ch1");
    EXPECT_TRUE(info.restricted());
    EXPECT_EQ(info.representedQVContentEntry(), 21);
}

TEST(DetailViewModelTest, ProgrammeFieldsAndGenericTypeCode)
{
    auto p = programme();
    EPGProgramDetailEntryInfo info(*p);
    EXPECT_EQ(info.representedQVContentEntry(), 255);
    EXPECT_EQ(info.startDate()->secondsSince1970, 72000);
    EXPECT_EQ(info.endDate()->secondsSince1970, 77400);
    EXPECT_EQ(info.duration(), 5400);
    EXPECT_EQ(info.cast(), "Anchor");
    EXPECT_EQ(info.directedBy(), "Producer");
    EXPECT_EQ(info.genre(), "Info");
    EXPECT_EQ(info.detailInfo(), "Today");
    EXPECT_EQ(info.seriesId(), "s1");
    EXPECT_EQ(info.channelId(), "cid-ch1");
    EXPECT_EQ(info.ratingId(), 4);
    EXPECT_FALSE(info.channelInfo());
    EXPECT_EQ(info.postProcessedPosterDataTagName(), "EPGProgramDetailEntryInfo_thumbnail_data");
}

TEST(DetailViewModelTest, TrailerIsAlwaysRestrictedAndHasNoPoster)
{
    auto t = trailer();
    TrailerAssetDetailEntryInfo info(*t);
    EXPECT_TRUE(info.restricted());
    EXPECT_TRUE(info.violenceRating());
    EXPECT_TRUE(info.sexRating());
    EXPECT_TRUE(info.suggestiveDialogRating());
    EXPECT_TRUE(info.fantasyViolenceRating());
    EXPECT_TRUE(info.languageRating());
    EXPECT_EQ(info.rating(), "") << "not the entry's R";
    EXPECT_EQ(info.ratingType(), "");
    EXPECT_EQ(info.ratingId(), 0);
    EXPECT_EQ(info.playableResourceID(), "");
    EXPECT_EQ(info.pathToPlayableResource(), "http://127.0.0.1/t1.m3u8");
    EXPECT_TRUE(info.isHLSContent());
    EXPECT_EQ(info.playbackPosition(), 0);
    EXPECT_EQ(info.detailInfo(), "Short look");
    EXPECT_EQ(info.contentType(), 3);
    EXPECT_EQ(info.objectId(), "t1");
    EXPECT_EQ(info.representedQVContentEntry(), 14);
}

TEST(DetailViewModelTest, UnifiedReadsItsKindWhateverTheEntryClass)
{
    auto a = asset("<contentType>ASSET</contentType>");
    UnifiedDetailEntryInfo info(*a);
    EXPECT_EQ(info.unifiedContentType(), "ASSET");
    EXPECT_EQ(info.representedQVContentEntry(), 241);
}

TEST(DetailViewModelTest, CopiesAreDeepDownToTheTrailerAccessInfoAndTheChannel)
{
    auto a = asset();
    VODAssetDetailEntryInfo original(*a);
    auto copy = std::dynamic_pointer_cast<VODAssetDetailEntryInfo>(original.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->duration(), 5400);
    EXPECT_EQ(copy->startupPlaybackPosition(), 600);
    EXPECT_EQ(copy->cast(), "Actor A");
    ASSERT_NE(copy->trailerAccessInfo(), original.trailerAccessInfo());
    copy->trailerAccessInfo()->setContentID("t2");
    copy->accessInfo()->setResourceID("r2");
    copy->setPlaybackPosition(1);
    EXPECT_EQ(original.trailerAccessInfo()->contentID(), "t1");
    EXPECT_EQ(original.objectId(), "res-a1");
    EXPECT_EQ(copy->objectId(), "r2");
    EXPECT_EQ(original.playbackPosition(), 600);

    auto p = programme();
    EPGProgramDetailEntryInfo programmeInfo(*p);
    auto ch = channelContainer();
    programmeInfo.setChannelInfo(std::make_shared<TVChannelLineupBrowserEntryInfo>(*ch));
    auto programmeCopy = programmeInfo.copy();
    auto channelCopy = std::dynamic_pointer_cast<EPGProgramDetailEntryInfo>(programmeCopy)->channelInfo();
    ASSERT_TRUE(channelCopy);
    EXPECT_NE(channelCopy, programmeInfo.channelInfo());
    channelCopy->setTitle("Other");
    EXPECT_EQ(programmeInfo.channelInfo()->title(), "One");
}

TEST(DetailViewModelTest, ParentalManipulatorMasksEveryListedText)
{
    auto lock = solidImage({ 2, 2 }, graphics::Color::blueColor());
    auto parental = ParentalRestrictionManipulator::restrictionManipulatorWithImage(lock, "Locked", "Locked long");

    auto a = asset();
    VODAssetDetailEntryInfo original(*a);
    auto asCopy = std::dynamic_pointer_cast<VODAssetDetailEntryInfo>(original.clone());
    asCopy->applyRestrictionManipulator(*parental);
    for (const auto& text :
        { asCopy->title(), asCopy->detailInfo(), asCopy->genre(), asCopy->directedBy(), asCopy->cast() })
        EXPECT_EQ(text, "Locked");
    EXPECT_EQ(asCopy->year(), "1999") << "the release year is not masked";
    EXPECT_EQ(asCopy->posterImage()->impl(), lock.impl());
    EXPECT_EQ(original.title(), "Film");
    EXPECT_EQ(original.cast(), "Actor A");

    VODAssetDetailEntryInfo sparse;
    sparse.setTitle("Only a title");
    sparse.applyRestrictionManipulator(*parental);
    EXPECT_EQ(sparse.title(), "Locked");
    EXPECT_FALSE(sparse.detailInfo()) << "absent texts stay absent";
    EXPECT_FALSE(sparse.genre());
    EXPECT_FALSE(sparse.cast());

    auto p = programme();
    EPGProgramDetailEntryInfo programmeInfo(*p);
    programmeInfo.applyRestrictionManipulator(*parental);
    EXPECT_EQ(programmeInfo.genre(), "Locked");
    EXPECT_EQ(programmeInfo.cast(), "Locked");
    EXPECT_EQ(programmeInfo.seriesId(), "s1");

    auto t = trailer();
    TrailerAssetDetailEntryInfo trailerInfo(*t);
    trailerInfo.applyRestrictionManipulator(*parental);
    EXPECT_EQ(trailerInfo.title(), "Locked");
    EXPECT_EQ(trailerInfo.detailInfo(), "Locked");

    auto ch = channelEntry();
    TVChannelDetailEntryInfo channelInfo(*ch);
    channelInfo.applyRestrictionManipulator(*parental);
    EXPECT_EQ(channelInfo.title(), "Locked");
    EXPECT_EQ(channelInfo.posterImage()->impl(), lock.impl());
}

}  // namespace
