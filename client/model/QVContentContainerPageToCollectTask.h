#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Value.h"

class QVContentEntry;
class QVContentEntryContainer;

// A request for one page of a container's children. Every page is parsed into a fresh container
// of the browsed class that holds only the browse URI; the browser merges its children into its
// own list. Every field is read and written whole.
class QVContentContainerPageToCollectTask {
public:
    // The common factory of an entry class (`SomeClass::qvContentEntry`): how a class is passed.
    using EntryFactory = std::shared_ptr<QVContentEntry> (*)(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    // Nothing when the class is not a container class. The flags ("freeOnly", "searchText",
    // "startDate", "endDate") become query parameters of the browse call.
    static std::shared_ptr<QVContentContainerPageToCollectTask> qvContentContainerCollectTask(
        EntryFactory containerClass, std::optional<std::string> browseURI, int32_t page, int32_t sizeOfPage,
        platform::Value::Dictionary browseFlags);
    template <class C>
    static std::shared_ptr<QVContentContainerPageToCollectTask> qvContentContainerCollectTask(
        std::optional<std::string> browseURI, int32_t page, int32_t sizeOfPage, platform::Value::Dictionary flags)
    {
        return qvContentContainerCollectTask(
            &C::qvContentEntry, std::move(browseURI), page, sizeOfPage, std::move(flags));
    }

    std::shared_ptr<QVContentEntryContainer> contentContainer() const;
    void setContentContainer(std::shared_ptr<QVContentEntryContainer> container);
    int32_t pageToCollect() const;
    void setPageToCollect(int32_t page);
    int32_t itemsPerPage() const;
    void setItemsPerPage(int32_t items);
    platform::Value::Dictionary browseFlags() const;
    void setBrowseFlags(platform::Value::Dictionary flags);

private:
    mutable std::mutex lock_;  // guards every field
    std::shared_ptr<QVContentEntryContainer> contentContainer_;
    int32_t pageToCollect_ = 0;
    int32_t itemsPerPage_ = 0;
    platform::Value::Dictionary browseFlags_;
};
