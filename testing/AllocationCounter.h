#pragma once

#include <cstddef>
#include <cstdint>

namespace qvtest {

// Counts the bytes that operator new hands out, in a test program that includes
// "testing/CountedAllocations.h" in exactly one of its source files (elsewhere nothing is counted).
// Process-wide and thread-safe: the peak covers the allocations of every thread, the test's
// servers included, so a test that measures keeps its servers from holding what it measures.
class AllocationCounter {
public:
    // Whether the program counts (it has allocated through the counting operator new).
    static bool isCounting();
    static int64_t liveBytes();
    // Starts a new peak at the bytes live now, and answers them.
    static int64_t markPeak();
    // The most bytes live at once since the last mark.
    static int64_t peakBytes();

    // Called by the counting operators.
    static void allocated(size_t bytes);
    static void freed(size_t bytes);
};

}  // namespace qvtest
