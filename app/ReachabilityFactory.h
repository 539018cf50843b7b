#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Reachability.h"

// Makes the reachability monitor of a host, or of the internet connection for an empty host. The
// application's screens make their monitors through one of these, so that tests can hand them
// monitors of a source of their own.
using ReachabilityFactory = std::function<std::shared_ptr<platform::Reachability>(const std::string& host)>;

// The system's monitors: `reachabilityWithHostName`, or `reachabilityForInternetConnection`.
inline ReachabilityFactory systemReachabilityFactory()
{
    return [](const std::string& host) {
        return host.empty() ? platform::Reachability::reachabilityForInternetConnection()
                            : platform::Reachability::reachabilityWithHostName(host);
    };
}
