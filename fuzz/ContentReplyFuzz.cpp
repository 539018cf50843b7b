// Back-office replies from the network: the reply reader and the content model built from it must
// answer nothing or a model for any bytes, never crash, hang or blow up memory.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/model/QVContentContainerOnDemandRoot.h"
#include "client/model/QVContentContainerPurchaseResult.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentContainerTVChannelLineup.h"
#include "client/model/QVContentContainerUnified.h"
#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryInfoRoot.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"
#include "client/model/QVContentEntryInfoTrailer.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/model/QVCustomerEntryInfo.h"
#include "client/model/QVFollowTask.h"
#include "client/xml/QVXMLReader.h"
#include "client/xml/XPathResultNodeCompare.h"

namespace {

std::shared_ptr<XPathResultNode> first(std::string_view xpath, std::string_view reply)
{
    auto nodes = QVXMLReader::nodesForXPathQueryOnXML(xpath, reply);
    if (!nodes || nodes->empty()) return nullptr;
    return nodes->front();
}

void readChildren(const QVContentEntryContainer& container)
{
    for (const auto& child : container.childEntries()) {
        if (auto asset = std::dynamic_pointer_cast<QVContentEntryInfoVODAsset>(child)) {
            (void)asset->getCast();
            (void)asset->getHLSMedia();
            (void)asset->getBookmarkPosition();
            (void)asset->getRecommendedRating();
            (void)asset->getRatingId();
        } else if (auto programme = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(child)) {
            (void)programme->getEndDate();
            (void)programme->getGenre();
        } else if (auto bundle = std::dynamic_pointer_cast<QVContentContainerVODBundle>(child)) {
            (void)bundle->getDetailInfo();
            (void)bundle->isPurchased();
        }
        (void)child->getValueForTagWithPath("parentalLevel.rating");
        (void)child->isTagWithPathExist("images.poster");
    }
}

template <class C> void fillContainer(std::shared_ptr<C> container, const std::shared_ptr<XPathResultNode>& node)
{
    std::lock_guard guard(container->entryLock());
    container->constructEntryFrom(node);
    readChildren(*container);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool configured = [] {
        QVXMLReader::setBackOfficeNamespaceURI("http://backoffice.example/orb/xml");
        return true;
    }();
    (void)configured;
    std::string_view reply(reinterpret_cast<const char*>(data), size);

    // Root-element queries are answered from the parser's events; they must give exactly the tree of
    // the document path.
    for (const char* xpath : { "/content", "/contents" }) {
        if (describeNodes(QVXMLReader::nodesForXPathQueryOnXML(xpath, reply))
            != describeNodes(QVXMLReader::nodesForXPathQueryOnXMLDocument(xpath, reply)))
            __builtin_trap();
    }

    if (auto all = QVXMLReader::nodesForXPathQueryOnXML("//*", reply)) {
        for (const auto& node : *all) {
            (void)node->contentStringByUnifyingSubnodes();
            (void)node->valueForContentWithName("title");
            (void)node->valueForAttributeWithName("id");
        }
    }

    if (auto page = first("/contents", reply)) {
        fillContainer(QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, "/b", {}), page);
        fillContainer(QVContentContainerTVChannel::qvContentContainerTVChannel({}, "c", "/b", {}), page);
        fillContainer(QVContentContainerTVChannelLineup::qvContentContainerTVChannelLineup({}, {}, "/b", {}), page);
        fillContainer(QVContentContainerUnified::qvContentContainerUnified({}, {}, "/b", {}), page);
        fillContainer(QVContentContainerOnDemandRoot::qvContentContainerOnDemandRoot({}, {}, "/b", {}), page);
        auto root = QVContentEntryInfoRoot::qvContentEntryInfoRoot();
        root->constructEntryFrom(page);
        (void)root->getURIForRootWithTitle("VOD");
    }
    if (auto element = first("/content", reply)) {
        auto asset = QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset("p", "c", "/b", "/g");
        asset->constructEntryFrom(element);
        asset->constructEntryFrom(element);  // a second filling merges into lists
        (void)asset->getDirector();
        (void)asset->getHLSMedia();
        (void)asset->getIntegerValueForTagWithPath("parentalLevel.ratingId");
        (void)asset->isDefaultValueDefinedInEntryDescription("images.poster");
        auto programme = QVContentEntryInfoTVChannelShedule::qvContentEntryInfoTVChannelShedule("p", "c", "/b", "/g");
        programme->constructEntryFrom(element);
        (void)programme->getEndDate();
        (void)programme->getDuration();
        auto trailer = QVContentEntryInfoTrailer::qvContentEntryInfoTrailer("p", "c", "/b", "/g");
        trailer->constructEntryFrom(element);
        (void)trailer->isHLSContent();
        fillContainer(QVContentContainerVODBundle::qvContentContainerVODBundle("p", "c", "/b", "/g"), element);
    }
    if (auto element = first("/purchaseResult", reply))
        fillContainer(QVContentContainerPurchaseResult::qvContentContainerPurchaseResult({}, "/g"), element);
    if (auto element = first("/customerInfo", reply)) {
        auto customer = QVCustomerEntryInfo::qvCustomerEntryInfo();
        customer->constructEntryFrom(element);
        (void)QVCustomerEntryInfo::getPrimaryAccountPassFromAccountsList(customer->getAccountsList());
    }
    if (auto element = first("/followUp", reply)) {
        auto follow = QVFollowTask::qvFollowTaskWithUUID("u", "1");
        follow->followEntry()->constructEntryFrom(element);
        (void)follow->getServicePackage();
        (void)follow->getServerVersion();
        (void)follow->getPlaybackCounter();
        (void)follow->getDeviceReportTimeInterval();
        (void)follow->getMovieRatingId();
    }
    return 0;
}
