#include "client/reports/DeviceReportManager.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {

constexpr const char* kCounterKey = "playbackCounter";
constexpr const char* kTimeKey = "playbackTime";

// Two's-complement addition: a stored total near the limit wraps instead of overflowing.
int64_t added(int64_t a, int64_t b)
{
    return int64_t(uint64_t(a) + uint64_t(b));
}

}  // namespace

std::shared_ptr<DeviceReportManager> DeviceReportManager::deviceReportManager()
{
    auto caches = platform::Files::cachesDirectory();
    std::filesystem::path folder = caches ? *caches : std::filesystem::temp_directory_path();
    return deviceReportManagerWithFilePath(folder / kFileName);
}

std::shared_ptr<DeviceReportManager> DeviceReportManager::deviceReportManagerWithFilePath(std::filesystem::path path)
{
    auto manager = std::shared_ptr<DeviceReportManager>(new DeviceReportManager(std::move(path)));
    manager->startupWithCounter(0, 0, "-1", "-1");
    manager->storeReportDataOnSafeLocation();
    return manager;
}

DeviceReportManager::DeviceReportManager(std::filesystem::path path)
    : initFilePath_(std::move(path))
    , deviceReportInfo_(platform::Value::Dictionary {})
{
    std::error_code ec;
    if (!std::filesystem::exists(initFilePath_, ec)) return;
    auto stored = platform::PropertyList::readFile(initFilePath_);
    if (stored && stored->isDictionary())
        deviceReportInfo_ = std::move(*stored);
    else
        platform::log("Device reports unreadable, starting an empty store");
}

platform::Value& DeviceReportManager::currentEntry()
{
    auto& devices = *deviceReportInfo_.dictionary();
    auto& device = devices[deviceID_];
    if (!device.isDictionary()) device = platform::Value::Dictionary {};
    auto& customer = (*device.dictionary())[customerID_];
    if (!customer.isDictionary()) customer = platform::Value::Dictionary {};
    return customer;
}

void DeviceReportManager::startupWithCounter(std::optional<int64_t> counter, std::optional<int64_t> time,
    const std::string& deviceId, const std::string& customerId)
{
    std::lock_guard guard(managerLock_);
    deviceID_ = deviceId;
    customerID_ = customerId;
    auto& entry = currentEntry();
    int64_t storedCounter = entry[kCounterKey].asInteger().value_or(0);
    if (counter && *counter > storedCounter) storedCounter = *counter;
    currentSessionCounter_ = storedCounter;
    entry.set(kCounterKey, platform::Value(storedCounter));
    int64_t storedTime = entry[kTimeKey].asInteger().value_or(0);
    if (time && *time > storedTime) storedTime = *time;
    currentSessionTime_ = storedTime;
    entry.set(kTimeKey, platform::Value(storedTime));
    dataUpdated_ = true;
}

void DeviceReportManager::incrementPlaybackCounter(int64_t n)
{
    std::lock_guard guard(managerLock_);
    currentSessionCounter_ = added(currentSessionCounter_, n);
    currentSessionTime_ = added(currentSessionTime_, 1);
    dataUpdated_ = true;
}

void DeviceReportManager::incrementPlaybackTime(int64_t seconds)
{
    std::lock_guard guard(managerLock_);
    currentSessionTime_ = added(currentSessionTime_, seconds);
    dataUpdated_ = true;
}

void DeviceReportManager::storeReportDataOnSafeLocation()
{
    std::lock_guard guard(managerLock_);
    auto& entry = currentEntry();
    entry.set(kCounterKey, platform::Value(currentSessionCounter_));
    entry.set(kTimeKey, platform::Value(currentSessionTime_));
    if (auto written
        = platform::PropertyList::writeFile(initFilePath_, deviceReportInfo_, platform::PropertyListFormat::Xml);
        !written)
        platform::log("Device reports not stored: %s", written.error().description().c_str());
}

DeviceReportData DeviceReportManager::getReportData(bool reset)
{
    std::lock_guard guard(managerLock_);
    DeviceReportData data { currentSessionCounter_, currentSessionTime_, deviceID_, customerID_, dataUpdated_ };
    if (reset) dataUpdated_ = false;
    return data;
}

platform::Value DeviceReportManager::deviceReportInfo() const
{
    std::lock_guard guard(managerLock_);
    return deviceReportInfo_;
}

int64_t DeviceReportManager::currentSessionCounter() const
{
    std::lock_guard guard(managerLock_);
    return currentSessionCounter_;
}

int64_t DeviceReportManager::currentSessionTime() const
{
    std::lock_guard guard(managerLock_);
    return currentSessionTime_;
}

std::string DeviceReportManager::deviceID() const
{
    std::lock_guard guard(managerLock_);
    return deviceID_;
}

std::string DeviceReportManager::customerID() const
{
    std::lock_guard guard(managerLock_);
    return customerID_;
}

bool DeviceReportManager::dataUpdated() const
{
    std::lock_guard guard(managerLock_);
    return dataUpdated_;
}
