#include <gtest/gtest.h>

#include "client/cache/NetworkRequestDB.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVNetworkRequestTask.h"
#include "client/requests/ContentManagerRecorderTestSupport.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/xml/QVXMLReader.h"
#include "platform/Clock.h"

namespace {

using platform::Value;

struct PoolCase {
    const char* model;
    int threads;
};

class PoolSizeTest : public testing::TestWithParam<PoolCase> { };

TEST_P(PoolSizeTest, FollowsTheDeviceModel)
{
    EXPECT_EQ(QVContentManager::threadPoolSizeForModel(GetParam().model), GetParam().threads) << GetParam().model;
}

INSTANTIATE_TEST_SUITE_P(Table, PoolSizeTest,
    testing::Values(PoolCase { "iPhone2,1", 1 }, PoolCase { "iPhone3,1", 2 }, PoolCase { "iPad1,1", 2 },
        PoolCase { "iPad2,1", 4 }, PoolCase { "iPad3,4", 4 }, PoolCase { "iPhone4,1", 4 }, PoolCase { "x86_64", 4 },
        PoolCase { "", 4 }));

std::shared_ptr<XPathResultNode> parse(const std::string& xml)
{
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML("/QuorvelError", xml);
    return nodes && !nodes->empty() ? nodes->front() : nullptr;
}

TEST(ContentManagerErrorElement, ChildrenBecomeNestedDictionariesAndRepeatedNamesArrays)
{
    auto node = parse("<QuorvelError><code>0002-1103</code><empty/><detail><a>1</a><b>2</b></detail>"
                      "<hint>x</hint><hint>y</hint><hint>z</hint></QuorvelError>");
    ASSERT_TRUE(node);
    Value::Dictionary dictionary;
    QVContentManager::updateDictionary(dictionary, *node);
    EXPECT_EQ(Value(dictionary),
        Value(
            Value::Dictionary { { "code", "0002-1103" }, { "detail", Value::Dictionary { { "a", "1" }, { "b", "2" } } },
                { "hint", Value::Array { "x", "y", "z" } } }));
}

TEST(ContentManagerErrorElement, OnlyA403WithANonEmptyElementIsReplaced)
{
    auto task = QVNetworkRequestTask::qvNetworkRequestTask({});
    const platform::Error forbidden("QVRESTCommonErrorDomain", 403);
    const std::string body = "<QuorvelError><code>0002-1103</code></QuorvelError>";
    task->setResponse(platform::Data(body.begin(), body.end()));
    auto converted = QVContentManager::nsErrorFromFailedRequest(*task, forbidden);
    EXPECT_EQ(converted, platform::Error("QuorvelErrorDomain", 403, Value::Dictionary { { "code", "0002-1103" } }));
    EXPECT_EQ(QVContentManager::nsErrorFromFailedRequest(*task, platform::Error("QVRESTCommonErrorDomain", 401)),
        platform::Error("QVRESTCommonErrorDomain", 401));

    const std::string empty = "<QuorvelError><code/></QuorvelError>";
    task->setResponse(platform::Data(empty.begin(), empty.end()));
    EXPECT_EQ(QVContentManager::nsErrorFromFailedRequest(*task, forbidden), forbidden);
}

TEST(ContentManagerLogin, AStatusOutsideSuccessWithoutAnErrorFailsAfterTwoSecondsOfTheClock)
{
    platform::ScopedManualClock clock;
    const double start = clock->now();
    auto cache = NetworkRequestDB::networkRequestDB(
        "ContentManagerLogin.db", NetworkRequestDB::defaultTemplatePath("httpRequests.db"), true);
    auto exchange = [](QVNetworkRequestTask& task) -> std::optional<platform::Error> {
        task.setStatusCode(503);  // an exchange that ends without error but with a refusal
        return std::nullopt;
    };
    auto manager = QVContentManager::qvContentManagerWithRequestsManager(
        QVNetworkRequestsManager::qvNetworkRequestManagerForTesting(1, exchange, cache));
    auto recorder = std::make_shared<ContentManagerRecorder>();
    manager->registerAsDelegate(recorder);
    auto login = QVContentEntryLogin::qvContentEntryLogin("https://127.0.0.1", "1", "a", "p");
    manager->requestLoginEntry(login, recorder);

    while (!recorder->waitFor(1, 0.05))
        clock->advance(0.25);
    auto call = recorder->last();
    EXPECT_EQ(call.operation, "loginFailed");
    ASSERT_TRUE(call.error);
    EXPECT_EQ(*call.error, platform::Error("QVLoginErrorDomain", 503));
    EXPECT_GE(call.clockTime, start + 2.0) << "reported only once the clock has passed the pause";
    EXPECT_EQ(login->session(), std::nullopt);
}

TEST(ContentManagerLogin, TheLoginEntryKeepsAnAbsentPort)
{
    auto login = QVContentEntryLogin::qvContentEntryLogin("https://h", std::nullopt, "a", "p");
    EXPECT_EQ(login->port(), std::nullopt);
    EXPECT_EQ(login->resourceType(), 0);
    EXPECT_EQ(login->session(), std::nullopt);
    EXPECT_EQ(login->xmlRootTagName(), std::nullopt);
    login->setCustomerID("c");
    login->setDeviceID("d");
    EXPECT_EQ(login->customerID(), "c");
    EXPECT_EQ(login->deviceID(), "d");
}

}  // namespace
