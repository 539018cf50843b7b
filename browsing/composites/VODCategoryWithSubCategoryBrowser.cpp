/*
 * Maps the flat entry list of a category onto two index ranges, sub-categories first and the other
 * entries after them, and turns browser reports into delegate calls. The getters read the root
 * through readRoot, entryOfNewChild picks the root entries that get a browser of their own, and
 * the passOn overrides forward what root and children report. Container reports go through
 * passesFilter first; entries and errors do not.
 */
#include "browsing/composites/VODCategoryWithSubCategoryBrowser.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryContainerBrowserInfo.h"

std::shared_ptr<VODCategoryWithSubCategoryBrowser> VODCategoryWithSubCategoryBrowser::vodCategoryWithSubCategoryBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<VODCategoryWithSubCategoryBrowser>(
        new VODCategoryWithSubCategoryBrowser(std::move(manager)));
}

VODCategoryWithSubCategoryBrowser::VODCategoryWithSubCategoryBrowser(std::shared_ptr<QVContentManager> manager)
    : CompositeRootBrowser(std::move(manager))
{
}

VODCategoryWithSubCategoryBrowser::~VODCategoryWithSubCategoryBrowser() = default;

std::shared_ptr<ContentContainerBrowserEntryInfo> VODCategoryWithSubCategoryBrowser::getSubCategoryEntryAtIndex(
    int32_t index)
{
    return readRoot([&](VODCategoryContainerBrowser& category) -> std::shared_ptr<ContentContainerBrowserEntryInfo> {
        // The upper bound keeps callers out of the entries behind the sub-categories: with 3
        // sub-categories, index 2 is the last one answered and 3 gives null.
        if (index < 0 || index >= category.countOfSubCategories()) return nullptr;
        return category.getContentContainerEntryAtIndex(index);
    });
}

std::shared_ptr<ContentContainerBrowserEntryInfo> VODCategoryWithSubCategoryBrowser::getNonSubCategoryEntryAtIndex(
    int32_t index)
{
    return readRoot([&](VODCategoryContainerBrowser& category) -> std::shared_ptr<ContentContainerBrowserEntryInfo> {
        // A negative index would land among the sub-categories: with 3 of them, -1 would read
        // entry 2. With the same 3, index 0 reads entry 3.
        if (index < 0) return nullptr;
        return category.getContentContainerEntryAtIndex(index + category.countOfSubCategories());
    });
}

std::shared_ptr<ContentContainerBrowserEntryInfo> VODCategoryWithSubCategoryBrowser::entryOfNewChild(int32_t index)
{
    const auto& category = rootBrowser();
    if (category->getClassOfEntryAtIndex(index) != &VODCategoryBrowserEntryInfo::staticClass()) return nullptr;
    auto entry = category->getContentContainerEntryAtIndex(index, false);
    // An index that already has a child gives null, so an entry reported twice is not offered as
    // new again.
    if (!entry || hasChildAtIndex(index)) return nullptr;
    return entry;
}

// Null and infos of another class pass, because the cast gives null. A category with 0 other
// entries still passes once nothing more may come, so one made of sub-categories alone is reported
// in the end.
bool VODCategoryWithSubCategoryBrowser::passesFilter(const std::shared_ptr<ContentContainerBrowserInfo>& info)
{
    auto category = std::dynamic_pointer_cast<VODCategoryContainerBrowserInfo>(info);
    if (!category) return true;
    return !(category->nonSubCaterogyEntriesCount() == 0 && category->mayHaveMoreEntries());
}

void VODCategoryWithSubCategoryBrowser::passOnRootInfo(std::shared_ptr<ContentContainerBrowserInfo> info)
{
    if (!passesFilter(info)) return;
    informDelegates([&](VODCategoryWithSubCategoryBrowserDelegate& delegate) {
        delegate.vodCategoryWithSubCategoryBrowserVodCategoryContainerIsUpdated(*this, info);
    });
}

void VODCategoryWithSubCategoryBrowser::passOnRootEntry(std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    informDelegates([&](VODCategoryWithSubCategoryBrowserDelegate& delegate) {
        delegate.vodCategoryWithSubCategoryBrowserVodEntryIsUpdated(*this, entry);
    });
}

void VODCategoryWithSubCategoryBrowser::passOnChildInfo(
    QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    // The delegate knows a sub-category only by its index, so a report from a browser without one
    // is dropped.
    const auto index = indexOfReportingBrowser(child);
    if (!index || !passesFilter(info)) return;
    informDelegates([&](VODCategoryWithSubCategoryBrowserDelegate& delegate) {
        delegate.vodCategoryWithSubCategoryBrowserSubCategoryAtIndexInfoIsUpdated(*this, *index, info);
    });
}

void VODCategoryWithSubCategoryBrowser::passOnChildEntry(
    QVContentContainerBrowser& child, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    const auto index = indexOfReportingBrowser(child);
    if (!index) return;
    informDelegates([&](VODCategoryWithSubCategoryBrowserDelegate& delegate) {
        delegate.vodCategoryWithSubCategoryBrowserSubCategoryAtIndexEntryInfoIsUpdated(*this, *index, entry);
    });
}

void VODCategoryWithSubCategoryBrowser::passOnError(const platform::Error& error)
{
    informDelegates([&](VODCategoryWithSubCategoryBrowserDelegate& delegate) {
        delegate.vodCategoryWithSubCategoryBrowserRequestPresentError(*this, error);
    });
}
