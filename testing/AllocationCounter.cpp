/*
 * Keeps process-wide atomic totals of live and peak bytes, fed by allocated and freed.
 */
#include "testing/AllocationCounter.h"

#include <atomic>

namespace qvtest {

namespace {

std::atomic<int64_t> gLive { 0 };
std::atomic<int64_t> gPeak { 0 };
std::atomic<bool> gCounting { false };

}  // namespace

bool AllocationCounter::isCounting()
{
    return gCounting.load(std::memory_order_relaxed);
}

int64_t AllocationCounter::liveBytes()
{
    return gLive.load();
}

int64_t AllocationCounter::markPeak()
{
    const int64_t live = gLive.load();
    gPeak.store(live);
    return live;
}

int64_t AllocationCounter::peakBytes()
{
    return gPeak.load();
}

void AllocationCounter::allocated(size_t bytes)
{
    gCounting.store(true, std::memory_order_relaxed);
    const int64_t live = gLive.fetch_add(int64_t(bytes)) + int64_t(bytes);
    int64_t peak = gPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this thread stores its value or
    // another has stored a higher one: with live 150, a peak of 100 is replaced and one of 180
    // stays.
    while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) { }
}

void AllocationCounter::freed(size_t bytes)
{
    gLive.fetch_sub(int64_t(bytes));
}

}  // namespace qvtest
