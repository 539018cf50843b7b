/*
 * Remembers which thread ran static initialisation and sends work to it, either directly or
 * through the main run loop.
 */
#include "platform/MainThread.h"

#include <future>
#include <thread>

#include "platform/RunLoop.h"

namespace platform {

namespace {
// Static initialisation runs on the thread that starts the process.
const std::thread::id gMainThreadId = std::this_thread::get_id();
}  // namespace

std::thread::id mainThreadId()
{
    return gMainThreadId;
}

bool isMainThread()
{
    return std::this_thread::get_id() == gMainThreadId;
}

void onMainThread(std::function<void()> work, Wait wait)
{
    // Queuing with Wait::Yes from the main thread would block the very loop that has to run the
    // work.
    if (isMainThread()) {
        work();
        return;
    }
    if (wait == Wait::No) {
        RunLoop::main().perform(std::move(work), 0, { kRunLoopCommonModes });
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    // Capturing locals by reference is sound because this frame stays blocked until the work has
    // run. set_value must stay last, as it releases the waiting caller.
    RunLoop::main().perform(
        [&work, &done] {
            work();
            done.set_value();
        },
        0, { kRunLoopCommonModes });
    finished.wait();
}

}  // namespace platform
