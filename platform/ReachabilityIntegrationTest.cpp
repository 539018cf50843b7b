#include "platform/Reachability.h"

#include <gtest/gtest.h>

using platform::NetworkStatus;
using platform::Reachability;

// The system's answer for a loopback host: a route exists (through the loopback interface).
TEST(ReachabilitySystemTest, LoopbackHostHasARoute)
{
    auto monitor = Reachability::reachabilityWithHostName("127.0.0.1");
    EXPECT_NE(monitor->currentReachabilityStatus(), NetworkStatus::NotReachable);
    EXPECT_FALSE(monitor->connectionRequired());
}
