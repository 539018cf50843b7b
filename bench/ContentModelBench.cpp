// The content model against the plain parser: the same reply bytes parsed into content entries and
// typed entry infos, and parsed by libxml2 into a document that is then freed.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <mutex>
#include <string>

#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/xml/QVXMLReader.h"

namespace {

// Written into the pages by header() and given to the reader by setNamespace(); sharing one
// constant keeps the two in agreement.
const char* kNamespace = "http://backoffice.example/orb/xml";

// Leaves the root element open: each page function appends its entries and the closing tag. The
// namespace is declared without a prefix, so it applies to every element below the root.
std::string header()
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<contents xmlns=\"") + kNamespace
        + "\">\n";
}

// Varies the values with the index so that the entries are not all alike: 3 gives TV-3, rating id
// 3 and violence true, while 7 gives TV-2, rating id 0 and violence false.
std::string parental(int i)
{
    return "<parentalLevel><rating>TV-" + std::to_string(i % 5) + "</rating><ratingType>TV</ratingType><ratingId>"
        + std::to_string(i % 7)
        + "</ratingId><suggestiveDialog>false</suggestiveDialog><language>false</language>"
          "<sexRating>false</sexRating><violence>"
        + (i % 3 ? "false" : "true")
        + "</violence><fantasyViolence>false</fantasyViolence><restricted>false</restricted></parentalLevel>";
}

// One day of guide for a channel: 2,000 programmes.
std::string guidePage(int programmes)
{
    std::string xml = header();
    const long long day = 1767139200000;  // milliseconds
    // Start times step by 1,800,000 ms, so programme 2 starts at 1767142800000. The LL suffix on
    // the step matters: from programme 1194 on, the product no longer fits a 32-bit int.
    for (int i = 0; i < programmes; ++i) {
        // Starting at 100000 keeps every id at six digits, so the entries differ little in length.
        // With 2,000 programmes the ids end at 101999, and the 40 series get 50 programmes each.
        std::string id = std::to_string(100000 + i);
        xml += "  <content>\n    <contentType>TV_SCHEDULE</contentType><contentId>prg-" + id
            + "</contentId><parentId>ch-17</parentId>\n    <uri>/contents/prg-" + id
            + "</uri><title>Evening programme number " + id + "</title>\n    <startDateTime>"
            + std::to_string(day + i * 1800000LL) + "</startDateTime><duration>1800</duration>\n"
            + "    <description>An episode of a long-running series about life in a small harbour town, with "
              "its fishermen, its shopkeepers and its visitors.</description>\n"
              "    <reducedDescription>Life in a harbour town.</reducedDescription>\n"
              "    <channelId>ch-17</channelId><seriesId>ser-"
            + std::to_string(i % 40)
            + "</seriesId>\n    <category><value>Series</value></category><category><value>Drama</value>"
              "</category>\n    <castFirstLastName><value>Ann Example</value></castFirstLastName>"
              "<castFirstLastName><value>Bob Sample</value></castFirstLastName>"
              "<castFirstLastName><value>Cid Person</value></castFirstLastName>\n"
              "    <creditsFirstLastName><value>Dee Director</value></creditsFirstLastName>\n    "
            + parental(i) + "\n    <images><poster>/images/prg/" + id
            + ".jpg</poster><thumbnail>/images/default/thumb.jpg</thumbnail></images>\n  </content>\n";
    }
    return xml + "</contents>\n";
}

// A VOD category page of 1,000 assets.
std::string categoryPage(int assets)
{
    std::string xml = header();
    // Every fourth asset also has a resource element, 250 of 1,000, so the model meets entries
    // with and without one. Asset 4, for example, costs 5.99, dates from 1974, runs 84 and has a
    // resource with bookmark 28.
    for (int i = 0; i < assets; ++i) {
        std::string id = std::to_string(500000 + i);
        xml += "  <content>\n    <contentType>ASSET</contentType><contentId>vod-" + id
            + "</contentId><parentId>cat-3</parentId>\n    <uri>/contents/vod-" + id + "</uri><resourceId>res-" + id
            + "</resourceId><title>Feature film " + id + "</title><version>3</version>\n    <price>"
            + std::to_string(1 + i % 5) + ".99</price><releasedYear>" + std::to_string(1970 + i % 50)
            + "</releasedYear><hd>true</hd><runtime>" + std::to_string(80 + i % 60)
            + "</runtime>\n    <description>A detective returns to the city of her youth to solve a case that "
              "her father could not close, and finds the past less settled than she thought.</description>\n"
              "    <genre>Drama</genre><genre>Crime</genre><endVodDate>2027-06-30</endVodDate>"
              "<tvnProviderId>prov-2</tvnProviderId><protocol>hls</protocol>\n"
              "    <castFirstName><value>Ann Example</value></castFirstName><castFirstName><value>Bob Sample"
              "</value></castFirstName><castFirstName><value>Cid Person</value></castFirstName>"
              "<castFirstName><value>Eve Actor</value></castFirstName>\n"
              "    <creditsFirstName><value>Dee Director</value></creditsFirstName>\n    "
            + parental(i) + "\n"
            + (i % 4 == 0 ? "    <resource><protocol>HLS</protocol><vsFile>http://127.0.0.1/vod/" + id
                        + ".m3u8</vsFile><bookmarkPosition>" + std::to_string(i * 7)
                        + "</bookmarkPosition></resource>\n"
                          : std::string())
            + "    <relatedRatings><stars>" + std::to_string(i % 5) + "</stars></relatedRatings><trailerId>tr-" + id
            + "</trailerId>\n    <images><poster>/images/vod/" + id + ".jpg</poster></images>\n  </content>\n";
    }
    return xml + "</contents>\n";
}

// The page is built once, on first use, and handed out by reference. Callers pass it as an
// argument, so it is ready before their timed loop starts. The 2000 here must match the counts
// that the guide benchmarks pass along.
const std::string& guide()
{
    static const std::string page = guidePage(2000);
    return page;
}

// Kept in the same way as the guide; its 1000 must match the count in the category benchmarks.
const std::string& category()
{
    static const std::string page = categoryPage(1000);
    return page;
}

// The namespace is set on the reader class, not on an instance, so once is enough for the process.
// Each benchmark that uses the reader calls this itself and can therefore be run alone or in any
// order.
void setNamespace()
{
    static std::once_flag once;
    std::call_once(once, [] { QVXMLReader::setBackOfficeNamespaceURI(kNamespace); });
}

// The floor for the other figures: libxml2 builds its tree and nothing reads it. `entries` does
// not affect the parsing; it only turns the time into items per second.
void rawParse(benchmark::State& state, const std::string& page, int entries)
{
    // One-time library setup, done here so that the first timed parse does not pay for it.
    xmlInitParser();
    // The parser recovers from malformed input where it can, never goes to the network, and prints
    // no errors or warnings that would add output to the timing.
    const int options = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    for (auto _ : state) {
        xmlDoc* document = xmlReadMemory(page.data(), int(page.size()), "", nullptr, options);
        benchmark::DoNotOptimize(document);
        // Freeing is part of the measured cost, and without it each iteration would leave a whole
        // tree behind.
        xmlFreeDoc(document);
    }
    // Read after the loop, when the iteration count is final; the 64-bit casts leave room for page
    // size times iterations.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * entries);
}

// What the content manager does with a page reply: the element at "/contents" goes to a fresh
// container of the browsed class under its lock, which makes the typed children. With `viaNodes`
// the element goes through the detached node tree first (the reader's query API).
template <class Container>
void modelParse(benchmark::State& state, const std::string& page, size_t entries,
    std::shared_ptr<Container> (*make)(
        std::optional<std::string>, std::optional<std::string>, std::optional<std::string>, std::optional<std::string>),
    bool viaNodes = false)
{
    setNamespace();
    for (auto _ : state) {
        // A fresh container each time means that the children counted below come from this
        // iteration's parse alone. Creating it, and destroying it at the end of the iteration, is
        // timed as well.
        auto container = make(std::nullopt, std::nullopt, "/browse", std::nullopt);
        if (viaNodes) {
            // Here the page is parsed before the lock is taken, and only the construction from the
            // finished nodes runs under it. In the other branch the parsing happens inside
            // constructEntryFromReply(), so the lock covers it too.
            auto nodes = QVXMLReader::nodesForXPathQueryOnXML("/contents", page);
            if (!nodes || nodes->empty()) {
                // Marking the run as failed is what permits leaving the loop early; no throughput
                // is set for such a run.
                state.SkipWithError("page did not parse");
                return;
            }
            std::lock_guard guard(container->entryLock());
            container->constructEntryFrom(nodes->front());
        } else {
            std::lock_guard guard(container->entryLock());
            if (!container->constructEntryFromReply("contents", page)) {
                state.SkipWithError("page did not parse");
                return;
            }
        }
        // Guards against a fast but incomplete parse: a page of 2,000 programmes that gave 1,999
        // children would fail the run instead of reporting a better time.
        if (container->childEntries().size() != entries) {
            state.SkipWithError("wrong number of children");
            return;
        }
        benchmark::DoNotOptimize(container);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(entries));
}

// The reply reader alone: parse, query and detached node tree, without the content model.
void readerOnly(benchmark::State& state, const std::string& page, int entries)
{
    setNamespace();
    for (auto _ : state) {
        // The nodes are released at the end of each iteration, so the time includes tearing the
        // tree down.
        auto nodes = QVXMLReader::nodesForXPathQueryOnXML("/contents", page);
        benchmark::DoNotOptimize(nodes);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * entries);
}

// Set against BM_GuideRawLibxml2, this shows what the query and the detached nodes add to the
// plain parse of the same bytes.
void BM_GuideReplyReader(benchmark::State& state)
{
    readerOnly(state, guide(), 2000);
}

void BM_GuideRawLibxml2(benchmark::State& state)
{
    rawParse(state, guide(), 2000);
}

void BM_GuideContentModel(benchmark::State& state)
{
    modelParse(state, guide(), 2000, &QVContentContainerTVChannel::qvContentContainerTVChannel);
}

// Differs from BM_GuideContentModel only in the last argument, so the gap between the two is the
// price of going through the node tree.
void BM_GuideContentModelViaNodeTree(benchmark::State& state)
{
    modelParse(state, guide(), 2000, &QVContentContainerTVChannel::qvContentContainerTVChannel, true);
}

void BM_CategoryRawLibxml2(benchmark::State& state)
{
    rawParse(state, category(), 1000);
}

// The factory passed here decides the container class, and the template deduces its type from it;
// the loop is the same one that the guide uses.
void BM_CategoryContentModel(benchmark::State& state)
{
    modelParse(state, category(), 1000, &QVContentContainerVODCategory::qvContentContainerVODCategory);
}

// The typed getters a guide screen reads from every programme once the page is in.
void BM_GuideTypedGetters(benchmark::State& state)
{
    setNamespace();
    auto container
        = QVContentContainerTVChannel::qvContentContainerTVChannel(std::nullopt, std::nullopt, "/b", std::nullopt);
    container->constructEntryFromReply("contents", guide());
    // The page is parsed and the list of children taken once, ahead of the loop, so neither is
    // part of the time.
    auto children = container->childEntries();
    for (auto _ : state) {
        for (const auto& child : children) {
            // The cast is unchecked. It relies on guidePage() writing nothing but TV_SCHEDULE
            // entries; another content type in that page would need a checked cast here.
            auto programme = std::static_pointer_cast<QVContentEntryInfoTVChannelShedule>(child);
            // Puts the start, the end and the duration back to empty before the getters run, so
            // that every pass begins from the same state. These three calls are inside the timing.
            programme->setSheduleStartDate(std::nullopt);
            programme->setSheduleEndDate(std::nullopt);
            programme->setSheduleDuration(0);
            benchmark::DoNotOptimize(programme->getEndDate());
            benchmark::DoNotOptimize(programme->title());
            benchmark::DoNotOptimize(programme->getGenre());
            benchmark::DoNotOptimize(programme->getRating());
            benchmark::DoNotOptimize(programme->getRestricted());
        }
    }
    // An item is one programme with all five getters, not one getter call: 2,000 items per
    // iteration.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(children.size()));
}

}  // namespace

// Benchmarks run and report in the order of registration, so the raw parse heads its group and the
// figures to compare with it follow directly.
BENCHMARK(BM_GuideRawLibxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuideReplyReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuideContentModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuideContentModelViaNodeTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryRawLibxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryContentModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuideTypedGetters)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
