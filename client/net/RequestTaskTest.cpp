#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/net/QVNetworkRequestTask.h"

using platform::Value;
using Dictionary = Value::Dictionary;

namespace {

struct BuildCase {
    const char* name;
    Dictionary request;
    bool builds;
    std::optional<std::string> url;
    std::optional<std::string> body;
    bool isXML;
};

Dictionary dict(std::initializer_list<std::pair<const std::string, Value>> entries)
{
    return Dictionary(entries);
}

Dictionary request(const char* method, Dictionary extra)
{
    Dictionary r = dict({ { "serverURL", "https://bo.example" }, { "port", "8443" }, { "method", method } });
    for (auto& [k, v] : extra)
        r[k] = v;
    return r;
}

class URLAndBodyTest : public testing::TestWithParam<BuildCase> { };

TEST_P(URLAndBodyTest, BuildsTheShapesOfTheCalls)
{
    const auto& c = GetParam();
    auto task = QVNetworkRequestTask::qvNetworkRequestTask(c.request);
    EXPECT_EQ(task->constructWSCallURLAndBody(), c.builds) << c.name;
    EXPECT_EQ(task->urlForWSCall(), c.url) << c.name;
    EXPECT_EQ(task->bodyForWSCall(), c.body) << c.name;
    EXPECT_EQ(task->isBodyXML(), c.isXML) << c.name;
    EXPECT_EQ(task->getCacheTag(), c.builds ? c.url : std::nullopt) << c.name;
}

const std::string kBase = "https://bo.example:8443";

INSTANTIATE_TEST_SUITE_P(Table, URLAndBodyTest,
    testing::Values(BuildCase { "GET without parameters is the base",
                        request("GET", dict({ { "call", "/orb-ws-client/api/content/list" } })), true,
                        kBase + "/orb-ws-client/api/content/list", std::nullopt, false },
        BuildCase { "no port, no call", dict({ { "serverURL", "http://h" }, { "method", "GET" } }), true, "http://h",
            std::nullopt, false },
        BuildCase { "get URI as path parameter, kept as it stands",
            request("GET",
                dict({ { "call", "/orb-ws-client" }, { "parameters", dict({ { "path", "/api/content/x%20y?a=b" } }) },
                    { "parametersOrder", Value::Array { "path" } } })),
            true, kBase + "/orb-ws-client/api/content/x%20y?a=b", std::nullopt, false },
        BuildCase { "two ordered values: the first without separator",
            request("GET",
                dict({ { "call", "/c" }, { "parameters", dict({ { "p1", "a" }, { "p2", "b" } }) },
                    { "parametersOrder", Value::Array { "p1", "p2" } } })),
            true, kBase + "/ca/b", std::nullopt, false },
        BuildCase { "resource with query pairs in sorted order",
            request("GET",
                dict({ { "call", "/orb-ws-client" },
                    { "parameters", dict({ { "id", "/res/42" }, { "width", "100" }, { "height", "300" } }) },
                    { "parametersOrder", Value::Array { "id" } } })),
            true, kBase + "/orb-ws-client/res/42?height=300&width=100", std::nullopt, false },
        BuildCase { "ordered parameter missing fails though others are there",
            request("GET",
                dict({ { "call", "/c" }, { "parameters", dict({ { "width", "1" } }) },
                    { "parametersOrder", Value::Array { "id" } } })),
            false, std::nullopt, std::nullopt, false },
        BuildCase { "no server URL fails", dict({ { "method", "GET" }, { "call", "/c" } }), false, std::nullopt,
            std::nullopt, false },
        BuildCase { "search text cannot add parameters",
            request(
                "GET", dict({ { "call", "/b" }, { "parameters", dict({ { "searchText", "tom & jerry=1+2 50%" } }) } })),
            true, kBase + "/b?searchText=tom%20%26%20jerry%3D1%2B2%2050%25", std::nullopt, false },
        BuildCase { "unreserved characters kept, UTF-8 encoded",
            request("GET", dict({ { "parameters", dict({ { "q", "a-b.c_d~e\xc3\xa9" } }) } })), true,
            kBase + "?q=a-b.c_d~e%C3%A9", std::nullopt, false },
        BuildCase { "login form body with a reserved password",
            request("POST",
                dict({ { "call", "/orb-ws-client/api/login/auth" },
                    { "parameters", dict({ { "accountId", "acc 1" }, { "password", "p&w+d%=x" } }) } })),
            true, kBase + "/orb-ws-client/api/login/auth", "accountId=acc%201&password=p%26w%2Bd%25%3Dx", false },
        BuildCase { "POST with an XML body",
            request("POST",
                dict({ { "call", "/orb-ws-client/api/login/follow" },
                    { "parameters", dict({ { "QVpostBodyContent", "<device a=\"1\">&amp;</device>" } }) } })),
            true, kBase + "/orb-ws-client/api/login/follow", "<device a=\"1\">&amp;</device>", true },
        BuildCase { "XML body drops pairs already added",
            request("POST",
                dict({ { "parameters", dict({ { "AAA", "1" }, { "QVpostBodyContent", "<x/>" }, { "zz", "2" } }) } })),
            true, kBase, "<x/>", true },
        BuildCase { "empty POST has no body",
            request("POST", dict({ { "call", "/orb-ws-client/api/user/bookmark/R/125" } })), true,
            kBase + "/orb-ws-client/api/user/bookmark/R/125", std::nullopt, false },
        BuildCase { "other method builds but sets no URL", request("PUT", dict({ { "call", "/c" } })), true,
            std::nullopt, std::nullopt, false }));

TEST(RequestTask, BuildsOnceAndIgnoresLaterChanges)
{
    auto task = QVNetworkRequestTask::qvNetworkRequestTask(request("GET", dict({ { "call", "/one" } })));
    ASSERT_EQ(task->getCacheTag(), kBase + "/one");
    task->setRequestValue("call", "/two");
    EXPECT_TRUE(task->constructWSCallURLAndBody());
    EXPECT_EQ(task->urlForWSCall(), kBase + "/one");
}

struct FlagsCase {
    const char* name;
    const char* method;
    std::optional<int> useCache;
    bool read;
    bool write;
    int64_t type;
};

class CacheFlagsTest : public testing::TestWithParam<FlagsCase> { };

TEST_P(CacheFlagsTest, CountOnlyForGET)
{
    const auto& c = GetParam();
    Dictionary r = request(c.method, {});
    if (c.useCache) r["useCache"] = *c.useCache;
    auto task = QVNetworkRequestTask::qvNetworkRequestTask(r);
    EXPECT_EQ(task->canUseCacheForRead(), c.read) << c.name;
    EXPECT_EQ(task->canUseCacheForWrite(), c.write) << c.name;
    EXPECT_EQ(task->cacheType(), c.type) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, CacheFlagsTest,
    testing::Values(FlagsCase { "GET 0", "GET", 0, false, false, 0 },
        FlagsCase { "GET 3 kept", "GET", 3, true, true, 0 }, FlagsCase { "GET 4099 weak", "GET", 4099, true, true, 1 },
        FlagsCase { "GET read only", "GET", 1, true, false, 0 },
        FlagsCase { "GET without useCache", "GET", std::nullopt, false, false, 0 },
        FlagsCase { "POST ignores 4099", "POST", 4099, false, false, 0 }));

TEST(RequestTask, FactoryFillsTheDictionaryAndUserDataIsMadeOnFirstWrite)
{
    auto task = QVNetworkRequestTask::qvNetworkRequestTaskToServer("http://h", std::nullopt, "GET", "JSESSIONID=1");
    auto r = task->request();
    EXPECT_EQ(r.count("port"), 0u);
    EXPECT_EQ(r.at("cookie").stringOr(), "JSESSIONID=1");
    EXPECT_EQ(task->statusCode(), 0);
    EXPECT_FALSE(task->response());
    EXPECT_FALSE(task->userData());
    task->setUserDataValue("cookie", "c=1");
    ASSERT_TRUE(task->userData());
    EXPECT_EQ(task->userDataValue("cookie").stringOr(), "c=1");

    auto noSession = QVNetworkRequestTask::qvNetworkRequestTaskToServer("http://h", "80", "GET", std::nullopt);
    EXPECT_EQ(noSession->request().count("cookie"), 0u);
    EXPECT_EQ(noSession->getCacheTag(), "http://h:80");
}

}  // namespace
