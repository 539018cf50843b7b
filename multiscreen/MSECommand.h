#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "multiscreen/MSEGenericCommand.h"
#include "platform/Value.h"

class MSEDevice;

// One command of the local-network transport, sent or received: version-1 fields ("|"-separated
// text, the command word first, the customer id second) or a version-2 JSON object. Every field is
// guarded by the command's own lock, so the main thread may read a command that the connector's
// thread is still completing.
class MSECommand : public MSEGenericCommand {
public:
    using Fields = std::vector<std::string>;
    using Dictionary = platform::Value::Dictionary;

    MSECommand() = default;

    // Factories: type and waitForAck set, the fields or the object stored.
    static std::shared_ptr<MSECommand> mseCommandDiscovery(Fields fields);
    static std::shared_ptr<MSECommand> mseCommandHello(Fields fields);
    static std::shared_ptr<MSECommand> mseCommandPushContent(Fields fields);
    static std::shared_ptr<MSECommand> mseCommandPopContent(Fields fields);
    static std::shared_ptr<MSECommand> mseCommandKeyPressed(Fields fields);
    static std::shared_ptr<MSECommand> mseCommandPushContentWithDictionary(Dictionary object);
    static std::shared_ptr<MSECommand> mseCommandPopContentWithDictionary(Dictionary object);
    static std::shared_ptr<MSECommand> mseCommandNotificationWithDictionary(Dictionary object);

    // The version-1 parser: a discovery (any field count), a hello (4 fields), a push (5) or a pull
    // (3), marked incoming; a push or pull carries its acknowledgement in cmdResponse. Anything else
    // (text that is not UTF-8, other words, other counts, a remote key, a notification) gives null.
    static std::shared_ptr<MSECommand> mseCommandFromData(
        const std::string& datagram, std::shared_ptr<MSEDevice> device);

    // Version-1 fields the tablet builds.
    static Fields discoveryFields(const std::string& customerId);
    static Fields helloFields(
        const std::string& customerId, const std::string& deviceName, const std::string& typeWord);
    // The position as whole seconds ("%d" of the truncated value, a negative one as 0).
    static Fields pushContentFields(
        const std::string& customerId, const std::string& uri, double position, const std::string& randomNumber);
    static Fields pullContentFields(const std::string& customerId, const std::string& randomNumber);
    static Fields remoteKeyFields(const std::string& customerId, int32_t keyCode);
    // "MSE_cmd_Notification|<customer id>|<random number>|true": confirms receipt, not the outcome.
    static Fields acknowledgementFields(const std::string& customerId, const std::string& randomNumber);

    // Version-2 objects: "Command", "CustomerID", "DeviceID", "ProtocolVersion" "2.0" and the keys of
    // the command; every value a string. A missing random number leaves "RandomNum" out.
    static Dictionary discoverObject(const std::string& customerId, const std::string& deviceId);
    static Dictionary helloObject(const std::string& customerId, const std::string& deviceId,
        const std::string& typeWord, const std::string& deviceName);
    static Dictionary byeByeObject(const std::string& customerId, const std::string& deviceId);
    // "Position" with six decimals ("%f").
    static Dictionary pushContentObject(const std::string& customerId, const std::string& deviceId,
        const std::string& uri, double position, const std::string& randomNumber);
    static Dictionary pullContentObject(
        const std::string& customerId, const std::string& deviceId, const std::string& randomNumber);
    static Dictionary remoteKeyObject(
        const std::string& customerId, const std::string& deviceId, int32_t keyCode, const std::string& randomNumber);
    static Dictionary notificationObject(const std::string& customerId, const std::string& deviceId,
        const std::optional<std::string>& randomNumber, const std::string& playStatus);

    // A decimal number below 65535 drawn anew for each command.
    static std::string randomNumberAsString(unsigned maximum = 65535);
    // "%f" in the C locale, whatever the process locale.
    static std::string formatSixDecimals(double value);
    // The version-1 fields joined with "|".
    static std::string joinFields(const Fields& fields);

    // Joins cmdParams into cmd; false (cmd unchanged) when there are no fields.
    bool createCmdBufferFromParameters();

    // MSEGenericCommand
    std::optional<std::string> getUri() const override;
    std::optional<std::string> getPosition() const override;
    std::optional<std::string> getCmdRandomNumber() const override;
    std::string getPlayStatus() const override;
    std::shared_ptr<MSEGenericDevice> device() const override;
    void setDevice(std::shared_ptr<MSEGenericDevice> device) override;
    int32_t cmdType() const override;
    void setCmdType(int32_t type) override;

    // The device as the local-network kind it is (null for a device of another kind).
    std::shared_ptr<MSEDevice> mseDevice() const;
    std::optional<std::string> cmd() const;
    std::optional<Fields> cmdParams() const;
    std::optional<Dictionary> cmdParamsDictionary() const;
    std::optional<std::string> cmdResponse() const;
    void setCmdResponse(std::string response);
    bool waitForAck() const;
    void setWaitForAck(bool wait);
    bool cmdSend() const;
    void setCmdSend(bool sent);
    bool cmdAckReceived() const;
    bool compleated() const;
    void setCompleated(bool done);
    bool incommingCommand() const;
    void setIncommingCommand(bool incoming);

private:
    static std::shared_ptr<MSECommand> withFields(int32_t type, bool waitForAck, Fields fields);
    static std::shared_ptr<MSECommand> withObject(int32_t type, bool waitForAck, Dictionary object);
    std::optional<std::string> field(size_t index) const;  // caller holds lock_
    const platform::Value& member(const std::string& key) const;  // caller holds lock_

    mutable std::mutex lock_;
    int32_t cmdType_ = 0;  // guarded by lock_
    std::optional<std::string> cmd_;  // guarded by lock_
    std::optional<Fields> cmdParams_;  // guarded by lock_
    std::optional<Dictionary> cmdParamsDictionary_;  // guarded by lock_
    bool waitForAck_ = false;  // guarded by lock_
    bool cmdSend_ = false;  // guarded by lock_
    bool cmdAckReceived_ = false;  // guarded by lock_
    std::optional<std::string> cmdResponse_;  // guarded by lock_
    std::shared_ptr<MSEGenericDevice> device_;  // guarded by lock_
    bool compleated_ = false;  // guarded by lock_
    bool incommingCommand_ = false;  // guarded by lock_
};
