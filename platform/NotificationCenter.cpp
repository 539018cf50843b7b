/*
 * Delivers notifications synchronously, on the posting thread, to observers matched by name and
 * sender. The center's list and the observer's token share ownership of an entry, and resetting
 * the token takes the entry off the list. Posting copies the matching entries under the lock and
 * calls the handlers after releasing it.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace platform {

struct ObserverToken::Entry {
    std::string name;
    const void* sender;
    NotificationCenter::Handler handler;
    // Not owned: reset calls through this pointer, so the center must outlive the tokens it hands
    // out.
    NotificationCenter* center;
    std::atomic<bool> alive { true };
};

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        // Ends the observation held so far before taking over the other one.
        reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void ObserverToken::reset()
{
    if (!entry_) return;
    // Cleared before the removal, because a post in progress may already have copied this entry
    // and checks the flag before calling.
    entry_->alive.store(false);
    entry_->center->remove(entry_);
    entry_.reset();
}

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: threads that outlive main() (detached senders, pool workers) may still post.
    static auto* center = new NotificationCenter;
    return *center;
}

ObserverToken NotificationCenter::addObserver(std::string name, const void* sender, Handler handler)
{
    auto entry = std::make_shared<ObserverToken::Entry>();
    entry->name = std::move(name);
    entry->sender = sender;
    entry->handler = std::move(handler);
    entry->center = this;
    {
        std::lock_guard guard(lock_);
        observers_.push_back(entry);
    }
    ObserverToken token;
    token.entry_ = std::move(entry);
    return token;
}

void NotificationCenter::remove(const std::shared_ptr<ObserverToken::Entry>& entry)
{
    std::lock_guard guard(lock_);
    std::erase(observers_, entry);
}

void NotificationCenter::post(const Notification& notification)
{
    // Shared pointers keep a handler alive while it runs, even if it resets its own token.
    std::vector<std::shared_ptr<ObserverToken::Entry>> matching;
    {
        std::lock_guard guard(lock_);
        for (auto& entry : observers_) {
            // An empty name matches every notification and a null sender matches every sender.
            // Senders are compared by address only.
            if ((entry->name.empty() || entry->name == notification.name)
                && (!entry->sender || entry->sender == notification.sender))
                matching.push_back(entry);
        }
    }
    // The lock is released by now, so a handler may add or remove observers or post again. An
    // observer added meanwhile does not see this notification.
    for (auto& entry : matching) {
        if (entry->alive.load())  // removed by an earlier observer of this post: skipped
            entry->handler(notification);
    }
}

void NotificationCenter::post(std::string name, const void* sender, Value userInfo)
{
    post(Notification { std::move(name), sender, std::move(userInfo) });
}

}  // namespace platform
