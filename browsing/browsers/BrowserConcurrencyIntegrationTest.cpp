/*
 * Checks that category browsers end up with each child in its place when paging, snapshot reads
 * and guide queries run on different threads at once. The browsers are set up first and given the
 * login afterwards; one reader thread per category browser and one for the guide then run until
 * the last pages are in. The contents are compared only after the readers have been joined.
 */
#include <gtest/gtest.h>

#include <thread>

#include "browsing/browsers/BrowserTestSupport.h"
#include "browsing/browsers/TVChannelContainerBrowser.h"
#include "browsing/browsers/VODCategoryContainerBrowser.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"

using namespace browsertest;

namespace {

// Several browsers on a pool of four workers while owner threads ask for snapshots, posters and
// more pages at the same time; run under ThreadSanitizer too.
class BrowserConcurrencyIntegrationTest : public BrowserFixture {
protected:
    int poolSize() const override { return 4; }
    qvtest::FakeBackOfficeOptions options() override
    {
        qvtest::FakeBackOfficeOptions o;
        // Each category holds 90 assets and nothing else, which is where the expected count and
        // the index range 0 to 89 further down come from.
        o.sizes.categories = 3;
        o.sizes.subCategories = 0;
        o.sizes.bundles = 0;
        o.sizes.assetsPerCategory = 90;
        return o;
    }
};

TEST_F(BrowserConcurrencyIntegrationTest, BrowsersPageCompletelyWhileOwnersReadFromOtherThreads)
{
    auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
    catalog->addDescriptor(BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(1, 16, 16),
        VODAssetBrowserEntryInfo::staticClass());
    struct Browsed {
        std::shared_ptr<ContainerRecorder> recorder;
        std::shared_ptr<VODCategoryContainerBrowser> browser;
    };
    std::vector<Browsed> browsed;
    for (const auto& category : office->catalogue().topCategories()) {
        Browsed b { std::make_shared<ContainerRecorder>(manager),
            VODCategoryContainerBrowser::vodCategoryContainerBrowser(manager) };
        b.browser->defineCatalogForBrowserObjects(catalog);
        // The login is withheld until a later loop, so the callback set next is in place before
        // the fetch starts.
        b.browser->initializeContentContainer(b.recorder, accessInfoOf(category), category.title);
        // Pull the next page from the worker as soon as one is merged.
        b.recorder->onInfo
            = [](QVContentContainerBrowser& browser, const std::shared_ptr<ContentContainerBrowserInfo>& info) {
                  // Asks for the last position held, 39 when 40 are in; the chain ends with the
                  // info that reports no more entries.
                  if (info && info->mayHaveMoreEntries())
                      browser.getContentContainerEntryAtIndex(info->currentObjectsIntoContainer() - 1, true, true);
              };
        browsed.push_back(b);
    }
    auto guide = TVChannelContainerBrowser::tvChannelContainerBrowser(manager);
    auto guideRecorder = std::make_shared<ContainerRecorder>(manager);
    const auto channel = office->catalogue().channels().at(1);
    guide->initializeContentContainer(guideRecorder, accessInfoOf(channel), channel.title);
    guide->updateLoginEntry(login);

    std::atomic<bool> stop { false };
    std::vector<std::thread> readers;
    for (const auto& b : browsed) {
        b.browser->updateLoginEntry(login);
        // The browser is captured by value, giving the thread its own reference, while stop is
        // shared and must outlive the thread.
        readers.emplace_back([&stop, browser = b.browser] {
            while (!stop) {
                auto info = browser->getContentContainerInfo();
                const int32_t count = info ? info->currentObjectsIntoContainer() : 0;
                for (int32_t i = 0; i < count; i += 7)
                    browser->getContentContainerEntryAtIndex(i, false);
                browser->getContentContainerEntryAtIndex(-1, false);
                std::this_thread::yield();
            }
        });
    }
    readers.emplace_back([&] {
        const double start = double(office->catalogue().sizes().guideStart);
        while (!stop) {
            // The answer is discarded: the guide adds contention, and the test checks nothing
            // about its contents.
            guide->getTVChannelEPGInTimeFrame(platform::Date { start }, platform::Date { start + 86400 * 10 });
            std::this_thread::yield();
        }
    });

    for (const auto& b : browsed) {
        // A non-fatal check matters here: a fatal one would leave the test with the readers still
        // joinable, and destroying a joinable std::thread terminates the process.
        EXPECT_TRUE(b.recorder->waitFor(
            [](const ContainerEvent& e) { return e.kind == "info" && e.info && !e.info->mayHaveMoreEntries(); }, 0,
            30));
    }
    // Must come before the joins, as the reader loops end only on this flag.
    stop = true;
    for (auto& reader : readers)
        reader.join();
    for (const auto& b : browsed) {
        EXPECT_EQ(b.browser->maxCountOfEntriesInThisContainer(), 90);
        for (int32_t i = 0; i < 90; ++i) {
            auto child = b.browser->getContentContainerEntryAtIndex(i, false, true);
            // A fatal check is possible now that no reader is running, and it keeps the next line
            // from dereferencing null.
            ASSERT_TRUE(child);
            EXPECT_EQ(child->index(), i);
        }
    }
}

}  // namespace
