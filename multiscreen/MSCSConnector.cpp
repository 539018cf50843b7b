/*
 * Runs the control-server chain: token, registration, then the device list and the long-polling
 * read side by side, with each read scheduling the next. Steps hand over through later(), which
 * gives each a detached thread. They share the login, access info and device list under mscsLock_,
 * copy what they need and release the lock before a request goes out. After a blocking call a step
 * compares its generation, and for reads its loop number, before it acts on the result. A failed
 * read leads back to the token step after a back-off, until the allowed number of failures is
 * passed.
 */
#include "multiscreen/MSCSConnector.h"

#include <algorithm>
#include <limits>

#include "multiscreen/MSCSCommand.h"
#include "multiscreen/MSCSDevice.h"
#include "multiscreen/MSCSTokenProvider.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEJson.h"
#include "multiscreen/MSEPeerInput.h"
#include "multiscreen/MSEPlayStatus.h"
#include "platform/Clock.h"
#include "platform/DeviceFacts.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "platform/URLConnection.h"

using platform::Value;

namespace {

std::mutex gIdentifierLock;
// Guarded by gIdentifierLock.
std::string& applicationIdentifier()
{
    static auto* value = new std::string("com.quorvel.tablet");  // never destroyed: detached threads may read it at exit
    return *value;
}

// Longest stretch of a received payload that is passed on to the log.
constexpr size_t kMaxLoggedPayload = 512;

std::string descriptionOf(const platform::Error& error)
{
    return MSEPeerInput::printable(error.description());
}

// A relative call resolved against a base taken as a directory.
std::string resolve(const std::string& base, const std::string& call)
{
    if (!base.empty() && base.back() == '/') return base + call;
    return base + "/" + call;
}

}  // namespace

std::string MSCSConnector::errorDomain()
{
    // startWithLoginInfo calls this while it holds mscsLock_, so the lock order is mscsLock_
    // first, then gIdentifierLock. Code that holds gIdentifierLock must not take mscsLock_.
    std::lock_guard guard(gIdentifierLock);
    return applicationIdentifier() + ".mscsErrorDomain";
}

void MSCSConnector::setApplicationIdentifier(std::string identifier)
{
    std::lock_guard guard(gIdentifierLock);
    applicationIdentifier() = std::move(identifier);
}

std::shared_ptr<MSCSConnector> MSCSConnector::mscsConnector(Options options)
{
    // The constructor is private, so std::make_shared cannot reach it. The object must be owned by
    // a shared_ptr from the start because the steps call shared_from_this().
    return std::shared_ptr<MSCSConnector>(new MSCSConnector(std::move(options)));
}

// deviceList_ is initialised from options_, not from the moved-out parameter. This relies on
// options_ being declared before deviceList_ in the class.
MSCSConnector::MSCSConnector(Options options)
    : options_(std::move(options))
    , deviceList_(options_.deviceList ? options_.deviceList : MSEDeviceList::singleton())
{
    if (options_.deviceName.empty()) options_.deviceName = platform::DeviceFacts::name();
}

std::optional<std::string> MSCSConnector::backofficeBaseUrl() const
{
    std::lock_guard guard(mscsLock_);
    return backofficeBaseUrl_;
}

std::vector<std::shared_ptr<MSCSDevice>> MSCSConnector::devices() const
{
    std::lock_guard guard(mscsLock_);
    return devices_;
}

bool MSCSConnector::isCurrent(uint64_t generation) const
{
    std::lock_guard guard(mscsLock_);
    return generation == generation_;
}

// The generation alone is not enough for a read: a new registration after a failed read keeps the
// generation but takes a new loop number, which retires the earlier loop.
bool MSCSConnector::isCurrentLoop(uint64_t generation, uint64_t loop) const
{
    std::lock_guard guard(mscsLock_);
    return generation == generation_ && loop == readLoop_;
}

// The captured self keeps the connector alive until the step has returned. The count goes up
// before the thread exists and down after the step, so a step that chains another raises it again
// before lowering its own share, and a running chain does not show zero in between.
void MSCSConnector::later(std::function<void()> step)
{
    ++runningSteps_;
    platform::Thread::detach("MSCS", [self = shared_from_this(), step = std::move(step)] {
        step();
        --self->runningSteps_;
    });
}

platform::Result<void> MSCSConnector::startWithLoginInfo(const std::optional<MSCSLoginInfo>& loginInfo)
{
    uint64_t generation;
    {
        std::lock_guard guard(mscsLock_);
        // The generation moves on before the info is looked at, so a start with a missing or
        // unusable info still ends the run before it.
        ++generation_;
        generation = generation_;
        backofficeLoginInfo_.reset();
        backofficeBaseUrl_.reset();
        if (!loginInfo) return platform::Error(errorDomain(), 1);
        auto url = loginInfo->backofficeUrl();
        if (!url) return url.error();
        backofficeLoginInfo_ = *loginInfo;
        backofficeBaseUrl_ = *url + "/orb-ws-client";
    }
    auto self = shared_from_this();
    later([self, generation] { self->getNewToken(generation); });
    return {};
}

void MSCSConnector::stop()
{
    std::vector<std::shared_ptr<platform::RunLoop>> waiters;
    {
        std::lock_guard guard(mscsLock_);
        // The generation must change before the run loops are stopped: a woken waiter tests it and
        // would otherwise go back to waiting. A step that adds its loop after the copy below finds
        // its generation ended and does not wait at all.
        ++generation_;
        // Loop numbers are handed out by a pre-increment, so 0 matches no running loop. Numbers
        // start again from 1 afterwards, which is why a loop is compared together with its
        // generation.
        readLoop_ = 0;
        waiters = waiters_;
    }
    for (auto& loop : waiters)
        loop->stop();  // a step waiting on the clock gives up at once
}

// Passes no generation, so the swap is unconditional; with an empty new list every device held so
// far counts as removed.
void MSCSConnector::resetList()
{
    updateDeviceList({});
}

// Blocks the calling thread on its own run loop. The loop is entered in waiters_ before the
// generation is tested, so a stop() in between either finds it there or is seen by the test. The
// answer depends on the generation alone: true means that the deadline passed while the run was
// still current.
bool MSCSConnector::waitOnClock(double until, uint64_t generation)
{
    auto loop = platform::RunLoop::currentShared();
    {
        std::lock_guard guard(mscsLock_);
        waiters_.push_back(loop);
    }
    // runMode returns once the clock has passed the deadline (a manual clock wakes every run loop
    // when it moves), or at once when stop() has stopped this loop. The deadline is absolute, so a
    // clock that moves while this step is on its way here is never counted twice.
    while (isCurrent(generation) && platform::Clock::current().now() < until)
        loop->runMode(platform::kDefaultRunLoopMode, until);
    {
        std::lock_guard guard(mscsLock_);
        // Taken out again once the wait is over, so that stop() does not keep and stop the run
        // loops of finished steps.
        std::erase(waiters_, loop);
    }
    return isCurrent(generation);
}

// Blocks until the reply or the timeout, so it is called from background steps and without
// mscsLock_ held. Errors of its own use errorDomain() with code 3 for no address, 4 for a body
// that is not JSON, or the HTTP status itself, for example 503. Errors from serializing or sending
// are handed through unchanged.
platform::Result<Value> MSCSConnector::post(
    const std::string& call, const Value::Dictionary& body, double timeout) const
{
    std::string server;
    {
        std::lock_guard guard(mscsLock_);
        server = accessInfo_.serverAddress;
    }
    if (server.empty())
        return platform::Error(
            errorDomain(), 3, { { platform::kLocalizedDescriptionKey, Value("No control-server address") } });
    auto text = MSEJson::serialize(body);
    if (!text) return text.error();
    platform::URLRequest request;
    request.method = "POST";
    request.url = resolve(server, call);
    request.headers = { { "Accept", "application/json" }, { "Content-Type", "application/json" } };
    request.body = std::move(*text);
    request.timeout = timeout;
    auto reply = platform::URLConnection::send(request);
    if (!reply) return reply.error();
    const int status = reply->response.status;
    if (status < 200 || status > 299)
        return platform::Error(errorDomain(), status,
            { { platform::kLocalizedDescriptionKey, Value("HTTP status " + std::to_string(status)) } });
    // An empty 2xx body is a success with a null value. That is enough for "register" and "write",
    // whose callers look just at success or failure.
    if (reply->body.empty()) return Value();
    auto json = MSEJson::parse(reply->body);
    if (!json)
        return platform::Error(
            errorDomain(), 4, { { platform::kLocalizedDescriptionKey, Value("The reply is not JSON") } });
    return std::move(*json);
}

// Reached from a start and again from readFailed() after the back-off, so a reconnect goes through
// token and registration anew. Without login info or a token provider the chain ends here
// silently.
void MSCSConnector::getNewToken(uint64_t generation)
{
    std::optional<MSCSLoginInfo> info;
    {
        std::lock_guard guard(mscsLock_);
        if (generation != generation_) return;
        info = backofficeLoginInfo_;
    }
    if (!info || !options_.tokenProvider) return;
    auto token = options_.tokenProvider->controlServerToken(*info);
    // The provider may have blocked for a while. The generation is tested before the result, so
    // that a late failure of an ended run does not clear the list of a newer one.
    if (!isCurrent(generation)) return;
    if (!token) {
        platform::log("Failed with error: %s", descriptionOf(token.error()).c_str());
        resetList();
        return;
    }
    {
        std::lock_guard guard(mscsLock_);
        accessInfo_ = *token;
    }
    registerDevice(generation);
}

// Token, customer and device are read under one lock, after the generation test, so they belong to
// the same login. A failed registration clears the device list and ends the chain; there is no
// retry from here.
void MSCSConnector::registerDevice(uint64_t generation)
{
    Value::Dictionary body;
    {
        std::lock_guard guard(mscsLock_);
        if (generation != generation_ || !backofficeLoginInfo_) return;
        body = {
            { "token", Value(accessInfo_.token) },
            { "customerID", Value(backofficeLoginInfo_->customerId()) },
            { "deviceID", Value(backofficeLoginInfo_->deviceId()) },
            { "deviceName", Value(options_.deviceName) },
            { "deviceType", Value(options_.deviceTypeWord) },
        };
    }
    platform::log("------- Start Register Device ----------------");
    auto reply = post("register", body, options_.requestTimeout);
    if (!reply) {
        platform::log("------- End Register Device With Error ----------------");
        if (!isCurrent(generation)) return;
        platform::log("Failed with error: %s", descriptionOf(reply.error()).c_str());
        resetList();
        return;
    }
    platform::log("------- End Register Device With Success ----------------");
    uint64_t loop;
    {
        std::lock_guard guard(mscsLock_);
        if (generation != generation_) return;  // stopped or started again while registering
        // The test and the increment share one lock, so a stop() cannot fall between them and
        // leave a live loop number behind.
        loop = ++readLoop_;  // ends any earlier loop of this generation
    }
    platform::log("Register successful");
    auto self = shared_from_this();
    // The list and the first read run in parallel. A command that arrives before the list has been
    // stored finds no matching sender and is ignored in parseMSCSResponse.
    later([self, generation] { self->listDevices(generation); });
    later([self, generation, loop] { self->longPollingRead(generation, loop); });
}

// Runs after a registration and again for each read entry with code 350. A failure here is logged
// and leaves the known devices in place, unlike a failed registration or read.
void MSCSConnector::listDevices(uint64_t generation)
{
    Value::Dictionary body;
    std::string customerId;
    std::string ownId;
    {
        std::lock_guard guard(mscsLock_);
        if (generation != generation_ || !backofficeLoginInfo_) return;
        customerId = backofficeLoginInfo_->customerId();
        ownId = backofficeLoginInfo_->deviceId();
        body = { { "token", Value(accessInfo_.token) }, { "customerID", Value(customerId) },
            { "deviceID", Value(ownId) } };
    }
    platform::log("------- Start List Devices ----------------");
    auto reply = post("list", body, options_.listAndReadTimeout);
    // entries points into reply, so reply has to stay alive and unchanged until the loop below is
    // done.
    const Value::Array* entries = reply ? (*reply)["deviceIDList"].array() : nullptr;
    if (!entries) {
        platform::log("------- End List Devices With Error ----------------");
        platform::log(
            "Error listing devices: %s", reply ? "the reply has no device list" : descriptionOf(reply.error()).c_str());
        return;
    }
    platform::log("------- End List Devices With Success ----------------");
    std::vector<std::shared_ptr<MSCSDevice>> listed;
    for (auto& entry : *entries) {
        const std::string* id = entry["deviceID"].string();
        // An entry without an id could be neither compared with the list nor addressed by a write.
        if (!id || id->empty()) continue;
        if (*id == ownId) continue;  // the tablet itself
        // The device gets a weak reference to the connector. The connector owns its devices, so a
        // strong one would keep both alive in a cycle.
        listed.push_back(std::make_shared<MSCSDevice>(
            entry["deviceName"].stringOr(), *id, entry["deviceType"].stringOr(), weak_from_this(), ownId, customerId));
    }
    platform::log("List devices count: %d", int(listed.size()));
    for (auto& device : listed)
        platform::log("Device : %s", MSEPeerInput::printable(device->deviceTypeString()).c_str());
    // Saves a needless step for an ended run; the binding test is the one updateDeviceList makes
    // under the same lock as the swap.
    if (!isCurrent(generation)) return;
    auto self = shared_from_this();
    // The lambda is mutable so that listed can be moved out of it; its captures would otherwise be
    // const and would be copied.
    later([self, listed = std::move(listed), generation]() mutable {
        self->updateDeviceList(std::move(listed), generation);
    });
}

// Makes one request and then schedules the next as a fresh step, so the loop does not grow the
// stack. It goes on while both the generation and the loop number still match.
void MSCSConnector::longPollingRead(uint64_t generation, uint64_t loop)
{
    Value::Dictionary body;
    {
        std::lock_guard guard(mscsLock_);
        if (generation != generation_ || loop != readLoop_ || !backofficeLoginInfo_) return;
        body = { { "token", Value(accessInfo_.token) }, { "deviceID", Value(backofficeLoginInfo_->deviceId()) } };
    }
    // Taken before the request, so time spent in the poll counts towards the minimum interval.
    // With a start at 100 and an interval of 1, an empty reply at 130 is followed by the next read
    // at once, and one at 100.2 waits until 101.
    const double started = platform::Clock::current().now();
    platform::log("------- Start Long Polling Read ----------------");
    auto reply = post("read", body, options_.listAndReadTimeout);
    const Value::Array* list = reply ? (*reply)["payloadList"].array() : nullptr;
    if (!list) {
        platform::log("------- End Long Polling Read With Error ----------------");
        readFailed(generation, loop, reply ? "the reply has no payload list" : descriptionOf(reply.error()));
        return;
    }
    platform::log("------- End Long Polling Read With Success ----------------");
    if (!isCurrentLoop(generation, loop)) return;
    // Placed after the loop test so that a late reply of a retired loop does not clear the
    // failures of the current one. An empty list counts as a good read too.
    numberOfReadFailures_.store(0);
    std::vector<MSCSReadResponse> entries;
    for (auto& item : *list) {
        auto code = item["code"].asInteger();
        const std::string* payload = item["payload"].string();
        // The range is tested before the narrowing to int: 4294967496 would otherwise wrap to 200
        // and pass as a command.
        if (!code || *code < INT32_MIN || *code > INT32_MAX) continue;
        // A missing payload becomes an empty text, and the entry is kept: code 350 needs none.
        MSCSReadResponse entry { int(*code), payload ? *payload : std::string() };
        platform::log("Response: \n\tpayload - %s\ncode: %d",
            MSEPeerInput::printable(entry.payload, kMaxLoggedPayload).c_str(), entry.code);
        entries.push_back(std::move(entry));
    }
    auto self = shared_from_this();
    if (!entries.empty()) {
        // Parsing waits for the main thread, so it gets a step of its own and the next read can
        // open meanwhile. Entries keep their order inside one reply; two replies are handled on
        // separate threads.
        later([self, generation, entries] { self->parseMSCSResponse(generation, entries); });
    } else {
        // A server that answers at once with nothing must not make the loop spin.
        if (!waitOnClock(started + options_.minimumEmptyReadInterval, generation)) return;
    }
    later([self, generation, loop] { self->longPollingRead(generation, loop); });
}

void MSCSConnector::readFailed(uint64_t generation, uint64_t loop, const std::string& description)
{
    // Tested before counting, so failures of a retired loop do not add to the current one's.
    if (!isCurrentLoop(generation, loop)) return;
    platform::log("Error reading from MSCS: %s", description.c_str());
    const double failedAt = platform::Clock::current().now();  // the back-off counts from here
    const int failures = ++numberOfReadFailures_;
    // With a maximum of 4, failures 1 to 4 lead to a new token and the fifth gives up.
    if (failures > options_.maximumReadFailures) {
        platform::log("Error reading from MSCS - too many errors - will not reconnect");
        {
            // Giving up ends the generation: a list reply still in flight cannot put devices back
            // with no read loop to follow them.
            std::lock_guard guard(mscsLock_);
            // Tested again under the lock, because a new start since the first test must not have
            // its generation ended here.
            if (generation == generation_) {
                ++generation_;
                readLoop_ = 0;
            }
        }
        resetList();
        return;
    }
    resetList();
    const auto& backoff = options_.reTokenBackoff;
    double delay = 0;
    // Failure 1 takes entry 0, and failures past the end reuse the last entry. With { 1, 2, 4, 8 }
    // the third failure waits 4 seconds; an empty table means no delay.
    if (!backoff.empty()) delay = backoff[std::min(size_t(failures - 1), backoff.size() - 1)];
    const double due = failedAt + delay;
    auto self = shared_from_this();
    later([self, generation, loop, due] {
        // waitOnClock looks at the generation alone, so the loop number is compared separately
        // before the reconnect.
        if (!self->waitOnClock(due, generation) || !self->isCurrentLoop(generation, loop)) return;
        self->getNewToken(generation);
    });
}

// Filters the entries of one read in order and posts those that pass. A refused entry is skipped
// without affecting the ones after it.
void MSCSConnector::parseMSCSResponse(uint64_t generation, const std::vector<MSCSReadResponse>& entries)
{
    std::string customerId;
    {
        std::lock_guard guard(mscsLock_);
        if (backofficeLoginInfo_) customerId = backofficeLoginInfo_->customerId();
    }
    auto self = shared_from_this();
    for (auto& entry : entries) {
        // Tested for each entry because the post below waits for the main thread, where a receiver
        // may stop the connector.
        if (!isCurrent(generation)) return;
        // Code 350 asks for a new device list; 200 carries a command.
        if (entry.code == 350) {
            later([self, generation] { self->listDevices(generation); });
            continue;
        }
        if (entry.code != 200) {
            platform::log("Unknown response code");
            continue;
        }
        auto payload = MSEJson::parseObject(entry.payload);
        // Text that does not parse as an object gives a null payload and so type 0, the same path
        // as an unknown "Command" word.
        auto command = MSCSCommand::mscsCommandWithDictionary(payload ? &*payload : nullptr);
        if (command->cmdType() == 0) {
            platform::log("Command type unknown received. Ignoring");
            continue;
        }
        // A type other than 0 proves that payload was not null, so it can be dereferenced. Both
        // references point into it and hold for this pass of the loop.
        const Value& sender = (*payload)["DeviceID"];
        const Value& customer = (*payload)["CustomerID"];
        // A payload without a customer is accepted. One that is present must be a string equal to
        // the login's customer, so a number is refused as well.
        if (!customer.isNull() && (!customer.string() || *customer.string() != customerId)) {
            platform::log("Command received for another customer. Ignoring");
            continue;
        }
        command->setDevice(nullptr);
        std::shared_ptr<MSCSDevice> from;
        if (const std::string* id = sender.string()) {
            // The lock covers just the search. The shared_ptr copied into from keeps the device
            // alive even if the list is swapped afterwards.
            std::lock_guard guard(mscsLock_);
            for (auto& device : devices_) {
                if (device->deviceId() == *id) {
                    from = device;
                    break;
                }
            }
        }
        if (!from) {
            platform::log("Command received from unknown device. Ignoring");
            continue;
        }
        command->setDevice(from);
        // getUri() is empty for a missing URI as well as for one that MSEPeerInput rejects. The
        // sender is told that the push cannot be executed, and receivers do not see the command.
        if (command->cmdType() == 3 && !command->getUri()) {
            platform::log("Pushed URI refused");
            from->replayToMSECommand(*command, MSEPlayStatus::CannotExecute);
            continue;
        }
        // Converted to the base pointer first, since that is the type receivers take out of the
        // ObjectRef.
        std::shared_ptr<MSEGenericCommand> generic = command;
        Value::Dictionary userInfo { { kCommandKey, Value(platform::ObjectRef(generic)) } };
        // The block captures the local userInfo by reference, so this thread must wait for it.
        // mscsLock_ is not held here: a receiver that calls devices() on the main thread would
        // otherwise deadlock with the waiting step.
        platform::onMainThread(
            [&userInfo] {
                platform::NotificationCenter::defaultCenter().post(kCommandArrivedNotification, nullptr, userInfo);
            },
            platform::Wait::Yes);
    }
}

// Compares old and new lists by device id and tells the shared list just the difference: from { A,
// B } to { B, C } it removes A and adds C. For B the shared list keeps its earlier object, while
// devices_ takes the new one.
void MSCSConnector::updateDeviceList(
    std::vector<std::shared_ptr<MSCSDevice>> newList, std::optional<uint64_t> generation)
{
    std::vector<std::shared_ptr<MSEGenericDevice>> removed;
    std::vector<std::shared_ptr<MSEGenericDevice>> added;
    {
        std::lock_guard guard(mscsLock_);
        if (generation && *generation != generation_) return;  // a reply of an ended generation
        auto listedIn = [](const std::vector<std::shared_ptr<MSCSDevice>>& list, const std::string& id) {
            return std::any_of(list.begin(), list.end(), [&](const auto& d) { return d->deviceId() == id; });
        };
        for (auto& device : devices_) {
            if (!listedIn(newList, device->deviceId())) removed.push_back(device);
        }
        for (auto& device : newList) {
            if (!listedIn(devices_, device->deviceId())) added.push_back(device);
        }
        devices_ = std::move(newList);
    }
    // The shared list is called after mscsLock_ has been released, with vectors that own their
    // devices, so its work does not run under the connector's lock.
    deviceList_->removeDeviceList(removed);
    deviceList_->addDeviceList(added);
}

// The command is serialized and the token and ids are copied on the caller's thread, so later
// changes to either do not alter this body. The command travels as JSON text inside the "payload"
// string, not as a nested object. There is no generation test: a write already queued goes ahead
// after a stop().
void MSCSConnector::writeCommandDictionary(const Value::Dictionary& command, const std::string& receiverDeviceId)
{
    auto text = MSEJson::serialize(command);
    if (!text) {
        platform::log("Got an error: %s", descriptionOf(text.error()).c_str());
        return;
    }
    Value::Dictionary body;
    {
        std::lock_guard guard(mscsLock_);
        if (!backofficeLoginInfo_) return;
        body = { { "token", Value(accessInfo_.token) }, { "deviceID", Value(backofficeLoginInfo_->deviceId()) },
            { "receiverDeviceID", Value(receiverDeviceId) }, { "payload", Value(*text) } };
    }
    auto self = shared_from_this();
    later([self, body = std::move(body)] {
        platform::log("------- Start Write To Device ----------------");
        auto reply = self->post("write", body, self->options_.requestTimeout);
        if (reply) {
            platform::log("------- End Write To Device With Success ----------------");
            platform::log("Write successful");
        } else {
            platform::log("------- End Write To Device With Error ----------------");
            platform::log("Failed with error: %s", descriptionOf(reply.error()).c_str());
        }
    });
}
