#pragma once

#include <memory>
#include <mutex>

class QVContentEntry;
class QVFollowTask;

// The subscribe request that registers an unknown device: it sends the uuid and version of its
// follow task and receives a "followUp" reply of its own. Thread-safe.
class QVSubscribeTask {
public:
    static std::shared_ptr<QVSubscribeTask> qvSubscribeTaskWithFollowTask(std::shared_ptr<QVFollowTask> followTask);

    std::shared_ptr<QVFollowTask> followTask() const;
    void setFollowTask(std::shared_ptr<QVFollowTask> task);
    std::shared_ptr<QVContentEntry> subscribeEntry() const;
    void setSubscribeEntry(std::shared_ptr<QVContentEntry> entry);

private:
    mutable std::mutex lock_;  // guards both fields
    std::shared_ptr<QVFollowTask> followTask_;
    std::shared_ptr<QVContentEntry> subscribeEntry_;
};
