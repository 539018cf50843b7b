#include <atomic>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include "platform/URLConnection.h"

// One-shot exchanges and a pool let go on one of its own workers run on threads nobody joins: they
// may still be inside the TLS library when the process ends, and its exit-time clean-up would free
// the locks and tables under them.
TEST(TLSLibraryTest, ThreadsStillInTheTLSLibraryWhenTheProcessEndsLetItEndCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::initializeTLSLibrary();
            std::atomic<int> started { 0 };
            for (int i = 0; i < 4; ++i)
                std::thread([&started] {
                    for (bool first = true;; first = false) {
                        SSL_CTX_free(SSL_CTX_new(TLS_client_method()));
                        if (first) ++started;
                    }
                }).detach();
            while (started < 4)
                std::this_thread::yield();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
