// What a view-model snapshot costs against reading the same getters of the model entry directly
// (the baseline): building one through the factory, and copying one.
#include <benchmark/benchmark.h>

#include "browsing/viewmodels/BrowserObjectsCreator.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ViewModelTestSupport.h"

namespace {

// Reads the entry's getters one by one under its lock and builds no object, so the gap between
// this and the snapshot benchmark below is what the factory adds.
void BM_ReadChannelGettersBaseline(benchmark::State& state)
{
    auto channel = fixtures::channelContainer();
    for (auto _ : state) {
        // Taken inside the loop and held over all the reads, so each iteration pays for one lock
        // and one unlock as well.
        std::lock_guard guard(channel->entryLock());
        // DoNotOptimize keeps the compiler from dropping a call whose result nobody uses.
        benchmark::DoNotOptimize(channel->title());
        benchmark::DoNotOptimize(channel->contentID());
        benchmark::DoNotOptimize(channel->browseID());
        benchmark::DoNotOptimize(channel->getURI());
        benchmark::DoNotOptimize(channel->browseURI());
        benchmark::DoNotOptimize(channel->getChannelNumber());
        benchmark::DoNotOptimize(channel->getHighDef());
        benchmark::DoNotOptimize(channel->getCallSign());
        benchmark::DoNotOptimize(channel->isHLSContent());
        benchmark::DoNotOptimize(channel->getHLSMedia());
        benchmark::DoNotOptimize(channel->getRating());
        benchmark::DoNotOptimize(channel->getRatingType());
        benchmark::DoNotOptimize(channel->getRatingId());
        benchmark::DoNotOptimize(channel->getViolenceRating());
        benchmark::DoNotOptimize(channel->getSexRating());
        benchmark::DoNotOptimize(channel->getSuggestiveDialogRating());
        benchmark::DoNotOptimize(channel->getFantasyViolenceRating());
        benchmark::DoNotOptimize(channel->getLanguageRating());
        benchmark::DoNotOptimize(channel->getRestricted());
        benchmark::DoNotOptimize(channel->getIsNetworkRecordable());
        benchmark::DoNotOptimize(channel->getChannelType());
        benchmark::DoNotOptimize(channel->getChannelId());
        benchmark::DoNotOptimize(channel->getRawDataForTag("TVChannelLineupBrowserEntryInfo_thumbnail_data"));
    }
}
BENCHMARK(BM_ReadChannelGettersBaseline);

void BM_BuildLineupEntrySnapshot(benchmark::State& state)
{
    // Held as a pointer to the base entry type, so a conversion from the fixture's type happens
    // once here and not in the timed loop.
    std::shared_ptr<QVContentEntry> channel = fixtures::channelContainer();
    for (auto _ : state)
        benchmark::DoNotOptimize(BrowserObjectsCreator::browserEntryInfoFromQVContentEntry(channel));
}
BENCHMARK(BM_BuildLineupEntrySnapshot);

void BM_CopyLineupEntrySnapshot(benchmark::State& state)
{
    auto snapshot = BrowserObjectsCreator::browserEntryInfoFromQVContentEntry(fixtures::channelContainer());
    // The copy is a temporary that dies within the iteration, so the time covers releasing it too.
    for (auto _ : state)
        benchmark::DoNotOptimize(snapshot->clone());
}
BENCHMARK(BM_CopyLineupEntrySnapshot);

}  // namespace

// Defines main(), so it has to stand outside the unnamed namespace, where a main would not be the
// program's entry point.
BENCHMARK_MAIN();
