/*
 * Pins down how version-1 text and version-2 JSON become commands and how outgoing commands are
 * built, using literal datagrams and objects with no socket or connector running. The parsing
 * tests feed text to the factories and read the result back through the getters, so a wrong field
 * index, type check or default shows up as a wrong string or a missing value. The building tests
 * go the other way and compare the exact text or members that would be sent. The last two groups
 * cover the separate MSCSCommand class and the play-status names.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "multiscreen/MSCSCommand.h"
#include "multiscreen/MSECommand.h"
#include "multiscreen/MSEDevice.h"
#include "multiscreen/MSEJson.h"
#include "multiscreen/MSEPlayStatus.h"

using platform::Value;

namespace {

struct V1Case {
    const char* name;
    std::string datagram;
    int32_t type;  // 0: no command
};

class V1ParseTest : public testing::TestWithParam<V1Case> { };

// A row with type 0 expects no command and stops there. The other rows use ASSERT_NE first,
// because the checks after it dereference the pointer.
TEST_P(V1ParseTest, ParsesOnlyTheWordsAndFieldCountsTheTabletReceives)
{
    const auto& c = GetParam();
    auto command = MSECommand::mseCommandFromData(c.datagram, nullptr);
    if (c.type == 0) {
        EXPECT_EQ(command, nullptr) << c.name;
        return;
    }
    ASSERT_NE(command, nullptr) << c.name;
    EXPECT_EQ(command->cmdType(), c.type) << c.name;
    EXPECT_TRUE(command->incommingCommand()) << c.name;
    EXPECT_FALSE(command->cmdAckReceived()) << c.name;
}

// The explicit length 19 in the row that is not UTF-8 is the 17 characters of "MSE_cmd_Discover|"
// plus the two bad bytes. The last row splits into the word and two empty strings, which still
// makes the three fields a pull needs, so empty fields must not be collapsed when splitting.
INSTANTIATE_TEST_SUITE_P(Table, V1ParseTest,
    testing::Values(V1Case { "discovery with its customer id", "MSE_cmd_Discover|C1", 1 },
        V1Case { "discovery with any number of fields", "MSE_cmd_Discover|C1|x|y", 1 },
        V1Case { "bare discovery word", "MSE_cmd_Discover", 1 },
        V1Case { "hello with four fields", "MSE_cmd_Hello|C1|Living room|STB", 2 },
        V1Case { "hello with a fifth field", "MSE_cmd_Hello|C1|Living room|STB|x", 0 },
        V1Case { "hello with three fields", "MSE_cmd_Hello|C1|Living room", 0 },
        V1Case { "push with five fields", "MSE_cmd_PushContent|C1|/vod/1|125|4242", 3 },
        V1Case { "push with four fields", "MSE_cmd_PushContent|C1|/vod/1|125", 0 },
        V1Case { "pull with three fields", "MSE_cmd_PullContent|C1|77", 4 },
        V1Case { "pull with two fields", "MSE_cmd_PullContent|C1", 0 },
        V1Case { "remote key is only sent, never received", "MSE_cmd_RemoteKey|C1|12", 0 },
        V1Case { "notification is only sent, never received", "MSE_cmd_Notification|C1|1|true", 0 },
        V1Case { "word compared exactly", "mse_cmd_hello|C1|x|STB", 0 }, V1Case { "empty datagram", "", 0 },
        V1Case { "text that is not UTF-8", std::string("MSE_cmd_Discover|\xff\xfe", 19), 0 },
        V1Case { "empty fields are kept", "MSE_cmd_PullContent||", 4 }));

// Push fields are read by position: index 1 is the customer id, 2 the URI, 3 the position and 4
// the random number. The acknowledgement repeats index 1 and the random number, so C1 and 4242
// come back in it. A pull has its random number at index 2 instead, which is why 77 is checked
// separately.
TEST(V1ParseTest, PushCarriesItsFieldsAndAnAcknowledgementOfReceipt)
{
    auto device = std::make_shared<MSEDevice>("127.0.0.2", "Box", 1, 0, std::weak_ptr<MSEConnector>());
    auto command = MSECommand::mseCommandFromData("MSE_cmd_PushContent|C1|/vod/asset/7|125|4242", device);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getUri(), "/vod/asset/7");
    EXPECT_EQ(command->getPosition(), "125");
    EXPECT_EQ(command->getCmdRandomNumber(), "4242");
    EXPECT_EQ(command->getPlayStatus(), "-1");
    EXPECT_TRUE(command->waitForAck());
    EXPECT_FALSE(command->compleated());
    EXPECT_EQ(command->cmdResponse(), "MSE_cmd_Notification|C1|4242|true");
    EXPECT_EQ(command->device(), device);

    auto pull = MSECommand::mseCommandFromData("MSE_cmd_PullContent|C1|77", nullptr);
    ASSERT_NE(pull, nullptr);
    EXPECT_EQ(pull->cmdResponse(), "MSE_cmd_Notification|C1|77|true");
    EXPECT_EQ(pull->getUri(), std::nullopt);
    EXPECT_EQ(pull->getPosition(), std::nullopt);
    EXPECT_EQ(pull->getCmdRandomNumber(), "77");

    // A received hello is complete as soon as it is parsed, since no acknowledgement follows it,
    // whereas the push above stays open. The type word is kept as it was sent, and the device type
    // lookup turns this "stb" into 0.
    auto hello = MSECommand::mseCommandFromData("MSE_cmd_Hello|C1|Box|stb", nullptr);
    ASSERT_NE(hello, nullptr);
    EXPECT_TRUE(hello->compleated());
    EXPECT_EQ(hello->cmdParams(), (std::vector<std::string> { "MSE_cmd_Hello", "C1", "Box", "stb" }));
    EXPECT_EQ(MSEDevice::deviceTypeFromString((*hello->cmdParams())[3]), 0);
}

// A bad value does not make the parser reject the whole push: the command exists, but the getter
// for the URI or the random number returns nothing and a position that is no number reads as "0".
// The connector depends on this, because it acknowledges a push with a refused URI before it
// answers that it cannot execute it.
TEST(V1ParseTest, PeerValuesAreCheckedBeforeTheyAreUsed)
{
    auto push = MSECommand::mseCommandFromData("MSE_cmd_PushContent|C1|/a/../../etc|abc|42;rm", nullptr);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->getUri(), std::nullopt);
    EXPECT_EQ(push->getPosition(), "0");
    EXPECT_EQ(push->getCmdRandomNumber(), std::nullopt);
    // A position of -1 is let through as it is, unlike "abc", so a getter that clamped negative
    // numbers to 0 would lose it.
    auto bookmark = MSECommand::mseCommandFromData("MSE_cmd_PushContent|C1|/a|-1|1", nullptr);
    EXPECT_EQ(bookmark->getPosition(), "-1");
}

// Version 1 carries whole seconds: 125.9 is cut to 125, not rounded to 126, and -1 goes out as 0.
// A key code keeps its sign.
TEST(V1BuildTest, FieldsAndDatagramsAreWhatPeersExpect)
{
    EXPECT_EQ(MSECommand::joinFields(MSECommand::discoveryFields("C1")), "MSE_cmd_Discover|C1");
    EXPECT_EQ(MSECommand::joinFields(MSECommand::helloFields("C1", "Tab", "IPAD")), "MSE_cmd_Hello|C1|Tab|IPAD");
    EXPECT_EQ(MSECommand::joinFields(MSECommand::pushContentFields("C1", "/u", 125.9, "7")),
        "MSE_cmd_PushContent|C1|/u|125|7");
    EXPECT_EQ(
        MSECommand::joinFields(MSECommand::pushContentFields("C1", "/u", -1, "7")), "MSE_cmd_PushContent|C1|/u|0|7");
    EXPECT_EQ(MSECommand::joinFields(MSECommand::pullContentFields("C1", "9")), "MSE_cmd_PullContent|C1|9");
    EXPECT_EQ(MSECommand::joinFields(MSECommand::remoteKeyFields("C1", -3)), "MSE_cmd_RemoteKey|C1|-3");

    auto command = MSECommand::mseCommandKeyPressed(MSECommand::remoteKeyFields("C1", 5));
    EXPECT_EQ(command->cmdType(), 5);
    EXPECT_FALSE(command->waitForAck());
    EXPECT_TRUE(command->createCmdBufferFromParameters());
    EXPECT_EQ(command->cmd(), "MSE_cmd_RemoteKey|C1|5");
    // Without fields there is nothing to join, so the call reports false and cmd stays unset
    // instead of becoming an empty string. The connector treats that false as a failed send.
    auto empty = MSECommand::mseCommandHello({});
    EXPECT_FALSE(empty->createCmdBufferFromParameters());
    EXPECT_EQ(empty->cmd(), std::nullopt);
    EXPECT_TRUE(MSECommand::mseCommandPushContent({})->waitForAck());
    EXPECT_TRUE(MSECommand::mseCommandPopContent({})->waitForAck());
}

// The digit check comes before std::stol, which would throw on text that does not start with a
// number. The 200 draws are a sample of the range and do not prove the bound.
TEST(V1BuildTest, RandomNumbersStayBelowTheMaximum)
{
    for (int i = 0; i < 200; ++i) {
        auto text = MSECommand::randomNumberAsString();
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
        ASSERT_LT(std::stol(text), 65535);
    }
}

// Version 2 keeps what version 1 drops: 125.9 becomes "125.900000" and -1 stays "-1.000000".
// Numbers travel as strings, so the key code is compared with "42" and not with an integer. A
// discovery has just the four common members, hence the size check.
TEST(V2BuildTest, ObjectsCarryStringsAndTheProtocolVersion)
{
    auto push = MSECommand::pushContentObject("C1", "TAB", "/u", 125.9, "17");
    EXPECT_EQ(push.at("Command"), Value("PushContent"));
    EXPECT_EQ(push.at("CustomerID"), Value("C1"));
    EXPECT_EQ(push.at("DeviceID"), Value("TAB"));
    EXPECT_EQ(push.at("ProtocolVersion"), Value("2.0"));
    EXPECT_EQ(push.at("Position"), Value("125.900000"));
    EXPECT_EQ(push.at("RandomNum"), Value("17"));
    EXPECT_EQ(MSECommand::pushContentObject("C1", "TAB", "/u", -1, "1").at("Position"), Value("-1.000000"));
    EXPECT_EQ(MSECommand::remoteKeyObject("C1", "TAB", 42, "1").at("KeyCode"), Value("42"));
    auto hello = MSECommand::helloObject("C1", "TAB", "IPAD", "Tab");
    EXPECT_EQ(hello.at("Type"), Value("IPAD"));
    EXPECT_EQ(hello.at("DeviceName"), Value("Tab"));
    EXPECT_EQ(MSECommand::discoverObject("C1", "TAB").size(), 4u);
    EXPECT_EQ(MSECommand::byeByeObject("C1", "TAB").at("Command"), Value("ByeBye"));
    auto reply = MSECommand::notificationObject("C1", "TAB", std::nullopt, "6");
    EXPECT_FALSE(reply.contains("RandomNum"));  // a missing random number is left out, never invented
    EXPECT_EQ(reply.at("PlayStatus"), Value("6"));

    auto text = MSEJson::serialize(hello);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(MSEJson::parseObject(*text), hello);
    // The byte 0xC3 opens a two-byte UTF-8 sequence that never ends here, and raw bytes have no
    // JSON form, so both must fail to serialize rather than produce altered text.
    EXPECT_FALSE(MSEJson::serialize({ { "k", Value(std::string("\xc3", 1)) } }).ok());
    EXPECT_FALSE(MSEJson::serialize({ { "k", Value(platform::Data { 1, 2 }) } }).ok());
}

// Peers may send a member as a number or as a string, and the getters return text for both:
// PlayStatus 3 gives "3" and "7" gives "7". A missing status or one of another kind, such as the
// array, gives "-1".
TEST(V2ParseTest, LookupsTypeCheckEveryMember)
{
    // The optional is dereferenced unchecked, so this helper is only for literals that are valid
    // JSON objects.
    auto parse = [](const char* text) { return *MSEJson::parseObject(text); };
    auto note = MSECommand::mseCommandNotificationWithDictionary(parse(R"({"Command":"Notification","PlayStatus":3})"));
    EXPECT_EQ(note->getPlayStatus(), "3");
    EXPECT_EQ(note->getCmdRandomNumber(), "0");
    EXPECT_EQ(MSECommand::mseCommandNotificationWithDictionary(parse(R"({"PlayStatus":"7"})"))->getPlayStatus(), "7");
    EXPECT_EQ(MSECommand::mseCommandNotificationWithDictionary(parse(R"({})"))->getPlayStatus(), "-1");
    EXPECT_EQ(MSECommand::mseCommandNotificationWithDictionary(parse(R"({"PlayStatus":[1]})"))->getPlayStatus(), "-1");

    auto push = MSECommand::mseCommandPushContentWithDictionary(
        parse(R"({"URI":"/vod/9","Position":"125.900000","RandomNum":"55"})"));
    EXPECT_EQ(push->getUri(), "/vod/9");
    EXPECT_EQ(push->getPosition(), "125");
    EXPECT_EQ(push->getCmdRandomNumber(), "55");
    // A member of the wrong type behaves like a bad value in version 1: the URI and the random
    // number are absent and the position is "0". Compare the notification above, where a RandomNum
    // that is not there at all reads as "0".
    auto odd = MSECommand::mseCommandPushContentWithDictionary(parse(R"({"URI":7,"Position":true,"RandomNum":{}})"));
    EXPECT_EQ(odd->getUri(), std::nullopt);
    EXPECT_EQ(odd->getPosition(), "0");
    EXPECT_EQ(odd->getCmdRandomNumber(), std::nullopt);
    auto pull = MSECommand::mseCommandPopContentWithDictionary(parse(R"({"RandomNum":12})"));
    EXPECT_EQ(pull->getCmdRandomNumber(), "12");
    EXPECT_EQ(pull->getPlayStatus(), "-1");
    EXPECT_EQ(pull->getUri(), std::nullopt);

    auto none = std::make_shared<MSECommand>();
    EXPECT_EQ(none->getUri(), std::nullopt);
    EXPECT_EQ(none->getCmdRandomNumber(), "0");
    EXPECT_EQ(none->getPlayStatus(), "-1");
}

// An unknown word such as RemoteKey gives type 0 and no stored payload, but still a command
// object, so callers test the type and not the pointer.
TEST(MSCSCommandTest, TypeComesFromTheCommandWordAndPayloadIsKeptOnlyForKnownOnes)
{
    auto make = [](const char* text) {
        // Text that is not a JSON object, like the array below, leaves this empty and passes a
        // null pointer on, which must also give type 0. The pointer refers to a local, so it is
        // valid only during the call.
        auto object = MSEJson::parseObject(text);
        return MSCSCommand::mscsCommandWithDictionary(object ? &*object : nullptr);
    };
    EXPECT_EQ(make(R"({"Command":"PushContent"})")->cmdType(), 3);
    EXPECT_EQ(make(R"({"Command":"PullContent"})")->cmdType(), 4);
    EXPECT_EQ(make(R"({"Command":"Notification"})")->cmdType(), 6);
    EXPECT_EQ(make(R"({"Command":"RemoteKey"})")->cmdType(), 0);
    EXPECT_FALSE(make(R"({"Command":"RemoteKey"})")->cmdParams().has_value());
    EXPECT_EQ(make(R"({"Command":3})")->cmdType(), 0);
    EXPECT_EQ(make("[1,2]")->cmdType(), 0);

    auto pull = make(R"({"Command":"PullContent","RandomNum":"5"})");
    EXPECT_EQ(pull->getUri(), std::nullopt);
    EXPECT_EQ(pull->getPosition(), std::nullopt);
    EXPECT_EQ(pull->getPlayStatus(), "-1");
    EXPECT_EQ(pull->getCmdRandomNumber(), "5");
    EXPECT_EQ(make(R"({"Command":"Notification","PlayStatus":3})")->getPlayStatus(), "3");
    EXPECT_EQ(make(R"({"Command":"Notification"})")->getPlayStatus(), "-1");
    auto push = make(R"({"Command":"PushContent","URI":"/x?y=1","Position":-1})");
    EXPECT_EQ(push->getUri(), std::nullopt);
    EXPECT_EQ(push->getPosition(), "-1");
}

// The statuses run from "-1" to "8", which makes ten. Both ends are checked, and "9", just past
// the end, must give an empty name.
TEST(MSEPlayStatusTest, NamesTheTenStatuses)
{
    EXPECT_EQ(MSEPlayStatus::name("-1"), "ErrorUnknown");
    EXPECT_EQ(MSEPlayStatus::name("6"), "CannotExecute");
    EXPECT_EQ(MSEPlayStatus::name("8"), "ContentTechnicallyUnplayable");
    EXPECT_EQ(MSEPlayStatus::name("9"), "");
}

}  // namespace
