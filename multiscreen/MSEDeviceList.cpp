#include "multiscreen/MSEDeviceList.h"

#include <algorithm>

#include "multiscreen/MSEDevice.h"
#include "multiscreen/MSEDeviceEquality.h"
#include "multiscreen/MSEGenericDevice.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"

namespace {

bool sameScreen(const MSEDeviceList::Device& asked, const MSEDeviceList::Device& other)
{
    auto a = dynamic_cast<const MSEDeviceEquality*>(asked.get());
    auto b = dynamic_cast<const MSEDeviceEquality*>(other.get());
    return a && b && a->isEqualToDevice(*b);
}

// Array membership and position: a local-network device by class and address, any other by identity.
bool arrayElementEquals(const MSEDeviceList::Device& element, const MSEDeviceList::Device& object)
{
    if (auto device = dynamic_cast<const MSEDevice*>(element.get())) return device->isEqual(*object);
    return element == object;
}

}  // namespace

std::shared_ptr<MSEDeviceList> MSEDeviceList::singleton()
{
    static std::shared_ptr<MSEDeviceList> list(new MSEDeviceList());  // thread-safe initialisation
    return list;
}

std::shared_ptr<MSEDeviceList> MSEDeviceList::create()
{
    return std::shared_ptr<MSEDeviceList>(new MSEDeviceList());
}

int MSEDeviceList::devicePriorityToArrayIndex(int32_t priority)
{
    if (priority < 1 || priority > 3) return -1;
    return priority - 1;
}

bool MSEDeviceList::listContainsDevice(const Devices& list, const Device& device)
{
    for (auto& element : list) {
        if (sameScreen(element, device) && element->priority() == device->priority()) return true;
    }
    return false;
}

void MSEDeviceList::post(const std::string& name)
{
    platform::onMainThread([&name] { platform::NotificationCenter::defaultCenter().post(name); }, platform::Wait::Yes);
}

void MSEDeviceList::addOne(const Device& device, Change& change)
{
    const int index = devicePriorityToArrayIndex(device->priority());
    if (index < 0) return;
    auto& filed = allDevices_[size_t(index)];
    if (listContainsDevice(devices_, device) || listContainsDevice(filed, device)) return;
    filed.push_back(device);
    for (auto& shown : devices_) {
        if (!sameScreen(device, shown)) continue;
        platform::log("Current device prio - %d, new device prio - %d", shown->priority(), device->priority());
        if (shown->priority() < device->priority()) {
            shown = device;  // in place; the companion stays the object it was
            change.modified = true;
        }
        return;
    }
    devices_.push_back(device);
    change.modified = true;
}

void MSEDeviceList::removeOne(const Device& device, Change& change)
{
    const int index = devicePriorityToArrayIndex(device->priority());
    if (index < 0) return;
    auto& filed = allDevices_[size_t(index)];
    if (!listContainsDevice(filed, device)) return;
    auto found = std::find_if(filed.begin(), filed.end(), [&](const Device& e) { return sameScreen(e, device); });
    Device element = *found;
    filed.erase(found);

    auto shown = std::find_if(
        devices_.begin(), devices_.end(), [&](const Device& e) { return arrayElementEquals(e, element); });
    if (shown == devices_.end()) return;
    change.modified = true;
    const bool wasCompanion = companionDevice_ == element;
    for (int i = index; i >= 0; --i) {
        for (auto& candidate : allDevices_[size_t(i)]) {
            if (!sameScreen(candidate, device)) continue;
            *shown = candidate;
            if (wasCompanion) companionDevice_ = candidate;
            return;
        }
    }
    devices_.erase(shown);
    if (wasCompanion) {
        companionDevice_ = nullptr;
        change.companionDisappeared = true;
    }
}

void MSEDeviceList::finishSingle(const Change& change)
{
    if (change.modified) deviceListModified_.store(true);
    if (shouldNotify_.load() && deviceListModified_.exchange(false)) post(kAvailableMSEDevicesUpdated);
    if (change.companionDisappeared) post(kCompanionDeviceDisappeared);
}

void MSEDeviceList::addDevice(const Device& device)
{
    if (!device) return;
    Change change;
    {
        std::lock_guard guard(recursiveLock_);
        addOne(device, change);
    }
    finishSingle(change);
}

void MSEDeviceList::removeDevice(const Device& device)
{
    if (!device) return;
    Change change;
    {
        std::lock_guard guard(recursiveLock_);
        removeOne(device, change);
    }
    finishSingle(change);
}

void MSEDeviceList::addDeviceList(const Devices& devices)
{
    if (devices.empty()) return;
    shouldNotify_.store(false);
    for (auto& device : devices)
        addDevice(device);
    if (deviceListModified_.exchange(false)) post(kAvailableMSEDevicesUpdated);
    shouldNotify_.store(true);
}

void MSEDeviceList::removeDeviceList(const Devices& devices)
{
    if (devices.empty()) return;
    shouldNotify_.store(false);
    for (auto& device : devices)
        removeDevice(device);  // a companion without successor is reported as it goes
    if (deviceListModified_.exchange(false)) post(kAvailableMSEDevicesUpdated);
    shouldNotify_.store(true);
}

MSEDeviceList::Devices MSEDeviceList::getDeviceList() const
{
    std::lock_guard guard(recursiveLock_);
    return devices_;
}

bool MSEDeviceList::setAsCompanionDeviceAtIndex(int32_t index)
{
    {
        std::lock_guard guard(recursiveLock_);
        if (index < 0 || size_t(index) >= devices_.size()) return false;
        companionDevice_ = devices_[size_t(index)];
    }
    post(kCompanionDeviceSelected);
    return true;
}

bool MSEDeviceList::setAsCompanionDevice(const Device& device)
{
    {
        std::lock_guard guard(recursiveLock_);
        if (!device || std::find(devices_.begin(), devices_.end(), device) == devices_.end()) return false;
        companionDevice_ = device;
    }
    post(kCompanionDeviceSelected);
    return true;
}

MSEDeviceList::Device MSEDeviceList::getCompanionDevice() const
{
    std::lock_guard guard(recursiveLock_);
    return companionDevice_;
}

void MSEDeviceList::clearCompanionDevice()
{
    {
        std::lock_guard guard(recursiveLock_);
        companionDevice_ = nullptr;
    }
    post(kCompanionDeviceSelected);
}
