#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Value.h"

// Small stateless helpers shared across the system. Safe from any thread.
class QVUtils {
public:
    struct DateComponents {
        int era = 1;  // 1 for the common era, 0 before it
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        friend bool operator==(const DateComponents&, const DateComponents&) = default;
    };

    // The main screen's scale factor. The client library has no screen of its own: it answers 1.0
    // until the view layer provides one (re-point this at the window host's scale).
    static double displayScale();
    static bool isRetinaDisplay();
    // The tablet client always runs in the tablet idiom.
    static bool isiPadDevice();

    // Inclusive window tests.
    static bool isTime(double time, double start, double end);
    // True when start 1 or end 1 lies in window 2, or start 2 or end 2 lies in window 1.
    static bool isTimeWindowsWithStartTime(double start1, double end1, double start2, double end2);
    static bool isDate(platform::Date date, platform::Date start, platform::Date end);
    static bool isTimeWindowsWithStartDate(
        platform::Date start1, platform::Date end1, platform::Date start2, platform::Date end2);

    // The Gregorian components of the moment in UTC, whatever the device's time zone.
    static DateComponents dateComponentsFromTimeInterval(double secondsSince1970);

    // The first IPv4 address (dotted decimal) of a non-loopback interface of that name.
    static std::optional<std::string> localAddressForInterface(const std::string& interfaceName);
    // The address of the Wi-Fi interface: the one named by the environment variable
    // QV_WIFI_INTERFACE, else the first wireless interface of the machine (one that has a
    // /sys/class/net/<name>/wireless folder). A machine without Wi-Fi has none.
    static std::optional<std::string> localWiFiIPAddress();
    // The interface name of the Wi-Fi, as chosen above, or nothing.
    static std::optional<std::string> wiFiInterfaceName();
    // The address of the cellular interface "pdp_ip0".
    static std::optional<std::string> localCellularIPAddress();
    // The Wi-Fi address, else the cellular one, else nothing.
    static std::optional<std::string> localIPAddress();

    // A uniformly drawn integer from 0 to maximum - 1 as decimal text; "0" for a maximum of 0 or 1.
    static std::string randomNumberAsStringWithMax(uint32_t maximum);
};
