/*
 * Pages through a unified container and converts its generic content into typed snapshots on
 * demand. A conversion goes in two steps: the live unified entry and the caller's snapshot are
 * turned into a new entry of the real kind, and BrowserObjectsCreator makes the snapshot from
 * that. Null at any step ends the conversion with null. Locks are taken from the outside in, first
 * the browser, then the container, its description and the child, and are held until the snapshot
 * is made.
 */
#include "browsing/browsers/UnifiedContainerBrowser.h"

#include <typeinfo>

#include "browsing/browsers/UnifiedContentConversion.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserObjectsCreator.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "client/model/QVContentContainerUnified.h"
#include "client/model/QVContentEntryInfoUnified.h"

std::shared_ptr<UnifiedContainerBrowser> UnifiedContainerBrowser::unifiedContainerBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    // This factory fixes the browser type at 255 and pages at 20 entries. The protected
    // constructor leaves both open, so that a derived browser can pass its own.
    std::shared_ptr<UnifiedContainerBrowser> browser(new UnifiedContainerBrowser(std::move(manager), 255, 20));
    registerWithManager(browser);
    return browser;
}

UnifiedContainerBrowser::UnifiedContainerBrowser(
    std::shared_ptr<QVContentManager> manager, int32_t browserType, int32_t pageSize)
    : QVContentContainerBrowser(std::move(manager), browserType, pageSize)
{
}

std::shared_ptr<QVContentEntryContainer> UnifiedContainerBrowser::generateNewContentContainerWithAccessInfo(
    const AccessInfo& info)
{
    return QVContentContainerUnified::qvContentContainerUnified(
        info.browseID(), info.contentID(), info.browseURI(), info.getURI());
}

QVContentContainerBrowser::EntryFactory UnifiedContainerBrowser::containerClass() const
{
    return &QVContentContainerUnified::qvContentEntry;
}

bool UnifiedContainerBrowser::mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child)
{
    const QVContentEntry& entry = *child;
    const auto& type = typeid(entry);
    // A unified container can hold further containers as well as single items, so both kinds are
    // accepted, each by exact type.
    return type == typeid(QVContentContainerUnified) || type == typeid(QVContentEntryInfoUnified);
}

std::shared_ptr<ContentContainerBrowserEntryInfo> UnifiedContainerBrowser::getClassSpecificContainerBrowserEntryInfo(
    const std::shared_ptr<ContentContainerBrowserEntryInfo>& unifiedEntry)
{
    if (!unifiedEntry) return nullptr;
    std::lock_guard guard(browserLock());
    auto container = contentContainer();
    if (!container) return nullptr;
    std::lock_guard containerGuard(container->entryLock());
    auto description = container->entryDescription();
    std::lock_guard descriptionGuard(description->entryLock());
    // The snapshot serves only as a position and a description of what the caller saw. The child
    // is read afresh from the container, which may have changed since then.
    auto child = container->childEntryAtIndex(unifiedEntry->index());  // none outside 0 <= index < count
    if (!child) return nullptr;
    std::lock_guard childGuard(child->entryLock());
    // The column and the class lookup go together: children are converted with the entry variants,
    // the container itself with the container variants in the method below.
    auto made = unifiedEntryOfRealKind(child, *unifiedEntry, UnifiedRealKindColumn::ContainerEntry,
        &BrowserObjectsCreator::browserEntryInfoClassFromQVContentEntry);
    if (!made) return nullptr;
    auto result = BrowserObjectsCreator::browserEntryInfoFromQVContentEntry(made);
    // The converted entry is a separate object outside the container, so the position has to be
    // carried over from the caller's snapshot.
    if (result) result->setIndex(unifiedEntry->index());
    return result;
}

std::shared_ptr<ContentContainerBrowserInfo> UnifiedContainerBrowser::getClassSpecificContainerBrowserInfo(
    const std::shared_ptr<ContentContainerBrowserInfo>& unifiedContainer)
{
    if (!unifiedContainer) return nullptr;
    std::lock_guard guard(browserLock());
    auto container = contentContainer();
    if (!container) return nullptr;
    std::lock_guard containerGuard(container->entryLock());
    auto description = container->entryDescription();
    std::lock_guard descriptionGuard(description->entryLock());
    // Same conversion with the container as the source. There is no child to look up or lock, and
    // no index to carry over.
    auto made = unifiedEntryOfRealKind(container, *unifiedContainer, UnifiedRealKindColumn::Container,
        &BrowserObjectsCreator::browserContainerInfoClassFromQVContentEntry);
    if (!made) return nullptr;
    return BrowserObjectsCreator::browserContainerFromQVContentEntryContainer(made);
}
