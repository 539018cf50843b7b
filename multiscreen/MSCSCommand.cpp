/*
 * Turns a control-server payload into a command: the "Command" word picks the type, and the
 * payload is kept just when that word is known. The getters read the kept dictionary on demand
 * through member(), and the URI, position and random number pass through MSEPeerInput before a
 * caller sees them.
 */
#include "multiscreen/MSCSCommand.h"

#include "multiscreen/MSEPeerInput.h"
#include "multiscreen/MSEPlayStatus.h"

using platform::Value;

namespace {

// Answers kMSECommandTypeNone for a null payload, a missing or non-string "Command" and an
// unlisted word. The match is exact, so "pushcontent" is none too.
int32_t typeOf(const Value::Dictionary* payload)
{
    if (!payload) return kMSECommandTypeNone;
    auto found = payload->find("Command");
    if (found == payload->end() || !found->second.string()) return kMSECommandTypeNone;
    const std::string& command = *found->second.string();
    if (command == "PushContent") return kMSECommandTypePushContent;
    if (command == "PullContent") return kMSECommandTypePullContent;
    if (command == "Notification") return kMSECommandTypeNotification;
    return kMSECommandTypeNone;
}

std::optional<Value::Dictionary> storedPayload(const Value::Dictionary* payload)
{
    if (typeOf(payload) == kMSECommandTypeNone) return std::nullopt;
    return *payload;
}

}  // namespace

MSCSCommand::MSCSCommand(const Value::Dictionary* payload)
    : cmdType_(typeOf(payload))
    , cmdParams_(storedPayload(payload))
{
}

std::shared_ptr<MSCSCommand> MSCSCommand::mscsCommandWithDictionary(const Value::Dictionary* payload)
{
    return std::make_shared<MSCSCommand>(payload);
}

// The reference points into cmdParams_, which is const, or to the shared null value, so it stays
// valid as long as the command lives.
const Value& MSCSCommand::member(const std::string& key) const
{
    if (!cmdParams_) return Value::null();
    auto found = cmdParams_->find(key);
    return found == cmdParams_->end() ? Value::null() : found->second;
}

std::optional<std::string> MSCSCommand::getUri() const
{
    if (cmdType() != kMSECommandTypePushContent) return std::nullopt;
    const std::string* uri = member("URI").string();
    if (!uri || !MSEPeerInput::isPlainBackOfficePath(*uri)) return std::nullopt;
    return *uri;
}

std::optional<std::string> MSCSCommand::getPosition() const
{
    if (cmdType() != kMSECommandTypePushContent) return std::nullopt;
    return MSEPeerInput::position(member("Position"));
}

std::optional<std::string> MSCSCommand::getCmdRandomNumber() const
{
    return MSEPeerInput::randomNumber(member("RandomNum"));
}

// A status may come as text or as a number: 3 and "3" both answer "3".
std::string MSCSCommand::getPlayStatus() const
{
    if (cmdType() != kMSECommandTypeNotification || !cmdParams_) return MSEPlayStatus::ErrorUnknown;
    const Value& status = member("PlayStatus");
    if (auto text = status.string()) return *text;
    if (auto number = status.asInteger()) return std::to_string(*number);
    return MSEPlayStatus::ErrorUnknown;
}
