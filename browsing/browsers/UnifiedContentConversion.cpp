#include "browsing/browsers/UnifiedContentConversion.h"

#include <map>

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/BrowserViewModelClass.h"
#include "browsing/viewmodels/ContentPosterProtocol.h"
#include "browsing/viewmodels/ContentUnifiedContentProtocol.h"
#include "client/model/QVContentContainerOnDemandRoot.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentContainerTVChannelLineup.h"
#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntry.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"
#include "client/model/QVContentEntryInfoTrailer.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/model/QVContentEntryTVChannel.h"

using EntryFactory = QVContentContainerPageToCollectTask::EntryFactory;

EntryFactory unifiedRealKindClass(const std::optional<std::string>& contentType, UnifiedRealKindColumn column)
{
    static const std::map<std::string, EntryFactory> containers {
        { "LIVE_TV", &QVContentContainerTVChannelLineup::qvContentEntry },
        { "VOD", &QVContentContainerOnDemandRoot::qvContentEntry },
        { "CATEGORY", &QVContentContainerVODCategory::qvContentEntry },
        { "BUNDLE", &QVContentContainerVODBundle::qvContentEntry },
        { "TV_CHANNEL", &QVContentContainerTVChannel::qvContentEntry },
    };
    static const std::map<std::string, EntryFactory> children {
        { "CATEGORY", &QVContentContainerVODCategory::qvContentEntry },
        { "BUNDLE", &QVContentContainerVODBundle::qvContentEntry },
        { "TV_CHANNEL", &QVContentEntryTVChannel::qvContentEntry },
        { "ASSET", &QVContentEntryInfoVODAsset::qvContentEntry },
        { "TV_SCHEDULE", &QVContentEntryInfoTVChannelShedule::qvContentEntry },
    };
    static const std::map<std::string, EntryFactory> details {
        { "TV_CHANNEL", &QVContentEntryTVChannel::qvContentEntry },
        { "ASSET", &QVContentEntryInfoVODAsset::qvContentEntry },
        { "TV_SCHEDULE", &QVContentEntryInfoTVChannelShedule::qvContentEntry },
        { "TRAILER", &QVContentEntryInfoTrailer::qvContentEntry },
    };
    if (!contentType) return nullptr;
    const auto& table = column == UnifiedRealKindColumn::Container ? containers
        : column == UnifiedRealKindColumn::ContainerEntry          ? children
                                                                   : details;
    const auto found = table.find(*contentType);
    return found == table.end() ? nullptr : found->second;
}

std::shared_ptr<QVContentEntry> unifiedEntryOfRealKind(const std::shared_ptr<QVContentEntry>& source,
    const BrowserViewModel& snapshot, UnifiedRealKindColumn column,
    const BrowserViewModelClass* (*classOf)(const std::shared_ptr<QVContentEntry>&))
{
    if (!source) return nullptr;
    auto sourceInfo = AccessInfo::accessInfoWithContentID(
        source->contentID(), source->browseID(), source->getURI(), source->browseURI(), source->resourceID());
    auto snapshotInfo = snapshot.accessInfo();
    if (!snapshotInfo || !snapshotInfo->isEqualToAccessInfo(sourceInfo)) return nullptr;
    const auto* unified = dynamic_cast<const ContentUnifiedContentProtocol*>(&snapshot);
    const auto type = unified ? unified->unifiedContentType() : std::nullopt;
    const auto sourceType = source->getValueForTagWithPath("contentType");
    if (!type || !sourceType || *type != *sourceType) return nullptr;
    const EntryFactory factory = unifiedRealKindClass(type, column);
    if (!factory) return nullptr;

    auto made = factory(
        snapshotInfo->browseID(), snapshotInfo->contentID(), snapshotInfo->browseURI(), snapshotInfo->getURI());
    if (!made) return nullptr;
    made->setIsValid(source->isValid());
    auto from = source->entryDescription();
    auto to = made->entryDescription();
    to->setTitle(from->title());
    to->setResourceID(from->resourceID());
    to->setVersion(from->version());
    const platform::Value content = from->content();  // a copy: the dictionary lives in it
    if (const auto* dictionary = content.dictionary()) to->setContent(*dictionary);
    to->setRawDataForContent(from->rawDataForContent());

    const auto* poster = dynamic_cast<const ContentPosterProtocol*>(&snapshot);
    const BrowserViewModelClass* madeClass = classOf ? classOf(made) : nullptr;
    if (poster && madeClass) {
        if (auto data = source->getRawDataForTag(poster->postProcessedPosterDataTagName()); data && data->isData()) {
            if (auto tag = madeClass->postProcessedPosterDataTagName()) made->setRawData(*data, *tag);
        }
        if (auto scale = source->getRawDataForTag(poster->postProcessedPosterScaleTagName());
            scale && scale->isNumber()) {
            if (auto tag = madeClass->postProcessedPosterScaleTagName()) made->setRawData(*scale, *tag);
        }
    }
    return made;
}
