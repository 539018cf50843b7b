/*
 * Exercises a NotificationCenter through its public calls and compares a log of handler runs with
 * the expected order. Handlers append to the fixture's seen_, so one vector equality checks who
 * was called, how often and in what sequence. Tokens are locals of the test bodies and so are
 * destroyed before the fixture's center. The last test counts with an atomic instead, because its
 * handlers run on several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/NotificationCenter.h"

using namespace platform;

namespace {

class NotificationCenterTest : public testing::Test {
protected:
    NotificationCenter center_;
    std::vector<std::string> seen_;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderFilteredByNameAndSender)
{
    // Only the addresses matter: &sender matches the filter of b, &other does not.
    int sender = 0, other = 0;
    auto a = center_.addObserver("LoginCompleted", nullptr, [&](const Notification&) { seen_.push_back("a"); });
    auto b = center_.addObserver("LoginCompleted", &sender, [&](const Notification&) { seen_.push_back("b"); });
    auto all = center_.addObserver("", nullptr, [&](const Notification& n) { seen_.push_back("all:" + n.name); });
    auto c = center_.addObserver("LoginCompleted", nullptr,
        [&](const Notification& n) { seen_.push_back("c:" + n.userInfo["LOGIN_ENTRY_INFO_KEY"].stringOr()); });

    Value info;
    info.set("LOGIN_ENTRY_INFO_KEY", "x");
    center_.post("LoginCompleted", &sender, info);
    EXPECT_EQ(seen_, (std::vector<std::string> { "a", "b", "all:LoginCompleted", "c:x" }));

    seen_.clear();
    // No userInfo is passed, so the lookup in c falls back to an empty string and logs "c:".
    center_.post("LoginCompleted", &other);
    EXPECT_EQ(seen_, (std::vector<std::string> { "a", "all:LoginCompleted", "c:" }));

    seen_.clear();
    center_.post("qvSessionExpired");
    EXPECT_EQ(seen_, (std::vector<std::string> { "all:qvSessionExpired" }));
}

TEST_F(NotificationCenterTest, NestedPostsAreDeliveredNested)
{
    // Queued delivery would log inner after outer-end; the expected order also needs post to call
    // handlers without holding its non-recursive mutex.
    auto outer = center_.addObserver("outer", nullptr, [&](const Notification&) {
        seen_.push_back("outer-begin");
        center_.post("inner");
        seen_.push_back("outer-end");
    });
    auto inner = center_.addObserver("inner", nullptr, [&](const Notification&) { seen_.push_back("inner"); });
    center_.post("outer");
    EXPECT_EQ(seen_, (std::vector<std::string> { "outer-begin", "inner", "outer-end" }));
}

TEST_F(NotificationCenterTest, ATokenRemovedDuringAPostIsNotCalledAfterwards)
{
    // Declared before first, whose handler captures it by reference, and filled after first is
    // registered, so that first runs earlier in the same post.
    ObserverToken second;
    auto first = center_.addObserver("n", nullptr, [&](const Notification&) {
        seen_.push_back("first");
        second.reset();
    });
    second = center_.addObserver("n", nullptr, [&](const Notification&) { seen_.push_back("second"); });
    center_.post("n");
    center_.post("n");
    EXPECT_EQ(seen_, (std::vector<std::string> { "first", "first" }));
}

TEST_F(NotificationCenterTest, AnObserverMayRemoveItselfAndDestroyedTokensUnregister)
{
    // The handler destroys its own token while it is still running; the optional exists before
    // registration so that the lambda can refer to it.
    std::optional<ObserverToken> self;
    self = center_.addObserver("n", nullptr, [&](const Notification&) {
        seen_.push_back("self");
        self.reset();
    });
    {
        auto scoped = center_.addObserver("n", nullptr, [&](const Notification&) { seen_.push_back("scoped"); });
    }
    center_.post("n");
    center_.post("n");
    EXPECT_EQ(seen_, (std::vector<std::string> { "self" }));
}

TEST_F(NotificationCenterTest, PostsAndRegistrationsFromSeveralThreads)
{
    std::atomic<int> delivered { 0 };
    auto counter = center_.addObserver("tick", nullptr, [&](const Notification&) { ++delivered; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto transient = center_.addObserver("other", nullptr, [](const Notification&) {});
                center_.post("tick");
            }
        });
    }
    // Joining first makes the total final: 4 threads times 200 posts is 800.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(delivered.load(), 800);
}

}  // namespace
