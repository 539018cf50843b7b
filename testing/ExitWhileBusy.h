#pragma once

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

namespace qvtest {

// Ends the process while `threads` detached threads keep running `work` (each has run it once), as
// a process ends with threads nobody joins still busy. For the body of a death test that expects
// exit code 0.
[[noreturn]] inline void exitWhileBusy(int threads, const std::function<void()>& work)
{
    std::atomic<int> started { 0 };
    for (int i = 0; i < threads; ++i)
        std::thread([&started, work] {
            for (bool first = true;; first = false) {
                work();
                if (first) ++started;
            }
        }).detach();
    while (started < threads)
        std::this_thread::yield();
    std::exit(0);
}

}  // namespace qvtest
