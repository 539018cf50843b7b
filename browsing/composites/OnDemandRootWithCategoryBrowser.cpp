/*
 * Turns reports from an on-demand root and its per-entry children into calls on one delegate.
 * CompositeRootBrowser receives each report, drops children when the root turns out empty, then
 * calls a hook here. Hooks for children first look up the child's index and stay silent if it has
 * none. Errors go through without that lookup.
 */
#include "browsing/composites/OnDemandRootWithCategoryBrowser.h"

std::shared_ptr<OnDemandRootWithCategoryBrowser> OnDemandRootWithCategoryBrowser::onDemandRootWithCategoryBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    // The constructor is private, so make_shared cannot be used. Shared ownership is required: the
    // base passes weak_from_this() to the root and children as their delegate.
    return std::shared_ptr<OnDemandRootWithCategoryBrowser>(new OnDemandRootWithCategoryBrowser(std::move(manager)));
}

OnDemandRootWithCategoryBrowser::OnDemandRootWithCategoryBrowser(std::shared_ptr<QVContentManager> manager)
    : CompositeRootBrowser(std::move(manager))
{
}

OnDemandRootWithCategoryBrowser::~OnDemandRootWithCategoryBrowser() = default;

void OnDemandRootWithCategoryBrowser::passOnRootInfo(std::shared_ptr<ContentContainerBrowserInfo> info)
{
    informDelegates([&](DelegateInterface& delegate) {
        delegate.onDemandRootWithCategoryBrowserOnDemandRootContainerIsUpdated(*this, info);
    });
}

void OnDemandRootWithCategoryBrowser::passOnRootEntry(std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    informDelegates([&](DelegateInterface& delegate) {
        delegate.onDemandRootWithCategoryBrowserCategoryInRootIsUpdated(*this, entry);
    });
}

void OnDemandRootWithCategoryBrowser::passOnChildInfo(
    QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    // The lookup compares the browser as well as its index. If child 3 was dropped and a new one
    // made at 3, a late report from the old one finds no match.
    const auto index = indexOfReportingBrowser(child);
    if (!index) return;
    informDelegates([&](DelegateInterface& delegate) {
        delegate.onDemandRootWithCategoryBrowserCategoryAtIndexInfoIsUpdated(*this, *index, info);
    });
}

void OnDemandRootWithCategoryBrowser::passOnChildEntry(
    QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    const auto index = indexOfReportingBrowser(child);
    if (!index) return;
    informDelegates([&](DelegateInterface& delegate) {
        delegate.onDemandRootWithCategoryBrowserCategoryAtIndexEntryInfoIsUpdated(*this, *index, entry);
    });
}

void OnDemandRootWithCategoryBrowser::passOnError(const platform::Error& error)
{
    informDelegates([&](DelegateInterface& delegate) {
        delegate.onDemandRootWithCategoryBrowserRequestPresentError(*this, error);
    });
}
