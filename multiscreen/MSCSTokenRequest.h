#pragma once

#include <string>

#include "multiscreen/MSCSAccessInfo.h"
#include "platform/Result.h"

// The body and the reply of the back office's control-server token call, for whoever sends it
// (see MSCSTokenProvider).
class MSCSTokenRequest {
public:
    static inline const std::string kPath = "api/login/token";
    static inline const std::string kBackOfficeRoot = "/orb-ws-client";
    static inline const std::string kAccept = "text/plain,application/json";

    // {"device": {"xmlns": ..., "MACAddress": ..., "uuid": ...}} as compact JSON.
    static platform::Result<std::string> body(
        const std::string& xmlns, const std::string& macAddress, const std::string& uuid);
    // "followUp.multiscreenData.token" and "followUp.multiscreenData.multiScreenAddress" of a 2xx
    // reply; a member that is missing or not a string stays empty. An error for a body that is no
    // JSON object.
    static platform::Result<MSCSAccessInfo> accessInfoFromReply(const std::string& body);
};
