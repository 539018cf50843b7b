// Multiscreen datagrams as a screen of the household may send them: version-1 text and version-2
// JSON, with every lookup the tablet makes on what they parse into.
#include <cstddef>
#include <cstdint>
#include <string>

#include "multiscreen/MSCSCommand.h"
#include "multiscreen/MSECommand.h"
#include "multiscreen/MSEJson.h"
#include "multiscreen/MSEPeerInput.h"

namespace {

void lookups(const MSEGenericCommand& command)
{
    if (auto uri = command.getUri(); uri && !MSEPeerInput::isPlainBackOfficePath(*uri)) __builtin_trap();
    (void)command.getPosition();
    (void)command.getCmdRandomNumber();
    (void)command.getPlayStatus();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string datagram(reinterpret_cast<const char*>(data), size);
    (void)MSEPeerInput::printable(datagram);
    (void)MSEPeerInput::isPlainBackOfficePath(datagram);
    (void)MSEPeerInput::position(std::string_view(datagram));
    if (auto object = MSEJson::parseObject(datagram)) {
        lookups(*MSECommand::mseCommandPushContentWithDictionary(*object));
        lookups(*MSECommand::mseCommandPopContentWithDictionary(*object));
        lookups(*MSECommand::mseCommandNotificationWithDictionary(*object));
        lookups(*MSCSCommand::mscsCommandWithDictionary(&*object));
        (void)MSEJson::serialize(*object);
    } else if (auto command = MSECommand::mseCommandFromData(datagram, nullptr)) {
        lookups(*command);
        if (command->cmdResponse() && command->cmdParams()->size() < 3) __builtin_trap();
    }
    return 0;
}
