#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class QVContentEntry;
class QVContentEntryContainer;

// A request for the raw data (an image) named by a tag of an entry. The text at `pathToCollect`
// is the resource identifier; the reply's bytes are stored in the entry's raw data under the same
// path. The browser that made it gets it back, by identity, in the completion callback.
// Every field is read and written whole.
class QVContentEntryRawDataCollectTask {
public:
    // Width and height in pixels; 0 is not sent.
    static std::shared_ptr<QVContentEntryRawDataCollectTask> qvContentEntryRawDataCollectTaskPathWidthHeight(
        std::shared_ptr<QVContentEntry> entry, std::string path, int32_t width, int32_t height);
    static std::shared_ptr<QVContentEntryRawDataCollectTask> qvContentEntryRawDataCollectTaskPath(
        std::shared_ptr<QVContentEntry> entry, std::string path);

    std::shared_ptr<QVContentEntry> contentEntry() const;
    void setContentEntry(std::shared_ptr<QVContentEntry> entry);
    std::string pathToCollect() const;
    void setPathToCollect(std::string path);
    int32_t width() const;
    void setWidth(int32_t width);
    int32_t height() const;
    void setHeight(int32_t height);
    int32_t indexOfEntryWhenRequested() const;
    void setIndexOfEntryWhenRequested(int32_t index);
    // Not kept: the container may be gone by the time the reply arrives.
    std::weak_ptr<QVContentEntryContainer> parentContainerWhenRequested() const;
    void setParentContainerWhenRequested(std::weak_ptr<QVContentEntryContainer> container);
    // Whether `container` is the one recorded, by identity only: a container that has gone away is
    // never dereferenced (and a new one at the same address does not match).
    bool isParentContainerWhenRequested(const std::shared_ptr<QVContentEntryContainer>& container) const;

private:
    mutable std::mutex lock_;  // guards every field
    std::shared_ptr<QVContentEntry> contentEntry_;
    std::string pathToCollect_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t indexOfEntryWhenRequested_ = 0;
    std::weak_ptr<QVContentEntryContainer> parentContainerWhenRequested_;
};
