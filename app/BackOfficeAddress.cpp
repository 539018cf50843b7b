/*
 * Splits an optional scheme off the configured address and leaves the checking and assembling to
 * platform::URL, whose refusal becomes an empty string.
 */
#include "app/BackOfficeAddress.h"

#include <string_view>

#include "platform/URL.h"

std::string backOfficeAddress(const std::string& serverAddress, const std::string& serverPort)
{
    std::string_view host = serverAddress;
    std::string_view scheme = "https";
    if (auto mark = host.find("://"); mark != std::string_view::npos) {
        scheme = host.substr(0, mark);
        host.remove_prefix(mark + 3);
    }
    if (!host.empty() && host.back() == '/') host.remove_suffix(1);
    uint16_t port = 0;
    if (!serverPort.empty()) {
        auto checked = platform::URL::port(serverPort);
        if (!checked) return {};
        port = *checked;
    }
    auto url = platform::URL::make(scheme, host, port, "/");
    if (!url) return {};
    url->pop_back();  // the callers append their own paths to the bare origin
    return *url;
}
