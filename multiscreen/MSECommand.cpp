/*
 * Builds, parses and stores multiscreen commands in two forms: text fields separated by '|', and
 * dictionaries. The factories fill either cmdParams_ or cmdParamsDictionary_, and the getters read
 * whichever is present. Received text enters through mseCommandFromData, which sets type, flags
 * and acknowledgement before returning the object. Text to be sent has to go through
 * createCmdBufferFromParameters before cmd() reflects the fields. Shared state is guarded by
 * lock_, and URI, position and random number are checked by MSEPeerInput on reading, not on
 * storing.
 */
#include "multiscreen/MSECommand.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <random>

#include "multiscreen/MSEDevice.h"
#include "multiscreen/MSEJson.h"
#include "multiscreen/MSEPeerInput.h"
#include "multiscreen/MSEPlayStatus.h"

using platform::Value;

namespace {

// These words are the first field of a text command and are compared exactly. mseCommandFromData
// accepts the first four; the remote key and notification words are only written here, so a
// datagram starting with either is refused.
const std::string kDiscoverWord = "MSE_cmd_Discover";
const std::string kHelloWord = "MSE_cmd_Hello";
const std::string kPushWord = "MSE_cmd_PushContent";
const std::string kPullWord = "MSE_cmd_PullContent";
const std::string kRemoteKeyWord = "MSE_cmd_RemoteKey";
const std::string kNotificationWord = "MSE_cmd_Notification";

// Members shared by the dictionary commands. Names here lack the "MSE_cmd_" prefix of the text
// form, and deviceId is the sender's, as MSCSDevice passes its currentDeviceId.
MSECommand::Dictionary baseObject(const char* command, const std::string& customerId, const std::string& deviceId)
{
    return {
        { "Command", Value(command) },
        { "CustomerID", Value(customerId) },
        { "DeviceID", Value(deviceId) },
        { "ProtocolVersion", Value("2.0") },
    };
}

}  // namespace

// Sets members without lock_ because no other thread can know the new object yet.
// cmdParamsDictionary_ stays unset, which is how the getters recognise the text form.
std::shared_ptr<MSECommand> MSECommand::withFields(int32_t type, bool waitForAck, Fields fields)
{
    auto command = std::make_shared<MSECommand>();
    command->cmdType_ = type;
    command->waitForAck_ = waitForAck;
    command->cmdParams_ = std::move(fields);
    return command;
}

std::shared_ptr<MSECommand> MSECommand::withObject(int32_t type, bool waitForAck, Dictionary object)
{
    auto command = std::make_shared<MSECommand>();
    command->cmdType_ = type;
    command->waitForAck_ = waitForAck;
    command->cmdParamsDictionary_ = std::move(object);
    return command;
}

std::shared_ptr<MSECommand> MSECommand::mseCommandDiscovery(Fields fields)
{
    return withFields(kMSECommandTypeDiscovery, false, std::move(fields));
}

std::shared_ptr<MSECommand> MSECommand::mseCommandHello(Fields fields)
{
    return withFields(kMSECommandTypeHello, false, std::move(fields));
}

// Push and pull are created with waitForAck true, in both forms; the other factories pass false.
std::shared_ptr<MSECommand> MSECommand::mseCommandPushContent(Fields fields)
{
    return withFields(kMSECommandTypePushContent, true, std::move(fields));
}

std::shared_ptr<MSECommand> MSECommand::mseCommandPopContent(Fields fields)
{
    return withFields(kMSECommandTypePullContent, true, std::move(fields));
}

std::shared_ptr<MSECommand> MSECommand::mseCommandKeyPressed(Fields fields)
{
    return withFields(kMSECommandTypeRemoteKey, false, std::move(fields));
}

std::shared_ptr<MSECommand> MSECommand::mseCommandPushContentWithDictionary(Dictionary object)
{
    return withObject(kMSECommandTypePushContent, true, std::move(object));
}

std::shared_ptr<MSECommand> MSECommand::mseCommandPopContentWithDictionary(Dictionary object)
{
    return withObject(kMSECommandTypePullContent, true, std::move(object));
}

std::shared_ptr<MSECommand> MSECommand::mseCommandNotificationWithDictionary(Dictionary object)
{
    return withObject(kMSECommandTypeNotification, false, std::move(object));
}

std::shared_ptr<MSECommand> MSECommand::mseCommandFromData(
    const std::string& datagram, std::shared_ptr<MSEDevice> device)
{
    // Checking the whole datagram first covers every field cut from it: '|' is ASCII and cannot
    // occur inside a multi-byte UTF-8 character, so the split breaks none.
    if (!MSEJson::isValidUTF8(datagram)) return nullptr;
    Fields fields;
    size_t start = 0;
    // Empty fields are kept, so "a||b" gives "a", "" and "b". Even an empty datagram yields one
    // empty field, which makes fields[0] valid below.
    for (;;) {
        size_t bar = datagram.find('|', start);
        if (bar == std::string::npos) {
            fields.push_back(datagram.substr(start));
            break;
        }
        fields.push_back(datagram.substr(start, bar - start));
        start = bar + 1;
    }
    const std::string word = fields[0];
    std::shared_ptr<MSECommand> command;
    // Discover is accepted with any number of fields, the other words only with their exact count.
    // A push whose URI contains '|' splits into more than five fields and is refused.
    if (word == kDiscoverWord) {
        command = mseCommandDiscovery(std::move(fields));
        command->compleated_ = true;
    } else if (word == kHelloWord && fields.size() == 4) {
        command = mseCommandHello(std::move(fields));
        command->compleated_ = true;
    } else if ((word == kPushWord && fields.size() == 5) || (word == kPullWord && fields.size() == 3)) {
        const bool push = word == kPushWord;
        // The random number is echoed only as the digits it must be (empty otherwise), never as it
        // came: a raw field could carry line breaks or more fields into the acknowledgement.
        const auto randomNumber = MSEPeerInput::randomNumber(std::string_view(push ? fields[4] : fields[2]));
        // The acknowledgement must be built before the next line moves fields away. If 42 passes
        // the number check, "MSE_cmd_PullContent|c1|42" is answered with
        // "MSE_cmd_Notification|c1|42|true".
        std::string ack = joinFields(acknowledgementFields(fields[1], randomNumber.value_or("")));
        command = push ? mseCommandPushContent(std::move(fields)) : mseCommandPopContent(std::move(fields));
        command->cmdResponse_ = std::move(ack);
        // Unlike discover and hello, which are complete once parsed, push and pull start out
        // unfinished.
        command->compleated_ = false;
        command->cmdSend_ = false;
        command->cmdAckReceived_ = false;
    } else {
        return nullptr;
    }
    command->device_ = std::move(device);
    command->incommingCommand_ = true;
    return command;
}

// Reverses the split in mseCommandFromData, provided that no field contains '|'. Nothing is
// escaped, and an empty list gives an empty string.
std::string MSECommand::joinFields(const Fields& fields)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out.push_back('|');
        out += fields[i];
    }
    return out;
}

MSECommand::Fields MSECommand::discoveryFields(const std::string& customerId)
{
    return { kDiscoverWord, customerId };
}

MSECommand::Fields MSECommand::helloFields(
    const std::string& customerId, const std::string& deviceName, const std::string& typeWord)
{
    return { kHelloWord, customerId, deviceName, typeWord };
}

MSECommand::Fields MSECommand::pushContentFields(
    const std::string& customerId, const std::string& uri, double position, const std::string& randomNumber)
{
    // NaN, infinite, zero and negative positions are sent as 0, and fractions are cut off: 12.9
    // becomes "12". The clamp has to precede the cast, since converting a double outside the int
    // range is undefined behaviour; 3e9 becomes "2147483647".
    int seconds = 0;
    if (std::isfinite(position) && position > 0)
        seconds = position >= double(INT_MAX) ? INT_MAX : static_cast<int>(position);
    return { kPushWord, customerId, uri, std::to_string(seconds), randomNumber };
}

MSECommand::Fields MSECommand::pullContentFields(const std::string& customerId, const std::string& randomNumber)
{
    return { kPullWord, customerId, randomNumber };
}

MSECommand::Fields MSECommand::remoteKeyFields(const std::string& customerId, int32_t keyCode)
{
    return { kRemoteKeyWord, customerId, std::to_string(keyCode) };
}

// An empty randomNumber still takes up its place, as in "MSE_cmd_Notification|c1||true", so the
// field count stays four.
MSECommand::Fields MSECommand::acknowledgementFields(const std::string& customerId, const std::string& randomNumber)
{
    return { kNotificationWord, customerId, randomNumber, "true" };
}

MSECommand::Dictionary MSECommand::discoverObject(const std::string& customerId, const std::string& deviceId)
{
    return baseObject("Discover", customerId, deviceId);
}

MSECommand::Dictionary MSECommand::helloObject(const std::string& customerId, const std::string& deviceId,
    const std::string& typeWord, const std::string& deviceName)
{
    auto object = baseObject("Hello", customerId, deviceId);
    object["Type"] = Value(typeWord);
    object["DeviceName"] = Value(deviceName);
    return object;
}

MSECommand::Dictionary MSECommand::byeByeObject(const std::string& customerId, const std::string& deviceId)
{
    return baseObject("ByeBye", customerId, deviceId);
}

MSECommand::Dictionary MSECommand::pushContentObject(const std::string& customerId, const std::string& deviceId,
    const std::string& uri, double position, const std::string& randomNumber)
{
    auto object = baseObject("PushContent", customerId, deviceId);
    object["URI"] = Value(uri);
    // Unlike the whole seconds of the text form, the position keeps its fraction and travels as a
    // string: 12.5 becomes "12.500000".
    object["Position"] = Value(formatSixDecimals(position));
    object["RandomNum"] = Value(randomNumber);
    return object;
}

MSECommand::Dictionary MSECommand::pullContentObject(
    const std::string& customerId, const std::string& deviceId, const std::string& randomNumber)
{
    auto object = baseObject("PullContent", customerId, deviceId);
    object["RandomNum"] = Value(randomNumber);
    return object;
}

MSECommand::Dictionary MSECommand::remoteKeyObject(
    const std::string& customerId, const std::string& deviceId, int32_t keyCode, const std::string& randomNumber)
{
    auto object = baseObject("RemoteKey", customerId, deviceId);
    object["KeyCode"] = Value(std::to_string(keyCode));
    object["RandomNum"] = Value(randomNumber);
    return object;
}

MSECommand::Dictionary MSECommand::notificationObject(const std::string& customerId, const std::string& deviceId,
    const std::optional<std::string>& randomNumber, const std::string& playStatus)
{
    auto object = baseObject("Notification", customerId, deviceId);
    // Without a number the key is left out altogether, so the receiver can tell "no number" from
    // an empty one.
    if (randomNumber) object["RandomNum"] = Value(*randomNumber);
    object["PlayStatus"] = Value(playStatus);
    return object;
}

std::string MSECommand::randomNumberAsString(unsigned maximum)
{
    // The generator is seeded once, on first use, and shared by all callers. Each draw changes its
    // state, so draws must be serialised.
    static std::mutex lock;
    static std::mt19937 generator { std::random_device {}() };
    // Must come before the subtraction below, where 0 - 1 would wrap to the largest unsigned
    // value. The range is inclusive: a maximum of 10 yields "0" to "9".
    if (maximum == 0) return "0";
    std::lock_guard guard(lock);
    std::uniform_int_distribution<unsigned> draw(0, maximum - 1);
    return std::to_string(draw(generator));
}

std::string MSECommand::formatSixDecimals(double value)
{
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 characters, so 400 is enough. std::to_chars ignores the locale, keeping the separator
    // a '.', and writes no terminator, hence the string is built up to end.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (ec != std::errc()) return "0.000000";
    return std::string(buffer, end);
}

bool MSECommand::createCmdBufferFromParameters()
{
    // Dictionary commands and empty field lists give false and leave an earlier cmd_ as it was.
    std::lock_guard guard(lock_);
    if (!cmdParams_ || cmdParams_->empty()) return false;
    cmd_ = joinFields(*cmdParams_);
    return true;
}

// Does not lock, so the caller must already hold lock_.
std::optional<std::string> MSECommand::field(size_t index) const
{
    if (!cmdParams_ || index >= cmdParams_->size()) return std::nullopt;
    return (*cmdParams_)[index];
}

// The caller must hold lock_ and finish with the reference before releasing it, because it can
// point into the stored dictionary.
const Value& MSECommand::member(const std::string& key) const
{
    if (!cmdParamsDictionary_) return Value::null();
    auto found = cmdParamsDictionary_->find(key);
    return found == cmdParamsDictionary_->end() ? Value::null() : found->second;
}

// Returns nothing for other command types, for a missing URI and for one that fails the path
// check, so callers cannot tell these cases apart. Field 2 follows the order of pushContentFields:
// word, customer, URI, position, random number.
std::optional<std::string> MSECommand::getUri() const
{
    std::lock_guard guard(lock_);
    if (cmdType_ != kMSECommandTypePushContent) return std::nullopt;
    std::optional<std::string> uri;
    if (cmdParams_)
        uri = field(2);
    else if (auto text = member("URI").string())
        uri = *text;
    if (!uri || !MSEPeerInput::isPlainBackOfficePath(*uri)) return std::nullopt;
    return uri;
}

std::optional<std::string> MSECommand::getPosition() const
{
    std::lock_guard guard(lock_);
    if (cmdType_ != kMSECommandTypePushContent) return std::nullopt;
    // A missing field is passed on as empty text, while the dictionary branch passes the Value
    // itself, null if the key is absent. Both leave the verdict to MSEPeerInput.
    if (cmdParams_) return MSEPeerInput::position(std::string_view(field(3).value_or("")));
    if (cmdParamsDictionary_) return MSEPeerInput::position(member("Position"));
    return std::nullopt;
}

std::optional<std::string> MSECommand::getCmdRandomNumber() const
{
    std::lock_guard guard(lock_);
    // "0" means that this type has no number to echo, whereas an empty optional means that a push
    // or pull lacks its number.
    if (cmdType_ != kMSECommandTypePushContent && cmdType_ != kMSECommandTypePullContent) return "0";
    if (cmdParams_) {
        // The number is the last field of either command, so the indexes must stay in step with
        // pushContentFields and pullContentFields.
        auto text = field(cmdType_ == kMSECommandTypePushContent ? 4 : 2);
        if (!text) return std::nullopt;
        return MSEPeerInput::randomNumber(std::string_view(*text));
    }
    if (cmdParamsDictionary_) return MSEPeerInput::randomNumber(member("RandomNum"));
    return "0";
}

std::string MSECommand::getPlayStatus() const
{
    std::lock_guard guard(lock_);
    if (cmdType_ != kMSECommandTypeNotification) return MSEPlayStatus::ErrorUnknown;
    if (cmdParamsDictionary_) {
        // The status may arrive as text or as an integer; an integer 3 is returned as "3".
        const Value& status = member("PlayStatus");
        if (auto text = status.string()) return *text;
        if (auto number = status.asInteger()) return std::to_string(*number);
        return MSEPlayStatus::ErrorUnknown;
    }
    // A text notification counts as OK by its type alone; its fields are not looked at.
    if (cmdParams_) return MSEPlayStatus::OK;
    return MSEPlayStatus::ErrorUnknown;
}

std::shared_ptr<MSEGenericDevice> MSECommand::device() const
{
    std::lock_guard guard(lock_);
    return device_;
}

void MSECommand::setDevice(std::shared_ptr<MSEGenericDevice> device)
{
    std::lock_guard guard(lock_);
    device_ = std::move(device);
}

// device() takes and releases lock_, so it must not be held here. The result is null when no
// device is set or when it is of another kind, such as an MSCSDevice.
std::shared_ptr<MSEDevice> MSECommand::mseDevice() const
{
    return std::dynamic_pointer_cast<MSEDevice>(device());
}

int32_t MSECommand::cmdType() const
{
    std::lock_guard guard(lock_);
    return cmdType_;
}

void MSECommand::setCmdType(int32_t type)
{
    std::lock_guard guard(lock_);
    cmdType_ = type;
}

std::optional<std::string> MSECommand::cmd() const
{
    std::lock_guard guard(lock_);
    return cmd_;
}

// Returns a copy, which stays usable after the lock is released and does not follow later changes.
std::optional<MSECommand::Fields> MSECommand::cmdParams() const
{
    std::lock_guard guard(lock_);
    return cmdParams_;
}

std::optional<MSECommand::Dictionary> MSECommand::cmdParamsDictionary() const
{
    std::lock_guard guard(lock_);
    return cmdParamsDictionary_;
}

std::optional<std::string> MSECommand::cmdResponse() const
{
    std::lock_guard guard(lock_);
    return cmdResponse_;
}

void MSECommand::setCmdResponse(std::string response)
{
    std::lock_guard guard(lock_);
    cmdResponse_ = std::move(response);
}

// Each accessor locks for itself alone, so two flags read one after the other may not belong to
// the same moment.
bool MSECommand::waitForAck() const
{
    std::lock_guard guard(lock_);
    return waitForAck_;
}

void MSECommand::setWaitForAck(bool wait)
{
    std::lock_guard guard(lock_);
    waitForAck_ = wait;
}

bool MSECommand::cmdSend() const
{
    std::lock_guard guard(lock_);
    return cmdSend_;
}

void MSECommand::setCmdSend(bool sent)
{
    std::lock_guard guard(lock_);
    cmdSend_ = sent;
}

bool MSECommand::cmdAckReceived() const
{
    std::lock_guard guard(lock_);
    return cmdAckReceived_;
}

bool MSECommand::compleated() const
{
    std::lock_guard guard(lock_);
    return compleated_;
}

void MSECommand::setCompleated(bool done)
{
    std::lock_guard guard(lock_);
    compleated_ = done;
}

// mseCommandFromData sets this to true on each command it returns; the other factories do not
// touch it.
bool MSECommand::incommingCommand() const
{
    std::lock_guard guard(lock_);
    return incommingCommand_;
}

void MSECommand::setIncommingCommand(bool incoming)
{
    std::lock_guard guard(lock_);
    incommingCommand_ = incoming;
}
