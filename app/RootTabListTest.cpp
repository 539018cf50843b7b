/*
 * Checks RootTabList::tabsFor against a table of grants and the exact tabs they must give, order
 * included. Each row runs as a parameterised test of its own, so one failing row does not hide the
 * others.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/RootTabList.h"

namespace {

struct TabCase {
    const char* name;
    RootTabList::Grants grants;
    std::vector<RootTab> tabs;
};

class RootTabListTest : public testing::TestWithParam<TabCase> { };

TEST_P(RootTabListTest, TabsInTheirOrderFromFeaturesAndRoots)
{
    EXPECT_EQ(RootTabList::tabsFor(GetParam().grants), GetParam().tabs) << GetParam().name;
}

using G = RootTabList::Grants;
using T = RootTab;

// The first row fills Grants by position and so relies on the declaration order of its seven
// flags; the rows with designators name what they set and leave the rest false. Rows that grant
// half of a pair, such as featureRS without a running scheduler, expect no tab, which catches an
// "and" turned into an "or".
INSTANTIATE_TEST_SUITE_P(Table, RootTabListTest,
    testing::Values(TabCase { "everything granted", G { true, true, true, true, true, true, true },
                        { T::LiveTV, T::OnDemand, T::Recordings, T::Search } },
        TabCase { "nothing granted", G {}, {} },
        TabCase { "the VOD feature alone opens On Demand", G { .featureVOD = true }, { T::OnDemand } },
        TabCase { "live-TV search without the EPG feature: Search, no Live TV",
            G { .liveTVRoot = true, .liveTVSearchRoot = true }, { T::Search } },
        TabCase { "the EPG feature without a live-TV root", G { .liveTVSearchRoot = false, .featureEPG = true }, {} },
        TabCase { "an on-demand search root alone opens Search", G { .onDemandSearchRoot = true }, { T::Search } },
        TabCase { "the recordings feature while the scheduler does not run", G { .featureRS = true }, {} },
        TabCase { "a running scheduler without the feature", G { .remoteSchedulerRunning = true }, {} },
        TabCase { "recordings between On Demand and Search",
            G { .onDemandSearchRoot = true, .featureVOD = true, .featureRS = true, .remoteSchedulerRunning = true },
            { T::OnDemand, T::Recordings, T::Search } }));

}  // namespace
