#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class MSEGenericDevice;

// The process-wide list of the household's screens that the tablet can pair with. Both transports
// feed it; it files every device it is given by priority and shows one device per physical screen,
// the one of highest priority, in the order the screens first appeared (a better device takes the
// place of the one it replaces). It also holds the companion: the screen the user chose.
//
// Thread-safe: any thread may call it. Every operation takes the list's lock for its own work only
// and posts its notifications ("AvailableMSEDevicesUpdated", "CompanionDeviceSelected",
// "CompanionDeviceDisappeared", no user info) on the main thread after releasing it, waiting until
// they are delivered; so a caller must not hold a lock that the main thread may wait for.
class MSEDeviceList {
public:
    using Device = std::shared_ptr<MSEGenericDevice>;
    using Devices = std::vector<Device>;

    static inline const std::string kAvailableMSEDevicesUpdated = "AvailableMSEDevicesUpdated";
    static inline const std::string kCompanionDeviceSelected = "CompanionDeviceSelected";
    static inline const std::string kCompanionDeviceDisappeared = "CompanionDeviceDisappeared";

    // The one list of the process, made at first use.
    static std::shared_ptr<MSEDeviceList> singleton();
    // A list of its own (tests, and connectors given a list of their own).
    static std::shared_ptr<MSEDeviceList> create();

    // Priority minus 1; -1 for a priority no kind has.
    static int devicePriorityToArrayIndex(int32_t priority);
    // Whether some element of the list is the same screen as the device and has its priority.
    static bool listContainsDevice(const Devices& list, const Device& device);

    void addDevice(const Device& device);
    void addDeviceList(const Devices& devices);  // one notification at the end
    void removeDevice(const Device& device);
    void removeDeviceList(const Devices& devices);  // one "AvailableMSEDevicesUpdated" at the end

    // A copy of the shown list.
    Devices getDeviceList() const;
    // The shown device at the index becomes the companion; false for an index outside the list.
    bool setAsCompanionDeviceAtIndex(int32_t index);
    // The device becomes the companion when this very object is shown; false otherwise. Prefer it to
    // the index form where the index may have been taken from an older copy of the list.
    bool setAsCompanionDevice(const Device& device);
    Device getCompanionDevice() const;
    void clearCompanionDevice();

private:
    MSEDeviceList() = default;
    struct Change {
        bool modified = false;
        bool companionDisappeared = false;
    };
    void addOne(const Device& device, Change& change);
    void removeOne(const Device& device, Change& change);
    void finishSingle(const Change& change);
    static void post(const std::string& name);

    mutable std::recursive_mutex recursiveLock_;
    Device companionDevice_;  // guarded by recursiveLock_
    std::atomic<bool> shouldNotify_ { true };
    std::array<Devices, 3> allDevices_;  // guarded by recursiveLock_; element i holds priority i + 1
    std::atomic<bool> deviceListModified_ { false };
    Devices devices_;  // guarded by recursiveLock_
};
