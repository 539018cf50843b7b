/*
 * Exercises UDPSocket over real loopback sockets, with a recording delegate standing in for a
 * user. Each test makes its sockets on the test's own thread, starts sends or receives, then runs
 * the main loop until the recorders hold the expected events, because callbacks arrive through
 * that loop. Sockets bind to port 0 and peers ask localPort() where to send, so no fixed port has
 * to be free.
 */
#include "platform/UDPSocket.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "testing/MainLoopPump.h"

using platform::UDPSocket;

namespace {

struct Received {
    std::string data;
    long tag;
    std::string host;
    uint16_t port;
};

class Recorder : public platform::UDPSocketDelegate {
public:
    void udpSocketDidSendDataWithTag(UDPSocket&, long tag) override { sent.push_back(tag); }
    void udpSocketDidNotSendDataWithTag(UDPSocket&, long tag, const platform::Error& error) override
    {
        notSent.emplace_back(tag, error);
    }
    void udpSocketDidReceiveData(
        UDPSocket&, const std::string& data, long tag, const std::string& host, uint16_t port) override
    {
        received.push_back({ data, tag, host, port });
    }
    void udpSocketDidNotReceiveDataWithTag(UDPSocket&, long tag, const platform::Error& error) override
    {
        notReceived.emplace_back(tag, error);
    }
    void udpSocketDidClose(UDPSocket&) override { ++closed; }

    std::vector<long> sent;
    std::vector<std::pair<long, platform::Error>> notSent;
    std::vector<Received> received;
    std::vector<std::pair<long, platform::Error>> notReceived;
    int closed = 0;
};

class UDPSocketTest : public testing::Test {
protected:
    // Uses EXPECT because ASSERT needs a function returning void; a failed bind is reported and
    // the socket is still returned.
    std::shared_ptr<UDPSocket> boundSocket(const std::shared_ptr<Recorder>& recorder, const std::string& address)
    {
        auto socket = UDPSocket::udpSocket(recorder);
        auto bound = socket->bind(address, 0);
        EXPECT_TRUE(bound.ok()) << address << ": " << (bound.ok() ? "" : bound.error().description());
        return socket;
    }

    // Held by the fixture since the sockets keep only weak references: a recorder with no other
    // owner would hear nothing.
    std::shared_ptr<Recorder> a_ = std::make_shared<Recorder>();
    std::shared_ptr<Recorder> b_ = std::make_shared<Recorder>();
};

TEST_F(UDPSocketTest, DatagramArrivesWithItsSenderOnTheOwnersRunLoop)
{
    auto sender = boundSocket(a_, "127.0.0.2");
    auto listener = boundSocket(b_, "127.0.0.3");
    listener->receive(-1, 0);

    sender->send("hello", "127.0.0.3", listener->localPort(), 5.0, -1);

    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !b_->received.empty() && !a_->sent.empty(); }));
    EXPECT_EQ(b_->received[0].data, "hello");
    EXPECT_EQ(b_->received[0].host, "127.0.0.2");
    EXPECT_EQ(b_->received[0].port, sender->localPort());
    EXPECT_EQ(a_->sent, std::vector<long> { -1 });

    // An answer back to the source port reaches the sender's own socket.
    sender->receive(-1, 42);
    listener->send("answer", b_->received[0].host, b_->received[0].port, 5.0, 1);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !a_->received.empty(); }));
    EXPECT_EQ(a_->received[0].data, "answer");
    EXPECT_EQ(a_->received[0].tag, 42);
    EXPECT_EQ(a_->received[0].host, "127.0.0.3");
}

TEST_F(UDPSocketTest, OversizedDatagramIsDropped)
{
    auto sender = boundSocket(a_, "127.0.0.2");
    // Not made with boundSocket: the limit has to be set before bind, after which datagrams can
    // arrive.
    auto listener = UDPSocket::udpSocket(b_);
    listener->setMaxDatagramSize(100);
    ASSERT_TRUE(listener->bind("127.0.0.3", 0).ok());
    listener->beginReceiving();

    // The sizes sit on both sides of the limit of 100: 101 is dropped, 100 passes. The large one
    // goes first, so it has been dealt with by the time the small one is delivered.
    sender->send(std::string(101, 'x'), "127.0.0.3", listener->localPort(), 5.0, 1);
    sender->send(std::string(100, 'y'), "127.0.0.3", listener->localPort(), 5.0, 2);

    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !b_->received.empty(); }));
    qvtest::drainMainLoop();
    ASSERT_EQ(b_->received.size(), 1u);
    EXPECT_EQ(b_->received[0].data, std::string(100, 'y'));
}

TEST_F(UDPSocketTest, OneReceiveTakesOneDatagramAndKeepsTheRestForTheNext)
{
    auto sender = boundSocket(a_, "127.0.0.2");
    auto listener = boundSocket(b_, "127.0.0.3");

    sender->send("one", "127.0.0.3", listener->localPort(), 5.0, 1);
    sender->send("two", "127.0.0.3", listener->localPort(), 5.0, 2);
    // Sent only means the kernel took both datagrams; whether they reach the listener's queue
    // before or after receive() must not matter.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return a_->sent.size() == 2; }));
    listener->receive(-1, 7);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !b_->received.empty(); }));
    qvtest::drainMainLoop();
    ASSERT_EQ(b_->received.size(), 1u);
    EXPECT_EQ(b_->received[0].data, "one");

    listener->receive(-1, 8);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return b_->received.size() == 2; }));
    EXPECT_EQ(b_->received[1].data, "two");
    EXPECT_EQ(b_->received[1].tag, 8);
}

TEST_F(UDPSocketTest, ReceiveTimesOutOnTheClock)
{
    // Made before the receive, whose delay runs on this clock. 4.9 s is short of the 5 s limit; a
    // further 0.2 s makes 5.1 s and passes it.
    platform::ScopedManualClock clock;
    auto listener = boundSocket(b_, "127.0.0.3");
    listener->receive(5.0, 9);

    qvtest::advanceMainLoop(clock.clock(), 4.9);
    EXPECT_TRUE(b_->notReceived.empty());
    qvtest::advanceMainLoop(clock.clock(), 0.2);
    ASSERT_EQ(b_->notReceived.size(), 1u);
    EXPECT_EQ(b_->notReceived[0].first, 9);
    EXPECT_TRUE(b_->notReceived[0].second.is(platform::kUDPSocketErrorDomain, platform::kUDPSocketErrorTimedOut));
}

TEST_F(UDPSocketTest, BroadcastNeedsToBeEnabled)
{
    // 127.255.255.255 is the loopback network's broadcast address: nothing leaves the machine.
    auto listener = boundSocket(b_, "");
    // Bound to every local address, because a socket bound to one address does not get datagrams
    // sent to the broadcast address.
    listener->beginReceiving();
    auto sender = boundSocket(a_, "127.0.0.2");

    // Without SO_BROADCAST the kernel refuses this send, so it ends up in notSent with tag 1 and
    // "yes" is the first datagram to arrive.
    sender->send("no", "127.255.255.255", listener->localPort(), 5.0, 1);
    ASSERT_TRUE(sender->enableBroadcast(true).ok());
    sender->send("yes", "127.255.255.255", listener->localPort(), 5.0, 2);

    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return a_->notSent.size() == 1 && a_->sent.size() == 1; }));
    EXPECT_EQ(a_->notSent[0].first, 1);
    EXPECT_EQ(a_->sent[0], 2);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !b_->received.empty(); }));
    EXPECT_EQ(b_->received[0].data, "yes");
}

TEST_F(UDPSocketTest, CloseIsAnnouncedAndEndsDelivery)
{
    auto sender = boundSocket(a_, "127.0.0.2");
    auto listener = boundSocket(b_, "127.0.0.3");
    listener->beginReceiving();
    // Read before close(), after which localPort() returns 0.
    uint16_t port = listener->localPort();

    listener->close();
    sender->send("late", "127.0.0.3", port, 5.0, 1);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return b_->closed == 1 && !a_->sent.empty(); }));
    qvtest::drainMainLoop();
    EXPECT_TRUE(b_->received.empty());
    EXPECT_TRUE(listener->isClosed());

    // A closed socket can still report through the run loop, so this send yields
    // kUDPSocketErrorClosed rather than silence.
    listener->send("x", "127.0.0.2", 9, 5.0, 3);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !b_->notSent.empty(); }));
    EXPECT_TRUE(b_->notSent[0].second.is(platform::kUDPSocketErrorDomain, platform::kUDPSocketErrorClosed));
}

}  // namespace
