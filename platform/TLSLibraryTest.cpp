#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include "platform/URLConnection.h"
#include "testing/ExitWhileBusy.h"

// One-shot exchanges and a pool let go on one of its own workers run on threads nobody joins: they
// may still be inside the TLS library when the process ends, and its exit-time clean-up would free
// the locks and tables under them.
TEST(TLSLibraryTest, ThreadsStillInTheTLSLibraryWhenTheProcessEndsLetItEndCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::initializeTLSLibrary();
            qvtest::exitWhileBusy(4, [] { SSL_CTX_free(SSL_CTX_new(TLS_client_method())); });
        },
        testing::ExitedWithCode(0), "");
}
