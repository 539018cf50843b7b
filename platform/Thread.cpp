/*
 * Starts named threads, either joinable ones held through a shared_ptr or detached one-shot ones.
 * Both kinds record their name in thread-local storage, run the body, then close the connections
 * URLConnection kept for that thread. Cancelling only sets a flag, so join and the destructor wait
 * until the body returns of its own accord.
 */
#include "platform/Thread.h"

#include "platform/URLConnection.h"

#include <pthread.h>

#include "platform/MainThread.h"

namespace platform {

namespace {
thread_local std::string tThreadName;

void nameCurrentThread(const std::string& name)
{
    tThreadName = name;
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());  // the kernel keeps 15 bytes
}
}  // namespace

std::shared_ptr<Thread> Thread::start(std::string name, std::function<void(Thread&)> body)
{
    std::shared_ptr<Thread> thread(new Thread(std::move(name)));
    Thread* self = thread.get();
    thread->thread_ = std::thread([self, body = std::move(body)] {
        nameCurrentThread(self->name_);
        body(*self);
        URLConnection::closeThreadConnections();  // while the thread is still its joinable self
        self->finished_.store(true);
    });
    return thread;
}

void Thread::detach(std::string name, std::function<void()> body)
{
    std::thread([name = std::move(name), body = std::move(body)] {
        nameCurrentThread(name);
        body();
        URLConnection::closeThreadConnections();
    }).detach();
}

void Thread::join()
{
    // A thread joining itself would deadlock, hence the isCurrent test; a second join finds the
    // thread no longer joinable and returns.
    if (thread_.joinable() && !isCurrent()) thread_.join();
}

Thread::~Thread()
{
    cancel();
    if (!thread_.joinable()) return;
    if (isCurrent())
        thread_.detach();  // the body dropped the last reference to its own thread
    else
        thread_.join();
}

std::string Thread::currentName()
{
    if (isMainThread() && tThreadName.empty()) return "main";
    return tThreadName;
}

}  // namespace platform
