/*
 * Runs one item lifecycle against both backends, so that they keep to the same contract. The
 * Secret Service tests depend on the machine: one needs a session bus with an answering service,
 * another needs no bus at all, and each skips itself otherwise. Another test goes through the
 * Keychain front and relies on the in-memory store having been chosen beforehand.
 */
#include "platform/Keychain.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/KeychainBackend.h"

using platform::Keychain;
using platform::KeychainBackend;

namespace {

// The same contract, whichever backend keeps the items.
void checkItemLifecycle(KeychainBackend& backend, const std::string& service)
{
    // The service must hold no items when this starts, since the first read expects nothing. Both
    // accounts are removed at the end, which matters when the backend is a real keyring.
    auto missing = backend.read(service, "user");
    ASSERT_TRUE(missing.ok()) << "not found is no error";
    EXPECT_FALSE(missing->has_value());

    ASSERT_TRUE(backend.store(service, "user", "s3cret").ok());
    ASSERT_TRUE(backend.store(service, "other", "different").ok());
    // The arrow goes through the Result and value_or through the optional, so a missing item
    // compares as an empty string.
    EXPECT_EQ(backend.read(service, "user")->value_or(""), "s3cret");

    ASSERT_TRUE(backend.store(service, "user", "changed").ok());
    EXPECT_EQ(backend.read(service, "user")->value_or(""), "changed");
    // Replacing one account's value must leave the other account of the same service alone.
    EXPECT_EQ(backend.read(service, "other")->value_or(""), "different");
    EXPECT_FALSE(backend.read(service + ".elsewhere", "user")->has_value()) << "keyed by service too";

    ASSERT_TRUE(backend.remove(service, "user").ok());
    EXPECT_FALSE(backend.read(service, "user")->has_value());
    EXPECT_TRUE(backend.remove(service, "user").ok()) << "removing a missing item is no error";
    EXPECT_TRUE(backend.remove(service, "other").ok());
}

TEST(KeychainTest, TestsUseTheInMemoryStore)
{
    // The test main chooses it; nothing of a test may reach the user's own keyring.
    ASSERT_TRUE(Keychain::store("QVKeychainTest", "probe", "x").ok());
    EXPECT_EQ(Keychain::read("QVKeychainTest", "probe")->value_or(""), "x");
    EXPECT_TRUE(Keychain::remove("QVKeychainTest", "probe").ok());
}

TEST(KeychainTest, InMemoryItemsAreReadAddedUpdatedAndRemoved)
{
    auto backend = KeychainBackend::memory();
    checkItemLifecycle(*backend, "QVKeychainTest.memory");
}

TEST(KeychainTest, SecretServiceItemsAreReadAddedUpdatedAndRemoved)
{
    if (!KeychainBackend::sessionBusPresent()) GTEST_SKIP() << "no session bus, so no secret service to test against";
    auto backend = KeychainBackend::secretService();
    // The process id keeps runs at the same time from sharing items.
    const std::string service = "QVKeychainTest.secret." + std::to_string(getpid());
    // A bus can be present without a secret service on it, and only a real store tells the two
    // apart. Not available means skip; another error fails the test.
    auto probe = backend->store(service, "probe", "x");
    if (!probe.ok() && probe.error().code == platform::kKeychainStatusNotAvailable)
        GTEST_SKIP() << "no secret service answers on the session bus: " << probe.error().description();
    ASSERT_TRUE(probe.ok()) << probe.error().description();
    ASSERT_TRUE(backend->remove(service, "probe").ok());
    checkItemLifecycle(*backend, service);
}

TEST(KeychainTest, WithoutASecretServiceStoringFailsAndNothingIsFound)
{
    // The opposite condition to the test above, so on a given machine at most one of the two runs
    // its checks.
    if (KeychainBackend::sessionBusPresent())
        GTEST_SKIP() << "a session bus is present; this checks the machine without one";
    auto backend = KeychainBackend::secretService();
    auto stored = backend->store("QVKeychainTest.none", "user", "s3cret");
    ASSERT_FALSE(stored.ok());
    // Storing must report the loss, while the read below stays a success that finds nothing.
    EXPECT_TRUE(stored.error().is(platform::kKeychainErrorDomain, platform::kKeychainStatusNotAvailable));
    auto read = backend->read("QVKeychainTest.none", "user");
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(read->has_value());
}

}  // namespace
