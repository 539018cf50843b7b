#include <gtest/gtest.h>

#include "client/promoted/QVPromotedContentManager.h"
#include "testing/PngWriter.h"
#include "testing/TestHttpServer.h"

namespace {

class PromotedContentTest : public testing::Test {
protected:
    void SetUp() override
    {
        server = qvtest::TestHttpServer::http();
        server->route("GET", "/img/1.png", { 200, {}, qvtest::PngWriter::solidImage(11, 5, 0x112233) });
        server->route("GET", "/img/3.png", { 200, {}, qvtest::PngWriter::solidImage(33, 5, 0x445566) });
        manager = QVPromotedContentManager::promotedContentManager();
    }

    std::string list(const std::vector<std::pair<std::string, std::string>>& banners)
    {
        std::string xml = "<banners>";
        for (const auto& [uri, duration] : banners)
            xml += "<content><uri>" + uri + "</uri><duration>" + duration + "</duration></content>";
        return xml + "<other/></banners>";
    }

    int nextWidth(int32_t* duration)
    {
        auto image
            = manager->getImageForNextComponentWithKey(QVPromotedContentManager::kWatchScreenBannerKey, duration);
        return image ? image->pixelWidth() : -1;
    }

    std::unique_ptr<qvtest::TestHttpServer> server;
    std::shared_ptr<QVPromotedContentManager> manager;
};

}  // namespace

TEST_F(PromotedContentTest, HandsOutBannersInTurnSkippingOnesThatDoNotLoad)
{
    server->route("GET", "/banners.xml",
        { 200, {},
            list({ { server->url("/img/1.png"), "10s" }, { server->url("/img/2.png"), "20" },
                { server->url("/img/3.png"), "30" } }) });
    std::optional<platform::Error> error;
    manager->collectContentMetadataFromServer(server->url(""), "/banners.xml", &error);
    EXPECT_FALSE(error);
    int32_t duration = -1;
    EXPECT_EQ(nextWidth(&duration), 11);
    EXPECT_EQ(duration, 10);
    EXPECT_EQ(nextWidth(&duration), 33);
    EXPECT_EQ(duration, 30);
    EXPECT_EQ(nextWidth(&duration), 11);
    EXPECT_EQ(manager->currentResourceIndex(), 0);
}

TEST_F(PromotedContentTest, NoLoadableBannerAnswersNothing)
{
    server->route("GET", "/banners.xml",
        { 200, {}, list({ { server->url("/img/none.png"), "5" }, { "file:///etc/passwd", "5" }, { "", "x" } }) });
    manager->collectContentMetadataFromServer(server->url(""), "/banners.xml", nullptr);
    int32_t duration = -1;
    EXPECT_EQ(nextWidth(&duration), -1);
    EXPECT_EQ(duration, 0);
    EXPECT_EQ(manager->nextResourceIndex(), -1);
    for (const auto& r : server->requests())
        EXPECT_NE(r.path, "/etc/passwd");
}

TEST_F(PromotedContentTest, ReplacingTheListStartsTheIndexesOver)
{
    server->route("GET", "/long.xml",
        { 200, {},
            list({ { server->url("/img/1.png"), "1" }, { server->url("/img/1.png"), "2" },
                { server->url("/img/3.png"), "3" } }) });
    server->route("GET", "/short.xml", { 200, {}, list({ { server->url("/img/3.png"), "9" } }) });
    manager->collectContentMetadataFromServer(server->url(""), "/long.xml", nullptr);
    int32_t duration = 0;
    nextWidth(&duration);
    nextWidth(&duration);
    ASSERT_EQ(manager->nextResourceIndex(), 2);
    manager->collectContentMetadataFromServer(server->url(""), "/short.xml", nullptr);
    EXPECT_EQ(nextWidth(&duration), 33);
    EXPECT_EQ(duration, 9);
    // A key without a list answers nothing.
    EXPECT_FALSE(manager->getImageForNextComponentWithKey("otherKey", &duration));
    EXPECT_EQ(duration, 0);
}

TEST_F(PromotedContentTest, FailedFetchesReportAndKeepThePreviousList)
{
    server->route("GET", "/banners.xml", { 200, {}, list({ { server->url("/img/1.png"), "4" } }) });
    server->route("GET", "/missing.xml", { 404, {}, "<error/>" });
    server->route("GET", "/broken.xml", { 200, {}, "not xml at all" });
    manager->collectContentMetadataFromServer(server->url(""), "/banners.xml", nullptr);

    std::optional<platform::Error> error;
    manager->collectContentMetadataFromServer(server->url(""), "/missing.xml", &error);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is("quorvel", -1));
    manager->collectContentMetadataFromServer(server->url(""), "/broken.xml", &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "quorvel");
    int32_t duration = 0;
    EXPECT_EQ(nextWidth(&duration), 11);
    EXPECT_EQ(duration, 4);
}
