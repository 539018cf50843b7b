/*
 * Runs each change in a table twice against a small view tree: on the main thread, where it must
 * pass, then on a worker thread, where the process must die with a message naming the change.
 * Without the compiled-in check the test skips, since nothing would end the process.
 */
#include <functional>
#include <ostream>
#include <thread>

#include <gtest/gtest.h>

#include "ui/Label.h"
#include "ui/MainThreadCheck.h"
#include "ui/View.h"

using namespace ui;

namespace {

struct OffThreadCase {
    const char* name;
    std::function<void(View& parent, Label& label)> change;
    // The name the log gives, which can be an inner call's: setText is reported as
    // setNeedsDisplay.
    const char* reported;
};

void PrintTo(const OffThreadCase& c, std::ostream* os)
{
    *os << c.name;
}

class MainThreadCheckDeathTest : public testing::TestWithParam<OffThreadCase> { };

// A screen that forgets to hop from a worker's callback to the main thread fails here at once.
TEST_P(MainThreadCheckDeathTest, ChangingAViewTreeOffTheMainThreadEndsTheProcess)
{
    if (!kChecksMainThread)
        GTEST_SKIP() << "the main-thread check is compiled out in builds without assertions (NDEBUG, the "
                        "RelWithDebInfo default); the debug, asan and tsan presets have it";
    // Re-runs the test binary for the dying statement instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto& c = GetParam();
    auto parent = View::make(Rect(0, 0, 100, 100));
    auto label = std::make_shared<Label>(Rect(0, 0, 50, 20));
    parent->addSubview(label);
    c.change(*parent, *label);  // on the main thread: allowed
    // The change runs in the death test's child process, so the parent's views keep their state.
    EXPECT_DEATH(std::thread([&] { c.change(*parent, *label); }).join(),
        std::string("view tree changed off the main thread: ") + c.reported)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, MainThreadCheckDeathTest,
    testing::Values(
        OffThreadCase { "a label's text", [](View&, Label& l) { l.setText(l.text() + "x"); }, "setNeedsDisplay" },
        OffThreadCase {
            "a frame", [](View&, Label& l) { l.setFrame(Rect(l.frame().minX() + 1, 0, 50, 20)); }, "setFrame" },
        OffThreadCase { "a new subview", [](View& p, Label&) { p.addSubview(View::make()); }, "addSubview" },
        OffThreadCase { "a layout mark", [](View&, Label& l) { l.setNeedsLayout(); }, "setNeedsLayout" }));

}  // namespace
