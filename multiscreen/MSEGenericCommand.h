#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class MSEGenericDevice;

// Command types, shared by every command kind.
enum MSECommandType : int32_t {
    kMSECommandTypeNone = 0,
    kMSECommandTypeDiscovery = 1,
    kMSECommandTypeHello = 2,
    kMSECommandTypePushContent = 3,
    kMSECommandTypePullContent = 4,
    kMSECommandTypeRemoteKey = 5,
    kMSECommandTypeNotification = 6,
};

// One command exchanged with a paired screen, whatever transport carried it. Values received from
// a peer are checked before they are answered: a get URI only when it is a plain back-office path,
// a position only as "-1" (the item's own bookmark) or whole seconds, a random number only as a
// short digit string.
class MSEGenericCommand {
public:
    virtual ~MSEGenericCommand() = default;

    // The get URI of a push; nothing for other commands or when the peer's URI is not acceptable.
    virtual std::optional<std::string> getUri() const = 0;
    // The start position of a push: "-1" or a whole number of seconds; nothing for other commands.
    virtual std::optional<std::string> getPosition() const = 0;
    // The random number that an answer repeats ("0" for commands that carry none); nothing when
    // the peer's value is missing or not a short digit string.
    virtual std::optional<std::string> getCmdRandomNumber() const = 0;
    // The play status of a notification; "-1" otherwise.
    virtual std::string getPlayStatus() const = 0;

    virtual std::shared_ptr<MSEGenericDevice> device() const = 0;
    virtual void setDevice(std::shared_ptr<MSEGenericDevice> device) = 0;
    virtual int32_t cmdType() const = 0;
    virtual void setCmdType(int32_t type) = 0;
};
