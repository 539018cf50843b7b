/*
 * Keeps the values of one login and joins address and port into the back-office URL, giving an
 * error instead of an unusable string.
 */
#include "multiscreen/MSCSLoginInfo.h"

#include "multiscreen/MSCSConnector.h"

MSCSLoginInfo::MSCSLoginInfo(std::optional<std::string> server, std::optional<std::string> port, std::string deviceId,
    std::string customerId, std::string sessionCookie)
    : deviceId_(std::move(deviceId))
    , customerId_(std::move(customerId))
    , serverPort_(std::move(port))
    , protocolAndServerAddress_(std::move(server))
    , sessionCookie_(std::move(sessionCookie))
{
}

MSCSLoginInfo MSCSLoginInfo::mscsLoginInfoWithServer(std::optional<std::string> server, std::optional<std::string> port,
    std::string deviceId, std::string customerId, std::string sessionCookie)
{
    return MSCSLoginInfo(
        std::move(server), std::move(port), std::move(deviceId), std::move(customerId), std::move(sessionCookie));
}

platform::Result<std::string> MSCSLoginInfo::backofficeUrl() const
{
    // An absent address and an empty one are treated alike, so a default-constructed object ends
    // here too.
    if (!protocolAndServerAddress_ || protocolAndServerAddress_->empty())
        return platform::Error(MSCSConnector::errorDomain(), 1,
            { { platform::kLocalizedDescriptionKey,
                platform::Value("Object was not configured correctly. Provide BO server address") } });
    // No scheme is added: the result has one only if the stored address does. A port of "8080"
    // appends ":8080".
    if (serverPort_) return *protocolAndServerAddress_ + ":" + *serverPort_;
    return *protocolAndServerAddress_;
}
