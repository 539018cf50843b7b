#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "client/net/QVHttpRequestCompleatedDelegate.h"
#include "platform/Value.h"

// Keys of the request dictionary.
inline constexpr const char* kQVRequestServerURL = "serverURL";
inline constexpr const char* kQVRequestPort = "port";
inline constexpr const char* kQVRequestMethod = "method";
inline constexpr const char* kQVRequestCookie = "cookie";
inline constexpr const char* kQVRequestCall = "call";
inline constexpr const char* kQVRequestParameters = "parameters";
inline constexpr const char* kQVRequestParametersOrder = "parametersOrder";
inline constexpr const char* kQVRequestUseCache = "useCache";
inline constexpr const char* kQVRequestPVQ = "PVQ";
// The parameter whose value is the XML body of a POST.
inline constexpr const char* kQVPostBodyContent = "QVpostBodyContent";

// Keys of the user data.
inline constexpr const char* kQVUserDataRequestType = "requestType";
inline constexpr const char* kQVUserDataRequestObject = "requestObject";
inline constexpr const char* kQVUserDataReplyTo = "replyTo";
inline constexpr const char* kQVUserDataCookie = "cookie";

// One back-office call: where and how to call (the request dictionary), the requester's data carried
// through the call, the reply, and the delegate told the outcome.
//
// Every field is read and written whole under the task's own lock, so any thread may look; in
// practice the task is built on the requester's thread and, once queued, used only by the worker
// that took it.
//
// The URL and body are built once, on the first request for the cache tag or the first send.
// Query and form names and values are percent-encoded as they are added (only the unreserved
// characters A-Z a-z 0-9 "-" "." "_" "~" stay), so a value holding "&", "=", "+" or "%" reaches the
// server as itself; path parameters (server-given URIs and identifiers) are used as they stand.
// Non-ordered parameters are added in the sorted order of their names, so the same request always
// yields the same URL, which is also its cache tag.
class QVNetworkRequestTask {
public:
    using Dictionary = platform::Value::Dictionary;
    using Body = std::shared_ptr<const platform::Data>;

    static std::shared_ptr<QVNetworkRequestTask> qvNetworkRequestTask(Dictionary request,
        std::optional<Dictionary> userData = std::nullopt,
        std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate = {});
    // A request dictionary with "serverURL", "port" (only when given), "method" and "cookie" (only
    // when a session is given).
    static std::shared_ptr<QVNetworkRequestTask> qvNetworkRequestTaskToServer(const std::string& server,
        const std::optional<std::string>& port, const std::string& method, const std::optional<std::string>& session,
        std::optional<Dictionary> userData = std::nullopt,
        std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate = {});

    std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate() const;
    void setDelegate(std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate);

    Dictionary request() const;
    void setRequest(Dictionary request);
    void setRequestValue(const std::string& key, platform::Value value);
    // One value of the request dictionary (null when absent).
    platform::Value requestValue(const std::string& key) const;

    std::optional<Dictionary> userData() const;
    void setUserData(std::optional<Dictionary> userData);
    // Writes one key, giving the task user data first when it has none.
    void setUserDataValue(const std::string& key, platform::Value value);
    platform::Value userDataValue(const std::string& key) const;

    // The reply body (null while there is none).
    Body response() const;
    void setResponse(Body response);
    void setResponse(platform::Data response);
    // The body as text (empty when there is none).
    std::string responseString() const;

    int32_t statusCode() const;
    void setStatusCode(int32_t statusCode);

    std::optional<std::string> urlForWSCall() const;
    void setUrlForWSCall(std::optional<std::string> url);
    std::optional<std::string> bodyForWSCall() const;
    void setBodyForWSCall(std::optional<std::string> body);
    bool isBodyXML() const;
    void setIsBodyXML(bool isXML);

    // The readings of "useCache"; all false and 0 for a method other than "GET" or without "useCache".
    bool canUseCacheForRead() const;
    bool canUseCacheForWrite() const;
    int64_t cacheType() const;

    // Builds the URL, body and XML mark from the request dictionary once; answers whether the
    // dictionary was usable (a method other than "GET" or "POST" is usable but yields no URL).
    bool constructWSCallURLAndBody();
    // The URL as built (building it if needed): the cache tag. Nothing when building fails.
    std::optional<std::string> getCacheTag();
    std::optional<std::string> getPVQCall() const;

private:
    QVNetworkRequestTask(Dictionary request, std::optional<Dictionary> userData,
        std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate);
    int64_t cacheFlags() const;

    mutable std::mutex lock_;
    std::weak_ptr<QVHttpRequestCompleatedDelegate> delegate_;  // guarded by lock_
    Dictionary request_;  // guarded by lock_
    std::optional<Dictionary> userData_;  // guarded by lock_
    Body response_;  // guarded by lock_
    int32_t statusCode_ = 0;  // guarded by lock_
    std::optional<std::string> urlForWSCall_;  // guarded by lock_
    std::optional<std::string> bodyForWSCall_;  // guarded by lock_
    bool isBodyXML_ = false;  // guarded by lock_
};
