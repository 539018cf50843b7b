/*
 * Tests each tab's grants on their own, in the order of the tabs, so a missing grant never
 * reorders the others and the list may come out empty.
 */
#include "app/RootTabList.h"

std::vector<RootTab> RootTabList::tabsFor(const Grants& grants)
{
    std::vector<RootTab> tabs;
    if (grants.liveTVRoot && grants.featureEPG) tabs.push_back(RootTab::LiveTV);
    if (grants.featureVOD) tabs.push_back(RootTab::OnDemand);
    if (grants.featureRS && grants.remoteSchedulerRunning) tabs.push_back(RootTab::Recordings);
    if (grants.liveTVSearchRoot || grants.onDemandSearchRoot) tabs.push_back(RootTab::Search);
    return tabs;
}
