#pragma once

#include <functional>
#include <thread>

namespace platform {

enum class Wait { No, Yes };

// Whether the caller runs on the main thread (the thread that started the process).
bool isMainThread();
std::thread::id mainThreadId();

// Runs `work` on the main thread: inline when already there; otherwise queued on the main run loop
// in the common modes, in the order of the calls. With Wait::Yes the caller blocks until the work
// has run.
void onMainThread(std::function<void()> work, Wait wait = Wait::No);

}  // namespace platform
