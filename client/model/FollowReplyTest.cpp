#include <gtest/gtest.h>

#include "client/model/ContentTestSupport.h"
#include "client/model/QVFollowTask.h"
#include "client/model/QVSubscribeTask.h"

namespace {

const char* kFollowReply = R"(<?xml version="1.0" encoding="UTF-8"?>
<followUp>
  <userData><customerId>cust-1</customerId><hasVOD>true</hasVOD><localizationId>en</localizationId>
    <parentalControlDefault>true</parentalControlDefault>
    <parentalData><movieRating>PG-13</movieRating><tvRating>TV-14</tvRating><movieRatingId>3</movieRatingId>
      <tvRatingId>5</tvRatingId><suggestiveDialog>true</suggestiveDialog><language>false</language>
      <sexRating>true</sexRating><violence>yes</violence><fantasyViolence>true</fantasyViolence>
      <blockUnrated>true</blockUnrated></parentalData></userData>
  <device><deviceId>dev-9</deviceId></device>
  <localization><currencyCharCode>$</currencyCharCode></localization>
  <theme><themeURI>/themes/blue</themeURI><themeVersion>7</themeVersion></theme>
  <mobileRs><userName>rs-user</userName><endPoint>http://127.0.0.1:8080/rs</endPoint></mobileRs>
  <serverversion>4.2.1</serverversion>
  <deviceRecordData><counter>12abc</counter><playTime>3600</playTime><timeInterval>2.5h</timeInterval></deviceRecordData>
  <recommendations><vodRecommendationsPath>/reco</vodRecommendationsPath><timeThreshold>30</timeThreshold></recommendations>
  <multiscreenData><multiscreenFlag>true</multiscreenFlag></multiscreenData>
</followUp>)";

std::shared_ptr<QVFollowTask> followWith(const std::string& xml)
{
    auto task = QVFollowTask::qvFollowTaskWithUUID("uuid-1", "1.0");
    fillFromXML(*task->followEntry(), xml, "followUp");
    return task;
}

TEST(FollowTaskTest, GettersReadTheReply)
{
    auto t = followWith(kFollowReply);
    EXPECT_TRUE(t->followEntry()->isValid());
    EXPECT_EQ(t->uuid(), "uuid-1");
    EXPECT_EQ(t->version(), "1.0");
    EXPECT_EQ(t->getCustomerID(), "cust-1");
    EXPECT_EQ(t->getDeviceID(), "dev-9");
    EXPECT_EQ(t->getCurrencyCharacter(), "$");
    EXPECT_TRUE(t->getHasVOD());
    EXPECT_EQ(t->getMovieRating(), "PG-13");
    EXPECT_EQ(t->getProgramRating(), "TV-14");
    EXPECT_EQ(t->getChannelTvRating(), t->getProgramRating());
    EXPECT_EQ(t->getMovieRatingId(), 3);
    EXPECT_EQ(t->getTVRatingId(), 5);
    EXPECT_TRUE(t->getSuggestiveDialogRating());
    EXPECT_FALSE(t->getLanguageRating());
    EXPECT_TRUE(t->getSexRating());
    EXPECT_FALSE(t->getViolenceRating()) << "only the exact text true";
    EXPECT_TRUE(t->getFantasyViolenceRating());
    EXPECT_TRUE(t->getBlockUnrated());
    EXPECT_TRUE(t->getParentalControlDefault());
    EXPECT_EQ(t->getThemeURI(), "/themes/blue");
    EXPECT_EQ(t->getThemeVersion(), "7");
    EXPECT_EQ(t->getLocalizationId(), "en");
    EXPECT_EQ(t->getRSUserName(), "rs-user");
    EXPECT_EQ(t->getRSService(), "http://127.0.0.1:8080/rs");
    EXPECT_EQ(t->getServerVersion(), "4.2.1");
    EXPECT_EQ(t->getPlaybackCounter(), 12) << "leading digits";
    EXPECT_EQ(t->getPlaybackTime(), 3600);
    EXPECT_EQ(t->getDeviceReportTimeInterval(), 2.5);
    EXPECT_EQ(t->getVODRecommendationsBrowseURI(), "/reco");
    EXPECT_EQ(t->getRecommendationsTimeThreshold(), 30);
    EXPECT_TRUE(t->getMSCSEnabledFlag());
}

TEST(FollowTaskTest, EmptyReplyGivesDefaults)
{
    auto t = followWith("<followUp/>");
    EXPECT_FALSE(t->getCustomerID());
    EXPECT_FALSE(t->getHasVOD());
    EXPECT_EQ(t->getMovieRatingId(), 0);
    EXPECT_EQ(t->getServerVersion(), "0.0.0");
    EXPECT_FALSE(t->getPlaybackCounter());
    EXPECT_FALSE(t->getPlaybackTime());
    EXPECT_EQ(t->getDeviceReportTimeInterval(), 0);
    EXPECT_EQ(t->getRecommendationsTimeThreshold(), 0);
    EXPECT_FALSE(t->getMSCSEnabledFlag());
    EXPECT_EQ(followWith("<followUp><deviceRecordData><counter>none</counter></deviceRecordData></followUp>")
                  ->getPlaybackCounter(),
        0);
    EXPECT_FALSE(followWith("<followUp><multiscreenData><multiscreenFlag>TRUE</multiscreenFlag></multiscreenData>"
                            "</followUp>")
                     ->getMSCSEnabledFlag());
}

struct Flags {
    bool epg, vod, playback, mse, rs, remote, recommend;
    friend bool operator==(const Flags&, const Flags&) = default;
};

Flags flagsOf(const QVServicePackage& p)
{
    return { p.epgAllowed(), p.vodAllowed(), p.playbackAllowed(), p.mseAllowed(), p.rsAllowed(), p.remoteAllowed(),
        p.recommendAllowed() };
}

std::ostream& operator<<(std::ostream& out, const Flags& f)
{
    return out << f.epg << f.vod << f.playback << f.mse << f.rs << f.remote << f.recommend;
}

std::string package(const std::string& name, const std::vector<std::string>& features)
{
    std::string xml = "<package><name>" + name + "</name><features>";
    for (const auto& f : features)
        xml += "<feature><name>" + f + "</name></feature>";
    return xml + "</features></package>";
}

struct PackageCase {
    const char* name;
    std::string servicePackages;  // inner XML of followUp
    Flags expected;
    size_t activePackages;
};

class ServicePackageTest : public testing::TestWithParam<PackageCase> { };

TEST_P(ServicePackageTest, FeaturesComeFromTheActivePackagesOnly)
{
    const auto& c = GetParam();
    auto p = followWith("<followUp>" + c.servicePackages + "</followUp>")->getServicePackage();
    EXPECT_EQ(flagsOf(p), c.expected) << c.name;
    EXPECT_EQ(p.activePackages().size(), c.activePackages) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ServicePackageTest,
    testing::Values(
        PackageCase { "no service packages: the default", "", { true, true, false, true, true, false, false }, 0 },
        PackageCase { "active package with EPG and playback",
            "<servicePackages><activePackage>Gold</activePackage><packages>"
                + package("Gold", { "EPG", "Video playback" }) + package("Silver", { "Recommendations" })
                + "</packages></servicePackages>",
            { true, false, true, false, false, false, false }, 1 },
        PackageCase { "two packages of the active name merge",
            "<servicePackages><activePackage>Gold</activePackage><packages>" + package("Gold", { "EPG" })
                + package("Gold", { "Recommendations" }) + "</packages></servicePackages>",
            { true, false, false, false, false, false, true }, 2 },
        PackageCase { "single package with a single feature",
            "<servicePackages><activePackage>One</activePackage><packages>" + package("One", { "Soft Remote Control" })
                + "</packages></servicePackages>",
            { false, false, false, false, false, true, false }, 1 },
        PackageCase { "every feature name",
            "<servicePackages><activePackage>All</activePackage><packages>"
                + package("All",
                    { "EPG", "VOD Catalog", "Video playback", "Multiscreen Experience", "Remote Scheduling Mobile",
                        "Soft Remote Control", "Recommendations" })
                + "</packages></servicePackages>",
            { true, true, true, true, true, true, true }, 1 },
        PackageCase { "feature names are case-sensitive",
            "<servicePackages><activePackage>A</activePackage><packages>" + package("A", { "epg" })
                + "</packages></servicePackages>",
            { false, false, false, false, false, false, false }, 1 },
        PackageCase { "no active package grants nothing",
            "<servicePackages><packages>" + package("Gold", { "EPG" }) + "</packages></servicePackages>",
            { false, false, false, false, false, false, false }, 0 },
        PackageCase { "package without name matches nothing",
            "<servicePackages><activePackage>Gold</activePackage><packages><package><features><feature>"
            "<name>EPG</name></feature></features></package></packages></servicePackages>",
            { false, false, false, false, false, false, false }, 0 }));

TEST(ServicePackageTest, MergingNeverClearsAFlagAndDisablingClearsEverything)
{
    QVServicePackage merged;
    merged.disableAllServices();
    EXPECT_FALSE(merged.packageInfo());
    QVServicePackage epg;
    epg.initWithDict(platform::Value(platform::Value::Dictionary { { "name", "P" },
        { "features",
            platform::Value::Dictionary { { "feature", platform::Value::Dictionary { { "name", "EPG" } } } } } }));
    QVServicePackage none;
    none.initWithDict(platform::Value(platform::Value::Dictionary { { "name", "Q" } }));
    merged.addServicePackage(epg);
    merged.addServicePackage(none);
    EXPECT_TRUE(merged.epgAllowed());
    ASSERT_EQ(merged.activePackages().size(), 2u);
    EXPECT_EQ(merged.activePackages()[0].packageName(), "P");
    EXPECT_EQ(merged.activePackages()[1].packageName(), "Q");
    EXPECT_EQ(merged.activePackages()[1].packageDesc(), "");
}

TEST(SubscribeTaskTest, WrapsTheFollowTaskWithAReplyEntryOfItsOwn)
{
    auto follow = QVFollowTask::qvFollowTaskWithUUID("u", "2.0");
    auto subscribe = QVSubscribeTask::qvSubscribeTaskWithFollowTask(follow);
    EXPECT_EQ(subscribe->followTask(), follow);
    ASSERT_TRUE(subscribe->subscribeEntry());
    EXPECT_NE(subscribe->subscribeEntry(), follow->followEntry());
    EXPECT_EQ(subscribe->subscribeEntry()->xmlRootTagName(), "followUp");
    EXPECT_EQ(subscribe->subscribeEntry()->resourceType(), 0);
}

}  // namespace
