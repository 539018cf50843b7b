/*
 * Two promises of the REST layer are checked with tables of cases: escaping changes only what a
 * URL cannot carry, and a task that cannot become a request is refused before any network activity
 * is announced. The refusal test builds a new notification log for each case, so names recorded in
 * one case cannot show up in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/QVRESTRequest.h"
#include "platform/NotificationCenter.h"

namespace {

struct EscapeCase {
    const char* name;
    const char* url;
    const char* sent;
};

class SendEscapingTest : public testing::TestWithParam<EscapeCase> { };

TEST_P(SendEscapingTest, EscapesOnlyWhatMayNotAppearInAURL)
{
    EXPECT_EQ(QVRESTRequest::escapeURLForSending(GetParam().url), GetParam().sent) << GetParam().name;
}

// A percent sign counts as an escape only with two hex digits behind it: %2b stays as it is, while
// x%2 becomes x%252. UTF-8 is escaped byte by byte, so \xc3\xa9 becomes %C3%A9.
INSTANTIATE_TEST_SUITE_P(Table, SendEscapingTest,
    testing::Values(EscapeCase { "reserved characters stay", "https://h:1/p/a?b=c&d=e+f;g@h!$'()*,#frag",
                        "https://h:1/p/a?b=c&d=e+f;g@h!$'()*,#frag" },
        EscapeCase {
            "existing escapes are not escaped twice", "https://h/x?q=a%26b%3D%2b", "https://h/x?q=a%26b%3D%2b" },
        EscapeCase { "a lone percent is escaped", "https://h/100%/x%2", "https://h/100%25/x%252" },
        EscapeCase { "space, quotes, braces and UTF-8", "https://h/a b\"<>{}|\\^`\xc3\xa9",
            "https://h/a%20b%22%3C%3E%7B%7D%7C%5C%5E%60%C3%A9" }));

// The callbacks append to names through this, so a log must stay where it was built: a copy or
// move would leave them writing to the old object.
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
        // An empty log together with status code 0 shows that processing stopped before a request
        // was begun.
        EXPECT_TRUE(log.names.empty()) << c.name;
        EXPECT_EQ(task->statusCode(), 0) << c.name;
    }
}

}  // namespace
