#pragma once

#include <optional>
#include <string>

#include "platform/Result.h"

// How the control-server client reaches the back office: its address and port, and the tablet's
// identifiers and session cookie of the current login. The cookie is a secret: never log it.
class MSCSLoginInfo {
public:
    MSCSLoginInfo() = default;
    MSCSLoginInfo(std::optional<std::string> server, std::optional<std::string> port, std::string deviceId,
        std::string customerId, std::string sessionCookie);

    static MSCSLoginInfo mscsLoginInfoWithServer(std::optional<std::string> server, std::optional<std::string> port,
        std::string deviceId, std::string customerId, std::string sessionCookie);

    const std::string& deviceId() const { return deviceId_; }
    const std::string& customerId() const { return customerId_; }
    const std::optional<std::string>& serverPort() const { return serverPort_; }
    const std::optional<std::string>& protocolAndServerAddress() const { return protocolAndServerAddress_; }
    const std::string& sessionCookie() const { return sessionCookie_; }

    // "<address>:<port>", or the address alone without a port; an error (domain ".mscsErrorDomain"
    // with its prefix, code 1) when the address is missing.
    platform::Result<std::string> backofficeUrl() const;

private:
    std::string deviceId_;
    std::string customerId_;
    std::optional<std::string> serverPort_;
    std::optional<std::string> protocolAndServerAddress_;
    std::string sessionCookie_;
};
