#include "client/util/QVUtils.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <set>

double QVUtils::displayScale()
{
    return 1.0;
}

bool QVUtils::isRetinaDisplay()
{
    return displayScale() == 2.0;
}

bool QVUtils::isiPadDevice()
{
    return true;
}

bool QVUtils::isTime(double time, double start, double end)
{
    return start <= time && time <= end;
}

bool QVUtils::isTimeWindowsWithStartTime(double start1, double end1, double start2, double end2)
{
    return isTime(start1, start2, end2) || isTime(end1, start2, end2) || isTime(start2, start1, end1)
        || isTime(end2, start1, end1);
}

bool QVUtils::isDate(platform::Date date, platform::Date start, platform::Date end)
{
    return isTime(date.secondsSince1970, start.secondsSince1970, end.secondsSince1970);
}

bool QVUtils::isTimeWindowsWithStartDate(
    platform::Date start1, platform::Date end1, platform::Date start2, platform::Date end2)
{
    return isTimeWindowsWithStartTime(
        start1.secondsSince1970, end1.secondsSince1970, start2.secondsSince1970, end2.secondsSince1970);
}

QVUtils::DateComponents QVUtils::dateComponentsFromTimeInterval(double secondsSince1970)
{
    DateComponents components;
    if (!std::isfinite(secondsSince1970)) return components;
    std::time_t seconds = std::time_t(std::floor(secondsSince1970));
    std::tm utc {};
    if (!gmtime_r(&seconds, &utc)) return components;
    long year = long(utc.tm_year) + 1900;
    components.era = year > 0 ? 1 : 0;
    components.year = int(year > 0 ? year : 1 - year);
    components.month = utc.tm_mon + 1;
    components.day = utc.tm_mday;
    components.hour = utc.tm_hour;
    components.minute = utc.tm_min;
    components.second = utc.tm_sec;
    return components;
}

std::optional<std::string> QVUtils::localAddressForInterface(const std::string& interfaceName)
{
    ifaddrs* addresses = nullptr;
    if (getifaddrs(&addresses) != 0) return std::nullopt;
    std::optional<std::string> found;
    for (ifaddrs* item = addresses; item && !found; item = item->ifa_next) {
        if (!item->ifa_addr || item->ifa_addr->sa_family != AF_INET || !item->ifa_name) continue;
        if ((item->ifa_flags & IFF_LOOPBACK) || interfaceName != item->ifa_name) continue;
        char text[INET_ADDRSTRLEN] = {};
        auto* address = reinterpret_cast<const sockaddr_in*>(item->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) found = std::string(text);
    }
    freeifaddrs(addresses);
    return found;
}

std::optional<std::string> QVUtils::wiFiInterfaceName()
{
    if (const char* named = std::getenv("QV_WIFI_INTERFACE"); named && *named) return std::string(named);
    std::error_code error;
    std::set<std::string> wireless;  // sorted, so the choice is stable
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
        std::error_code ignored;
        if (std::filesystem::exists(entry.path() / "wireless", ignored))
            wireless.insert(entry.path().filename().string());
    }
    if (wireless.empty()) return std::nullopt;
    return *wireless.begin();
}

std::optional<std::string> QVUtils::localWiFiIPAddress()
{
    auto name = wiFiInterfaceName();
    if (!name) return std::nullopt;
    return localAddressForInterface(*name);
}

std::optional<std::string> QVUtils::localCellularIPAddress()
{
    return localAddressForInterface("pdp_ip0");
}

std::optional<std::string> QVUtils::localIPAddress()
{
    if (auto wifi = localWiFiIPAddress()) return wifi;
    return localCellularIPAddress();
}

std::string QVUtils::randomNumberAsStringWithMax(uint32_t maximum)
{
    if (maximum <= 1) return "0";
    thread_local std::mt19937 generator { std::random_device {}() };
    std::uniform_int_distribution<uint32_t> distribution(0, maximum - 1);
    return std::to_string(distribution(generator));
}
