/*
 * Builds the JSON body of the token call and reads its reply, leaving the sending to the caller.
 */
#include "multiscreen/MSCSTokenRequest.h"

#include "multiscreen/MSCSConnector.h"
#include "multiscreen/MSEJson.h"

using platform::Value;

platform::Result<std::string> MSCSTokenRequest::body(
    const std::string& xmlns, const std::string& macAddress, const std::string& uuid)
{
    Value::Dictionary device { { "xmlns", Value(xmlns) }, { "MACAddress", Value(macAddress) },
        { "uuid", Value(uuid) } };
    return MSEJson::serialize({ { "device", Value(std::move(device)) } });
}

platform::Result<MSCSAccessInfo> MSCSTokenRequest::accessInfoFromReply(const std::string& body)
{
    auto object = MSEJson::parseObject(body);
    // Code 2 tells this failure from the missing back-office address, which is code 1 in the same
    // domain.
    if (!object)
        return platform::Error(MSCSConnector::errorDomain(), 2,
            { { platform::kLocalizedDescriptionKey, Value("The token reply is not a JSON object") } });
    const Value root(std::move(*object));
    const Value& data = root["followUp"]["multiscreenData"];
    MSCSAccessInfo info;
    // Success only means that the body was a JSON object, so callers must still check both strings
    // for emptiness.
    info.token = data["token"].stringOr();
    info.serverAddress = data["multiScreenAddress"].stringOr();
    return info;
}
