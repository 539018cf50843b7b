/*
 * Translates the generic reports of CompositeRootBrowser into the named calls of the unified
 * delegate. Root reports pass straight through, while a child's report is first matched to the
 * child's index in the root. No state is kept here; the browsers and delegates are managed by the
 * base class.
 */
#include "browsing/composites/UnifiedRootWithContainersBrowser.h"

std::shared_ptr<UnifiedRootWithContainersBrowser> UnifiedRootWithContainersBrowser::unifiedRootWithContainersBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    return std::shared_ptr<UnifiedRootWithContainersBrowser>(new UnifiedRootWithContainersBrowser(std::move(manager)));
}

UnifiedRootWithContainersBrowser::UnifiedRootWithContainersBrowser(std::shared_ptr<QVContentManager> manager)
    : CompositeRootBrowser(std::move(manager))
{
}

// The class adds no fields to its base, so it has nothing of its own to release.
UnifiedRootWithContainersBrowser::~UnifiedRootWithContainersBrowser() = default;

void UnifiedRootWithContainersBrowser::passOnRootInfo(std::shared_ptr<ContentContainerBrowserInfo> info)
{
    informDelegates([&](DelegateInterface& delegate) {
        delegate.unifiedRootWithContainersBrowserUnifiedRootContainerIsUpdated(*this, info);
    });
}

void UnifiedRootWithContainersBrowser::passOnRootEntry(std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    informDelegates([&](DelegateInterface& delegate) {
        delegate.unifiedRootWithContainersBrowserContainerInRootIsUpdated(*this, entry);
    });
}

void UnifiedRootWithContainersBrowser::passOnChildInfo(
    QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    // The delegate knows children by index, not by browser, so a report from a browser without an
    // index is dropped. The test is for a missing index: the first child's index 0 still goes
    // through.
    const auto index = indexOfReportingBrowser(child);
    if (!index) return;
    informDelegates([&](DelegateInterface& delegate) {
        delegate.unifiedRootWithContainersBrowserContainerAtIndexInfoIsUpdated(*this, *index, info);
    });
}

void UnifiedRootWithContainersBrowser::passOnChildEntry(
    QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    // The index names the child that holds the entry, not the entry's place within that child.
    const auto index = indexOfReportingBrowser(child);
    if (!index) return;
    informDelegates([&](DelegateInterface& delegate) {
        delegate.unifiedRootWithContainersBrowserContainerAtIndexEntryInfoIsUpdated(*this, *index, entry);
    });
}

void UnifiedRootWithContainersBrowser::passOnError(const platform::Error& error)
{
    informDelegates([&](DelegateInterface& delegate) {
        delegate.unifiedRootWithContainersBrowserRequestPresentError(*this, error);
    });
}
