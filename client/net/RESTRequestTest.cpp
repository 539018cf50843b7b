#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/net/QVRESTRequest.h"
#include "platform/NotificationCenter.h"

namespace {

struct NotificationLog {
    NotificationLog()
    {
        for (auto name : { kQVNetworkActivityBegin, kQVNetworkActivityEnd, kQVSessionExpired })
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const platform::Notification& n) { names.push_back(n.name); }));
    }
    std::vector<std::string> names;
    std::vector<platform::ObserverToken> tokens;
};

TEST(RESTRequest, AnUnusableTaskSendsNothing)
{
    struct Case {
        const char* name;
        platform::Value::Dictionary request;
    };
    const Case cases[] = {
        { "no server URL", { { "method", "GET" }, { "call", "/c" } } },
        { "ordered parameter without value",
            { { "serverURL", "http://127.0.0.1:9" }, { "method", "GET" },
                { "parameters", platform::Value::Dictionary { { "a", "1" } } },
                { "parametersOrder", platform::Value::Array { "id" } } } },
        { "method other than GET and POST", { { "serverURL", "http://127.0.0.1:9" }, { "method", "DELETE" } } },
    };
    for (auto& c : cases) {
        NotificationLog log;
        auto task = QVNetworkRequestTask::qvNetworkRequestTask(c.request);
        auto error = QVRESTRequest::qvRestProcessTask(*task);
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain, "QVRESTRequest") << c.name;
        EXPECT_EQ(error->code, 0) << c.name;
        EXPECT_TRUE(log.names.empty()) << c.name;
        EXPECT_EQ(task->statusCode(), 0) << c.name;
    }
}

TEST(RESTRequest, TheFixedHeadersComeInTheirOrder)
{
    using H = platform::HeaderList;
    const std::string accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
    auto get = QVNetworkRequestTask::qvNetworkRequestTaskToServer("https://h", "1", "GET", "JSESSIONID=abc");
    auto request = QVRESTRequest::urlRequestForTask(*get);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->headers,
        (H { { "Accept", accept }, { "Accept-Charset", "ISO-8859-1,utf-8;" }, { "Cookie", "JSESSIONID=abc" },
            { "Connection", "keep-alive" }, { "Accept-Encoding", "gzip,deflate" } }));
    EXPECT_EQ(request->timeout, 120);
    EXPECT_EQ(request->method, "GET");

    auto xml = QVNetworkRequestTask::qvNetworkRequestTaskToServer("https://h", "1", "POST", std::nullopt);
    xml->setRequestValue("parameters", platform::Value::Dictionary { { "QVpostBodyContent", "<device/>" } });
    request = QVRESTRequest::urlRequestForTask(*xml);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->headers,
        (H { { "Accept", accept }, { "Content-Type", "text/xml" }, { "Accept-Charset", "ISO-8859-1,utf-8;" },
            { "Connection", "keep-alive" }, { "Accept-Encoding", "gzip,deflate" } }));
    EXPECT_EQ(request->body, "<device/>");
}

}  // namespace
