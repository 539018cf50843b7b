#pragma once

// Test support: a requester that records what the content manager tells it.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/requests/QVContentManagerDelegate.h"
#include "platform/Clock.h"

class ContentManagerRecorder : public QVContentManagerDelegate {
public:
    struct Call {
        std::string operation;
        const void* object = nullptr;
        std::optional<platform::Error> error;
        double clockTime = 0;  // the platform clock when the call came
    };

    // Waits (real time, bounded) until `count` calls have come; answers whether they did.
    bool waitFor(size_t count, double realSeconds = 10)
    {
        std::unique_lock guard(lock_);
        return changed_.wait_for(
            guard, std::chrono::duration<double>(realSeconds), [&] { return calls_.size() >= count; });
    }
    std::vector<Call> calls()
    {
        std::lock_guard guard(lock_);
        return calls_;
    }
    Call last()
    {
        std::lock_guard guard(lock_);
        return calls_.empty() ? Call {} : calls_.back();
    }

    void loginCompleated(const std::shared_ptr<QVContentEntryLogin>& o) override { record("loginCompleated", o.get()); }
    void loginFailed(const std::shared_ptr<QVContentEntryLogin>& o, const platform::Error& e) override
    {
        record("loginFailed", o.get(), e);
    }
    void getForContentContainerCompleated(const std::shared_ptr<QVContentEntryContainer>& o) override
    {
        record("getForContentContainerCompleated", o.get());
    }
    void getForContentContainerFailed(
        const std::shared_ptr<QVContentEntryContainer>& o, const platform::Error& e) override
    {
        record("getForContentContainerFailed", o.get(), e);
    }
    void browseForContentContainerPageCompleated(const std::shared_ptr<QVContentContainerPageToCollectTask>& o) override
    {
        record("browseForContentContainerPageCompleated", o.get());
    }
    void browseForContentContainerPageFailed(
        const std::shared_ptr<QVContentContainerPageToCollectTask>& o, const platform::Error& e) override
    {
        record("browseForContentContainerPageFailed", o.get(), e);
    }
    void getForContentEntryInfoCompleated(const std::shared_ptr<QVContentEntry>& o) override
    {
        record("getForContentEntryInfoCompleated", o.get());
    }
    void getForContentEntryInfoFailed(const std::shared_ptr<QVContentEntry>& o, const platform::Error& e) override
    {
        record("getForContentEntryInfoFailed", o.get(), e);
    }
    void getForRootInfoCompleated(const std::shared_ptr<QVContentEntry>& o) override
    {
        record("getForRootInfoCompleated", o.get());
    }
    void getForRootInfoFailed(const std::shared_ptr<QVContentEntry>& o, const platform::Error& e) override
    {
        record("getForRootInfoFailed", o.get(), e);
    }
    void getRawDataCompleated(const std::shared_ptr<QVContentEntryRawDataCollectTask>& o) override
    {
        record("getRawDataCompleated", o.get());
    }
    void getRawDataFailed(const std::shared_ptr<QVContentEntryRawDataCollectTask>& o, const platform::Error& e) override
    {
        record("getRawDataFailed", o.get(), e);
    }
    void followCompleated(const std::shared_ptr<QVFollowTask>& o) override { record("followCompleated", o.get()); }
    void followFailed(const std::shared_ptr<QVFollowTask>& o, const platform::Error& e) override
    {
        record("followFailed", o.get(), e);
    }
    void subscribeCompleated(const std::shared_ptr<QVSubscribeTask>& o) override
    {
        record("subscribeCompleated", o.get());
    }
    void subscribeFailed(const std::shared_ptr<QVSubscribeTask>& o, const platform::Error& e) override
    {
        record("subscribeFailed", o.get(), e);
    }
    void collectCustomerInfoByMACCompleated(const std::shared_ptr<QVContentEntry>& o) override
    {
        record("collectCustomerInfoByMACCompleated", o.get());
    }
    void collectCustomerInfoByMACFailed(const std::shared_ptr<QVContentEntry>& o, const platform::Error& e) override
    {
        record("collectCustomerInfoByMACFailed", o.get(), e);
    }
    void purchaseContentCompleated(const std::shared_ptr<QVPurchaseContentTask>& o) override
    {
        record("purchaseContentCompleated", o.get());
    }
    void purchaseContentFailed(const std::shared_ptr<QVPurchaseContentTask>& o, const platform::Error& e) override
    {
        record("purchaseContentFailed", o.get(), e);
    }

private:
    void record(const char* operation, const void* object, std::optional<platform::Error> error = std::nullopt)
    {
        std::lock_guard guard(lock_);
        calls_.push_back({ operation, object, std::move(error), platform::Clock::current().now() });
        changed_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
};
