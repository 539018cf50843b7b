#include "client/requests/QVContentManager.h"

#include "client/model/QVContentContainerPageToCollectTask.h"
#include "client/model/QVContentContainerPurchaseResult.h"
#include "client/model/QVContentEntry.h"
#include "client/model/QVContentEntryContainer.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/model/QVContentEntryRawDataCollectTask.h"
#include "client/model/QVFollowTask.h"
#include "client/model/QVPurchaseContentTask.h"
#include "client/model/QVSubscribeTask.h"
#include "client/net/QVNetworkRequestTask.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"
#include "platform/Clock.h"
#include "platform/DeviceFacts.h"
#include "platform/RunLoop.h"

namespace {

using platform::Value;

// A mode nothing is ever scheduled in: running it only waits for the clock.
const std::string kLoginPauseMode = "QVContentManagerLoginPauseMode";

bool sameRequester(const QVContentManager::Requester& a, const QVContentManager::Requester& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

bool isSuccess(int32_t status)
{
    return status >= 200 && status <= 299;
}

// The first node named `tag` at the top of the task's reply.
std::shared_ptr<XPathResultNode> firstNode(const QVNetworkRequestTask& task, const std::optional<std::string>& tag)
{
    if (!tag) return nullptr;
    auto body = task.response();
    if (!body) return nullptr;
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML("/" + *tag, *body);
    if (!nodes || nodes->empty()) return nullptr;
    return nodes->front();
}

// Fills the entry straight from the reply's root element `tag` (read into a flat record, no node
// tree); false when the reply has none. The reply is parsed before `lock`, if any, is taken.
bool fillFromReply(const QVNetworkRequestTask& task, QVContentEntry& entry, const std::optional<std::string>& tag,
    std::recursive_mutex* lock = nullptr)
{
    auto body = task.response();
    if (!tag || !body) return false;
    QVXMLElements record;
    const std::string_view reply(reinterpret_cast<const char*>(body->data()), body->size());
    if (!QVXMLReader::rootElementOnXML(*tag, reply, record) || record.empty()) return false;
    if (!lock) {
        entry.constructEntryFromElement(record.root());
        return true;
    }
    std::lock_guard guard(*lock);
    entry.constructEntryFromElement(record.root());
    return true;
}

// The text at a dotted key path of the description's content, only when it is one plain text.
std::optional<std::string> singleTextAtPath(const QVContentDescription& description, const std::string& path)
{
    size_t dot = path.find('.');
    Value current = description.contentValueForKey(path.substr(0, dot));
    while (dot != std::string::npos) {
        size_t next = path.find('.', dot + 1);
        auto key = path.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
        const auto* dictionary = current.dictionary();
        if (!dictionary) return std::nullopt;
        auto found = dictionary->find(key);
        if (found == dictionary->end()) return std::nullopt;
        Value inner = found->second;
        current = std::move(inner);
        dot = next;
    }
    if (const auto* text = current.string()) return *text;
    return std::nullopt;
}

void waitForTheLoginPause()
{
    const double deadline = platform::Clock::current().now() + QVContentManager::kLoginFailurePause;
    auto& loop = platform::RunLoop::current();
    while (platform::Clock::current().now() < deadline)
        loop.runMode(kLoginPauseMode, deadline);
}

}  // namespace

int QVContentManager::threadPoolSizeForModel(const std::string& model)
{
    auto startsWith = [&](const char* prefix) { return model.rfind(prefix, 0) == 0; };
    if (startsWith("iPhone2")) return 1;
    if (startsWith("iPhone3") || startsWith("iPad1")) return 2;
    return 4;
}

std::shared_ptr<QVContentManager> QVContentManager::qvContentManager()
{
    return qvContentManagerWithThreadPoolSize(threadPoolSizeForModel(platform::DeviceFacts::current().model()));
}

std::shared_ptr<QVContentManager> QVContentManager::qvContentManagerWithThreadPoolSize(int threads)
{
    return qvContentManagerWithRequestsManager(QVNetworkRequestsManager::qvNetworkRequestManager(threads));
}

std::shared_ptr<QVContentManager> QVContentManager::qvContentManagerWithRequestsManager(
    std::shared_ptr<QVNetworkRequestsManager> pool)
{
    return std::shared_ptr<QVContentManager>(new QVContentManager(std::move(pool)));
}

QVContentManager::QVContentManager(std::shared_ptr<QVNetworkRequestsManager> pool)
    : restRequestsManager_(std::move(pool))
{
}

QVContentManager::~QVContentManager()
{
    if (restRequestsManager_) restRequestsManager_->destroy();
}

void QVContentManager::registerAsDelegate(const Requester& requester)
{
    std::lock_guard guard(delegatesLock_);
    std::erase_if(delegates_, [](const Requester& listed) { return listed.expired(); });
    for (const auto& listed : delegates_) {
        if (sameRequester(listed, requester)) return;
    }
    if (!requester.expired()) delegates_.push_back(requester);
}

void QVContentManager::unregisterAsDelegate(const Requester& requester)
{
    std::lock_guard guard(delegatesLock_);
    for (auto listed = delegates_.begin(); listed != delegates_.end(); ++listed) {
        if (sameRequester(*listed, requester)) {
            delegates_.erase(listed);
            return;
        }
    }
}

bool QVContentManager::isCurrentThreadPartOfNetworkPool() const
{
    return restRequestsManager_->isCurrentThreadPartOfNetworkPool();
}

const std::string& QVContentManager::getNetworkPoolRunLoopMode()
{
    return QVNetworkRequestsManager::getNetworkPoolRunLoopMode();
}

int QVContentManager::unfinishedRequests() const
{
    return unfinished_;
}

void QVContentManager::queue(
    const std::shared_ptr<QVNetworkRequestTask>& task, const char* requestType, Completion completion)
{
    task->setUserData(Value::Dictionary { { kQVUserDataRequestType, requestType } });
    {
        std::lock_guard guard(pendingLock_);
        if (pending_.insert_or_assign(task.get(), std::move(completion)).second) ++unfinished_;
    }
    task->setDelegate(weak_from_this());
    restRequestsManager_->addNewRequest(task, false);
}

std::optional<QVContentManager::Completion> QVContentManager::takeCompletion(const QVNetworkRequestTask& task)
{
    std::lock_guard guard(pendingLock_);
    auto found = pending_.find(&task);
    if (found == pending_.end()) return std::nullopt;
    Completion completion = std::move(found->second);
    pending_.erase(found);
    return completion;
}

void QVContentManager::inform(const Requester& replyTo, const std::function<void(QVContentManagerDelegate&)>& call)
{
    std::shared_ptr<QVContentManagerDelegate> requester;
    {
        std::lock_guard guard(delegatesLock_);
        for (const auto& listed : delegates_) {
            if (sameRequester(listed, replyTo)) {
                requester = listed.lock();
                break;
            }
        }
    }
    if (requester) call(*requester);  // outside the lock, kept alive for the call
}

void QVContentManager::taskCompleated(QVNetworkRequestTask& task)
{
    auto completion = takeCompletion(task);
    if (!completion) return;
    if (completion->replied) completion->replied(task);
    --unfinished_;
}

void QVContentManager::taskFailed(QVNetworkRequestTask& task, const platform::Error& error)
{
    auto completion = takeCompletion(task);
    if (!completion) return;
    if (completion->failed) completion->failed(task, error);
    --unfinished_;
}

namespace {

platform::Error parseError()
{
    return platform::Error(kQVParseResponseErrorDomain, 0);
}

platform::Error restError(const QVNetworkRequestTask& task)
{
    return platform::Error("QVRESTCommonErrorDomain", task.statusCode());
}

}  // namespace

void QVContentManager::requestLoginEntry(const Login& login, const Requester& replyTo)
{
    if (!login) return;
    auto task = QVNetworkTaskCreator::qvNetworkTaskLogin(
        login->server().value_or(""), login->port(), login->accountID(), login->password());
    auto failed = [this, login, replyTo](QVNetworkRequestTask&, const platform::Error& error) {
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.loginFailed(login, error); });
    };
    auto replied = [this, login, replyTo, failed](QVNetworkRequestTask& task) {
        if (!isSuccess(task.statusCode())) {
            waitForTheLoginPause();
            return failed(task, platform::Error(kQVLoginErrorDomain, task.statusCode()));
        }
        restRequestsManager_->cleanupWeakDBRecords();
        auto cookie = task.userDataValue(kQVUserDataCookie);
        login->setSession(cookie.isString() ? std::optional(*cookie.string()) : std::nullopt);
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.loginCompleated(login); });
    };
    queue(task, kQVRequestTypeLogin, { replied, failed });
}

QVContentManager::Completion QVContentManager::entryCompletion(std::shared_ptr<QVContentEntry> entry,
    std::optional<std::string> tag, const Requester& replyTo, EntryCall done, EntryFailure failedCall)
{
    auto failed = [this, entry, replyTo, failedCall](QVNetworkRequestTask&, const platform::Error& error) {
        inform(replyTo, [&](QVContentManagerDelegate& d) { (d.*failedCall)(entry, error); });
    };
    auto replied = [this, entry, tag, replyTo, done, failed](QVNetworkRequestTask& task) {
        if (!entry || !fillFromReply(task, *entry, tag)) return failed(task, parseError());
        inform(replyTo, [&](QVContentManagerDelegate& d) { (d.*done)(entry); });
    };
    return { replied, failed };
}

void QVContentManager::requestGetForRoot(
    const std::shared_ptr<QVContentEntry>& root, const Login& login, int64_t useCacheFor, const Requester& replyTo)
{
    if (!login) return;
    auto task = QVNetworkTaskCreator::qvNetworkTaskGetRoot(
        login->server().value_or(""), login->port(), login->session(), useCacheFor);
    queue(task, kQVRequestGetRoot,
        entryCompletion(root, std::string("contents"), replyTo, &QVContentManagerDelegate::getForRootInfoCompleated,
            &QVContentManagerDelegate::getForRootInfoFailed));
}

void QVContentManager::requestGetForContentContainer(const std::shared_ptr<QVContentEntryContainer>& container,
    const Login& login, int64_t useCacheFor, const Requester& replyTo)
{
    if (!login || !container) return;
    auto task = QVNetworkTaskCreator::qvNetworkTaskGet(
        login->server().value_or(""), login->port(), login->session(), container->getURI().value_or(""), useCacheFor);
    auto failed = [this, container, replyTo](QVNetworkRequestTask&, const platform::Error& error) {
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.getForContentContainerFailed(container, error); });
    };
    auto replied = [this, container, replyTo, failed](QVNetworkRequestTask& task) {
        if (!fillFromReply(task, *container, container->xmlRootTagName())) return failed(task, parseError());
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.getForContentContainerCompleated(container); });
    };
    queue(task, kQVRequestGetContentContainer, { replied, failed });
}

void QVContentManager::requestGetForEntry(
    const std::shared_ptr<QVContentEntry>& entry, const Login& login, int64_t useCacheFor, const Requester& replyTo)
{
    if (!login || !entry) return;
    auto task = QVNetworkTaskCreator::qvNetworkTaskGet(
        login->server().value_or(""), login->port(), login->session(), entry->getURI().value_or(""), useCacheFor);
    queue(task, kQVRequestGetEntry,
        entryCompletion(entry, entry->xmlRootTagName(), replyTo,
            &QVContentManagerDelegate::getForContentEntryInfoCompleated,
            &QVContentManagerDelegate::getForContentEntryInfoFailed));
}

bool QVContentManager::requestGetRawData(const std::shared_ptr<QVContentEntryRawDataCollectTask>& collect,
    const Login& login, int64_t useCacheFor, const Requester& replyTo)
{
    if (!login || !collect) return false;
    auto entry = collect->contentEntry();
    if (!entry) return false;
    const std::string path = collect->pathToCollect();
    std::optional<std::string> resourceID;
    {
        std::lock_guard entryGuard(entry->entryLock());
        auto description = entry->entryDescription();
        std::lock_guard descriptionGuard(description->entryLock());
        if (entry->isRawDataDefinedForTag(path)) return false;  // there, or already on its way
        resourceID = singleTextAtPath(*description, path);
        if (!resourceID || !entry->defineNSNullForTag(path)) return false;
    }
    auto task = QVNetworkTaskCreator::qvNetworkTaskGetResource(login->server().value_or(""), login->port(),
        login->session(), *resourceID, collect->width(), collect->height(), useCacheFor);
    auto failed = [this, collect, replyTo](QVNetworkRequestTask&, const platform::Error& error) {
        if (auto entry = collect->contentEntry())
            entry->setRawData(std::nullopt, collect->pathToCollect());  // may be asked for again
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.getRawDataFailed(collect, error); });
    };
    auto replied = [this, collect, replyTo](QVNetworkRequestTask& task) {
        if (auto entry = collect->contentEntry()) {
            auto body = task.response();
            entry->setRawData(Value(body ? *body : platform::Data {}), collect->pathToCollect());
        }
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.getRawDataCompleated(collect); });
    };
    queue(task, kQVRequestGetResource, { replied, failed });
    return true;
}

void QVContentManager::requestBrowseForContentContainerPage(
    const std::shared_ptr<QVContentContainerPageToCollectTask>& page, const Login& login, int64_t useCacheFor,
    const Requester& replyTo)
{
    if (!login || !page) return;
    auto container = page->contentContainer();
    auto task = QVNetworkTaskCreator::qvNetworkTaskBrowse(login->server().value_or(""), login->port(), login->session(),
        container ? container->browseURI().value_or("") : "", std::to_string(page->pageToCollect()),
        std::to_string(page->itemsPerPage()), page->browseFlags(), useCacheFor);
    auto failed = [this, page, replyTo](QVNetworkRequestTask&, const platform::Error& error) {
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.browseForContentContainerPageFailed(page, error); });
    };
    auto replied = [this, page, replyTo, failed](QVNetworkRequestTask& task) {
        auto container = page->contentContainer();
        if (!container || !fillFromReply(task, *container, container->xmlChildsRootTagName(), &container->entryLock()))
            return failed(task, parseError());
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.browseForContentContainerPageCompleated(page); });
    };
    queue(task, kQVRequestBrowseContentContainerPage, { replied, failed });
}

void QVContentManager::requestPurchaseContent(
    const std::shared_ptr<QVPurchaseContentTask>& purchase, const Login& login, const Requester& replyTo)
{
    if (!login || !purchase) return;
    auto task = QVNetworkTaskCreator::qvNetworkTaskPurchase(login->server().value_or(""), login->port(),
        login->session(), login->accountID(), purchase->getURIToPurchase(), purchase->resourceIdToPurchase(),
        purchase->typeOfIdToPurchase(), purchase->price(), purchase->shareFlag(), purchase->deviceID(),
        purchase->smartcardID(), purchase->macAddress(), purchase->usePVQPurchase());
    auto failed = [this, purchase, replyTo](QVNetworkRequestTask&, const platform::Error& error) {
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.purchaseContentFailed(purchase, error); });
    };
    auto replied = [this, purchase, replyTo](QVNetworkRequestTask& task) {
        auto result = purchase->purchasedResultContainer();
        auto node = result ? firstNode(task, result->xmlRootTagName()) : nullptr;
        if (node) {
            result->constructEntryFrom(node);
            purchase->setPurchaseSuccess(true);
        } else {
            auto body = task.response();
            purchase->setPurchaseErrorResponse(body ? std::optional(*body) : std::nullopt);
            purchase->setPurchasedResultContainer(nullptr);
            purchase->setPurchaseSuccess(false);
        }
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.purchaseContentCompleated(purchase); });
    };
    queue(task, kQVRequestPurchaseContent, { replied, failed });
}

void QVContentManager::requestFollow(
    const std::shared_ptr<QVFollowTask>& follow, const Login& login, const Requester& replyTo)
{
    if (!login || !follow) return;
    auto task = QVNetworkTaskCreator::qvNetworkTaskFollow(
        login->server().value_or(""), login->port(), login->session(), follow->uuid(), follow->version());
    auto failed = [this, follow, replyTo](QVNetworkRequestTask& task, const platform::Error& incoming) {
        auto error = nsErrorFromFailedRequest(task, incoming);
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.followFailed(follow, error); });
    };
    auto replied = [this, follow, replyTo, failed](QVNetworkRequestTask& task) {
        if (!isSuccess(task.statusCode())) return failed(task, restError(task));
        auto entry = follow->followEntry();
        if (auto node = entry ? firstNode(task, entry->xmlRootTagName()) : nullptr) entry->constructEntryFrom(node);
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.followCompleated(follow); });
    };
    queue(task, kQVRequestFollow, { replied, failed });
}

void QVContentManager::requestSubscribe(
    const std::shared_ptr<QVSubscribeTask>& subscribe, const Login& login, const Requester& replyTo)
{
    if (!login || !subscribe) return;
    auto follow = subscribe->followTask();
    auto task
        = QVNetworkTaskCreator::qvNetworkTaskSubscribe(login->server().value_or(""), login->port(), login->session(),
            follow ? std::optional(follow->uuid()) : std::nullopt, follow ? follow->version() : std::string());
    auto failed = [this, subscribe, replyTo](QVNetworkRequestTask&, const platform::Error& error) {
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.subscribeFailed(subscribe, error); });
    };
    auto replied = [this, subscribe, replyTo, failed](QVNetworkRequestTask& task) {
        auto entry = subscribe->subscribeEntry();
        if (auto node = entry ? firstNode(task, entry->xmlRootTagName()) : nullptr) entry->constructEntryFrom(node);
        if (!isSuccess(task.statusCode())) return failed(task, restError(task));
        inform(replyTo, [&](QVContentManagerDelegate& d) { d.subscribeCompleated(subscribe); });
    };
    queue(task, kQVRequestSubscribe, { replied, failed });
}

void QVContentManager::requestCollectCustomerInfo(
    const std::shared_ptr<QVContentEntry>& customer, const Login& login, const Requester& replyTo)
{
    if (!login || !customer) return;
    auto task = QVNetworkTaskCreator::qvNetworkTaskCustomerInfo(
        login->server().value_or(""), login->port(), login->session());
    queue(task, kQVRequestCustomerByMac,
        entryCompletion(customer, customer->xmlRootTagName(), replyTo,
            &QVContentManagerDelegate::collectCustomerInfoByMACCompleated,
            &QVContentManagerDelegate::collectCustomerInfoByMACFailed));
}

void QVContentManager::requestKeepAliveWithLogin(const Login& login)
{
    if (!login) return;
    auto task
        = QVNetworkTaskCreator::qvNetworkTaskKeepAlive(login->server().value_or(""), login->port(), login->session());
    queue(task, kQVRequestKeepAlive, {});
}

void QVContentManager::requestSetBookmarkForResourceID(
    const std::optional<std::string>& resourceID, double position, const Login& login)
{
    if (!login || !resourceID || resourceID->empty()) return;
    auto task = QVNetworkTaskCreator::qvNetworkTaskSetBookmark(
        login->server().value_or(""), login->port(), login->session(), *resourceID, position);
    queue(task, kQVRequestSetBookmark, {});
}

void QVContentManager::requestReportPlaybackTime(
    const std::optional<int64_t>& playbackTime, const std::optional<int64_t>& playbackCount, const Login& login)
{
    if (!login || !playbackTime || !playbackCount) return;
    auto task = QVNetworkTaskCreator::qvNetworkTaskReportDevicePlayback(login->server().value_or(""), login->port(),
        login->session(), login->deviceID(), *playbackCount, *playbackTime);
    queue(task, kQVRequestReportDevicePlayback, {});
}

void QVContentManager::requestRefreshWithLogin(const Login& login, const Requester&)
{
    if (!login) return;
    restRequestsManager_->addNewRequest(QVNetworkTaskCreator::qvNetworkTaskSetSessionData(
                                            login->server().value_or(""), login->port(), login->session(), "refresh"),
        false);
}

platform::Error QVContentManager::nsErrorFromFailedRequest(
    const QVNetworkRequestTask& task, const platform::Error& error)
{
    if (error.code != 403) return error;
    auto node = firstNode(task, std::string("QuorvelError"));
    if (!node) return error;
    Value::Dictionary userInfo;
    updateDictionary(userInfo, *node);
    if (userInfo.empty()) return error;
    return platform::Error(kQuorvelErrorDomain, error.code, std::move(userInfo));
}

void QVContentManager::updateDictionary(Value::Dictionary& dictionary, const XPathResultNode& element)
{
    for (const auto& child : element.childNodes()) {
        if (!child->name()) continue;
        Value value;
        auto grandChildren = child->childNodes();
        if (!grandChildren.empty()) {
            Value::Dictionary nested;
            updateDictionary(nested, *child);
            value = std::move(nested);
        } else if (auto text = child->contentString()) {
            value = *text;
        } else {
            continue;  // an element without any text adds nothing
        }
        auto existing = dictionary.find(*child->name());
        if (existing == dictionary.end()) {
            dictionary.emplace(*child->name(), std::move(value));
        } else if (auto* list = existing->second.array()) {
            list->push_back(std::move(value));
        } else {
            existing->second = Value(Value::Array { existing->second, std::move(value) });
        }
    }
}
