/*
 * Callback interface for a category composite. One pair of calls reports the category and its
 * entries, a second pair does the same for a sub-category and adds its index, and a single call
 * carries errors.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Error.h"

class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class VODCategoryWithSubCategoryBrowser;

// Told about a category and its sub-categories. Called on the thread the child reported on.
class VODCategoryWithSubCategoryBrowserDelegate {
public:
    virtual ~VODCategoryWithSubCategoryBrowserDelegate() = default;
    virtual void vodCategoryWithSubCategoryBrowserVodCategoryContainerIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> category)
        = 0;
    virtual void vodCategoryWithSubCategoryBrowserVodEntryIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
        = 0;
    virtual void vodCategoryWithSubCategoryBrowserSubCategoryAtIndexInfoIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info)
        = 0;
    // The index names the sub-category that reported, not the position of the entry inside it.
    virtual void vodCategoryWithSubCategoryBrowserSubCategoryAtIndexEntryInfoIsUpdated(
        VODCategoryWithSubCategoryBrowser& browser, int32_t index,
        std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
        = 0;
    // Comes without an index: the arguments do not tell whether the category or a sub-category
    // failed.
    virtual void vodCategoryWithSubCategoryBrowserRequestPresentError(
        VODCategoryWithSubCategoryBrowser& browser, const platform::Error& error)
        = 0;
};
