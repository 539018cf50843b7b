#pragma once

#include <memory>
#include <optional>

#include "multiscreen/MSEGenericCommand.h"
#include "platform/AtomicField.h"
#include "platform/Value.h"

// A command read from the control server: a push (3), pull (4) or notification (6) payload, or
// type 0 for anything else. Its device is the listed device that sent it, set by the connector.
class MSCSCommand : public MSEGenericCommand {
public:
    explicit MSCSCommand(const platform::Value::Dictionary* payload);
    static std::shared_ptr<MSCSCommand> mscsCommandWithDictionary(const platform::Value::Dictionary* payload);

    // The payload as read (nothing for type 0).
    const std::optional<platform::Value::Dictionary>& cmdParams() const { return cmdParams_; }

    std::optional<std::string> getUri() const override;
    std::optional<std::string> getPosition() const override;
    std::optional<std::string> getCmdRandomNumber() const override;
    std::string getPlayStatus() const override;
    std::shared_ptr<MSEGenericDevice> device() const override { return device_.get(); }
    void setDevice(std::shared_ptr<MSEGenericDevice> device) override { device_.set(std::move(device)); }
    int32_t cmdType() const override { return cmdType_.get(); }
    void setCmdType(int32_t type) override { cmdType_.set(type); }

private:
    const platform::Value& member(const std::string& key) const;

    platform::AtomicField<int32_t> cmdType_;
    platform::AtomicField<std::shared_ptr<MSEGenericDevice>> device_;
    const std::optional<platform::Value::Dictionary> cmdParams_;
};
