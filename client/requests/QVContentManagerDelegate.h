#pragma once

#include <memory>

#include "platform/Error.h"

class QVContentEntry;
class QVContentEntryContainer;
class QVContentEntryLogin;
class QVContentContainerPageToCollectTask;
class QVContentEntryRawDataCollectTask;
class QVFollowTask;
class QVSubscribeTask;
class QVPurchaseContentTask;

// A requester of the content manager, told the outcome of its requests while it is registered.
// Every operation is optional (an absent one is simply not called) and is called on the worker
// thread that ran the request, several workers possibly at once; the manager keeps the requester
// alive for the call and holds none of its own locks meanwhile. Each call receives the request
// object the requester handed in, already updated from the reply.
class QVContentManagerDelegate {
public:
    virtual ~QVContentManagerDelegate() = default;

    virtual void loginCompleated(const std::shared_ptr<QVContentEntryLogin>&) { }
    virtual void loginFailed(const std::shared_ptr<QVContentEntryLogin>&, const platform::Error&) { }
    virtual void getForContentContainerCompleated(const std::shared_ptr<QVContentEntryContainer>&) { }
    virtual void getForContentContainerFailed(const std::shared_ptr<QVContentEntryContainer>&, const platform::Error&)
    {
    }
    virtual void browseForContentContainerPageCompleated(const std::shared_ptr<QVContentContainerPageToCollectTask>&) {
    }
    virtual void browseForContentContainerPageFailed(
        const std::shared_ptr<QVContentContainerPageToCollectTask>&, const platform::Error&)
    {
    }
    virtual void getForContentEntryInfoCompleated(const std::shared_ptr<QVContentEntry>&) { }
    virtual void getForContentEntryInfoFailed(const std::shared_ptr<QVContentEntry>&, const platform::Error&) { }
    virtual void getForRootInfoCompleated(const std::shared_ptr<QVContentEntry>&) { }
    virtual void getForRootInfoFailed(const std::shared_ptr<QVContentEntry>&, const platform::Error&) { }
    virtual void getRawDataCompleated(const std::shared_ptr<QVContentEntryRawDataCollectTask>&) { }
    virtual void getRawDataFailed(const std::shared_ptr<QVContentEntryRawDataCollectTask>&, const platform::Error&) { }
    virtual void followCompleated(const std::shared_ptr<QVFollowTask>&) { }
    virtual void followFailed(const std::shared_ptr<QVFollowTask>&, const platform::Error&) { }
    virtual void subscribeCompleated(const std::shared_ptr<QVSubscribeTask>&) { }
    virtual void subscribeFailed(const std::shared_ptr<QVSubscribeTask>&, const platform::Error&) { }
    virtual void collectCustomerInfoByMACCompleated(const std::shared_ptr<QVContentEntry>&) { }
    virtual void collectCustomerInfoByMACFailed(const std::shared_ptr<QVContentEntry>&, const platform::Error&) { }
    virtual void purchaseContentCompleated(const std::shared_ptr<QVPurchaseContentTask>&) { }
    virtual void purchaseContentFailed(const std::shared_ptr<QVPurchaseContentTask>&, const platform::Error&) { }
};
