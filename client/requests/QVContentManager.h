#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/net/QVHttpRequestCompleatedDelegate.h"
#include "client/requests/QVContentManagerDelegate.h"
#include "platform/Value.h"

class QVNetworkRequestsManager;
class XPathResultNode;

// Request types (the user data's "requestType").
inline constexpr const char* kQVRequestTypeLogin = "requestTypeLogin";
inline constexpr const char* kQVRequestGetRoot = "requestGetRoot";
inline constexpr const char* kQVRequestGetContentContainer = "requestGetContentContainer";
inline constexpr const char* kQVRequestGetEntry = "requestGetEntry";
inline constexpr const char* kQVRequestGetResource = "requestGetResource";
inline constexpr const char* kQVRequestBrowseContentContainerPage = "requestBrowseContentContainerPage";
inline constexpr const char* kQVRequestPurchaseContent = "requestPurchaseContent";
inline constexpr const char* kQVRequestFollow = "requestFollow";
inline constexpr const char* kQVRequestSubscribe = "requestSubscribe";
inline constexpr const char* kQVRequestCustomerByMac = "requestCustomerByMac";
inline constexpr const char* kQVRequestKeepAlive = "requestKeepAlive";
inline constexpr const char* kQVRequestSetBookmark = "requestSetBookmark";
inline constexpr const char* kQVRequestReportDevicePlayback = "requestReportDevicePlayback";

// Error domains of the content manager.
inline constexpr const char* kQVParseResponseErrorDomain = "QVParseResponseErrorDomain";
inline constexpr const char* kQVLoginErrorDomain = "QVLoginErrorDomain";
inline constexpr const char* kQuorvelErrorDomain = "QuorvelErrorDomain";

// The facade through which the system talks to the back office. Each request operation builds
// the call, queues it on the worker pool without waiting, and when the reply comes back parses it
// into the request object and calls the requester back on the worker thread — only while the
// requester is registered (a reply for a requester that left updates the object and calls
// nobody).
//
// Any thread may make requests and (un)register. The delegate list is guarded by a plain recursive
// mutex that is never held during a callback; requesters are held weakly and kept alive for the
// call. A login answered without a transport error but with a status outside 200 to 299 fails
// with "QVLoginErrorDomain" after a 2 s pause on the platform clock, during which the worker takes
// no other task (its order of tasks is kept).
class QVContentManager : public QVHttpRequestCompleatedDelegate, public std::enable_shared_from_this<QVContentManager> {
public:
    using Requester = std::weak_ptr<QVContentManagerDelegate>;
    using Login = std::shared_ptr<QVContentEntryLogin>;

    static constexpr double kLoginFailurePause = 2.0;

    // A manager whose pool size follows the device model.
    static std::shared_ptr<QVContentManager> qvContentManager();
    static std::shared_ptr<QVContentManager> qvContentManagerWithThreadPoolSize(int threads);
    // A manager over a pool made elsewhere (tests give one with an exchange of their own).
    static std::shared_ptr<QVContentManager> qvContentManagerWithRequestsManager(
        std::shared_ptr<QVNetworkRequestsManager> pool);
    // Worker threads for a hardware model identifier: 1 for "iPhone2...", 2 for "iPhone3..." and
    // "iPad1...", 4 for anything else.
    static int threadPoolSizeForModel(const std::string& model);

    ~QVContentManager() override;

    // Adds the requester unless it is already listed.
    void registerAsDelegate(const Requester& requester);
    // Removes the requester's entry.
    void unregisterAsDelegate(const Requester& requester);

    bool isCurrentThreadPartOfNetworkPool() const;
    // How many queued requests have not yet finished telling their requester: a request counts
    // until its reply or failure has been handed on (to the main thread's queue, for a bridge).
    int unfinishedRequests() const;
    static const std::string& getNetworkPoolRunLoopMode();
    std::shared_ptr<QVNetworkRequestsManager> restRequestsManager() const { return restRequestsManager_; }

    void requestLoginEntry(const Login& login, const Requester& replyTo);
    void requestGetForRoot(
        const std::shared_ptr<QVContentEntry>& root, const Login& login, int64_t useCacheFor, const Requester& replyTo);
    void requestGetForContentContainer(const std::shared_ptr<QVContentEntryContainer>& container, const Login& login,
        int64_t useCacheFor, const Requester& replyTo);
    void requestGetForEntry(const std::shared_ptr<QVContentEntry>& entry, const Login& login, int64_t useCacheFor,
        const Requester& replyTo);
    // Answers whether a request was queued: not when the entry already has the data or the request
    // in flight under the task's path, nor when the path does not hold a single text.
    bool requestGetRawData(const std::shared_ptr<QVContentEntryRawDataCollectTask>& task, const Login& login,
        int64_t useCacheFor, const Requester& replyTo);
    void requestBrowseForContentContainerPage(const std::shared_ptr<QVContentContainerPageToCollectTask>& task,
        const Login& login, int64_t useCacheFor, const Requester& replyTo);
    void requestPurchaseContent(
        const std::shared_ptr<QVPurchaseContentTask>& task, const Login& login, const Requester& replyTo);
    void requestFollow(const std::shared_ptr<QVFollowTask>& task, const Login& login, const Requester& replyTo);
    void requestSubscribe(const std::shared_ptr<QVSubscribeTask>& task, const Login& login, const Requester& replyTo);
    void requestCollectCustomerInfo(
        const std::shared_ptr<QVContentEntry>& customer, const Login& login, const Requester& replyTo);
    void requestKeepAliveWithLogin(const Login& login);
    // Not sent without a resource identifier.
    void requestSetBookmarkForResourceID(
        const std::optional<std::string>& resourceID, double position, const Login& login);
    // Not sent without a time or a count.
    void requestReportPlaybackTime(
        const std::optional<int64_t>& playbackTime, const std::optional<int64_t>& playbackCount, const Login& login);
    // Session data "refresh": no user data, nobody told.
    void requestRefreshWithLogin(const Login& login, const Requester& replyTo);

    void taskCompleated(QVNetworkRequestTask& task) override;
    void taskFailed(QVNetworkRequestTask& task, const platform::Error& error) override;

    // The follow failure rule: a 403 whose reply holds the "QuorvelError" element becomes
    // "QuorvelErrorDomain" 403 with the element's children as user info; anything else is kept.
    static platform::Error nsErrorFromFailedRequest(const QVNetworkRequestTask& task, const platform::Error& error);
    // Adds the child elements of `element` to the dictionary (nested elements as dictionaries,
    // texts as strings, repeated names as arrays in document order).
    static void updateDictionary(platform::Value::Dictionary& dictionary, const XPathResultNode& element);

private:
    explicit QVContentManager(std::shared_ptr<QVNetworkRequestsManager> pool);

    // What one request does with its outcome, made when it is queued and run once on the worker that
    // ran it. A reply that cannot be used (a bad status, nothing to parse) calls `failed` itself.
    struct Completion {
        std::function<void(QVNetworkRequestTask&)> replied;
        std::function<void(QVNetworkRequestTask&, const platform::Error&)> failed;
    };

    // Queues the task with its completion; the request type is kept in the task's user data for the
    // logs and for tests that tell requests apart.
    void queue(const std::shared_ptr<QVNetworkRequestTask>& task, const char* requestType, Completion completion);
    std::optional<Completion> takeCompletion(const QVNetworkRequestTask& task);
    // The GETs that fill one entry (root, entry info, customer info) from the reply's first node named
    // `tag`, telling the requester through `done` or `failed`.
    using EntryCall = void (QVContentManagerDelegate::*)(const std::shared_ptr<QVContentEntry>&);
    using EntryFailure
        = void (QVContentManagerDelegate::*)(const std::shared_ptr<QVContentEntry>&, const platform::Error&);
    Completion entryCompletion(std::shared_ptr<QVContentEntry> entry, std::optional<std::string> tag,
        const Requester& replyTo, EntryCall done, EntryFailure failed);
    // Calls the requester when it is registered and alive, outside the list's lock.
    void inform(const Requester& replyTo, const std::function<void(QVContentManagerDelegate&)>& call);

    const std::shared_ptr<QVNetworkRequestsManager> restRequestsManager_;
    std::recursive_mutex delegatesLock_;
    std::vector<Requester> delegates_;  // guarded by delegatesLock_; in registration order, each once
    std::mutex pendingLock_;
    std::map<const QVNetworkRequestTask*, Completion> pending_;  // guarded by pendingLock_; queued, not yet done
    std::atomic<int> unfinished_ { 0 };
};
