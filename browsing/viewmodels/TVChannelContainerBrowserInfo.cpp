/*
 * Takes a snapshot of a channel container: the base constructor reads the container first, then
 * the body fills the poster, the channel data and the programme window under the container's entry
 * lock. applyRestrictionManipulator() later changes the stored values in place, so a caller that
 * still needs the unrestricted values has to clone() beforehand.
 */
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"

TVChannelContainerBrowserInfo::TVChannelContainerBrowserInfo()
    : ContentPosterFields(staticClass())
{
}

TVChannelContainerBrowserInfo::TVChannelContainerBrowserInfo(QVContentEntryContainer& container)
    : ContentContainerBrowserInfo(container)
    , ContentPosterFields(staticClass())
{
    std::lock_guard guard(container.entryLock());
    fillPosterFromRawData(container);
    // A container of another class gets no channel data, but its children are still scanned below.
    if (auto* channel = dynamic_cast<QVContentContainerTVChannel*>(&container)) fillChannelFields(*channel);

    const auto children = container.childEntries();
    // The list order decides, not the dates: with children [other, P1, P2, other] the start comes
    // from P1 and the end from P2. A single programme gives both.
    for (const auto& child : children) {
        if (auto programme = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(child)) {
            setStartDate(programme->getStartDate());
            break;
        }
    }
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto programme = std::dynamic_pointer_cast<QVContentEntryInfoTVChannelShedule>(*child)) {
            setEndDate(programme->getEndDate());
            break;
        }
    }
}

const BrowserViewModelClass& TVChannelContainerBrowserInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("TVChannelContainerBrowserInfo", 21, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> TVChannelContainerBrowserInfo::clone() const
{
    return std::make_shared<TVChannelContainerBrowserInfo>(*this);
}

void TVChannelContainerBrowserInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    ContentContainerBrowserInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
}

std::optional<std::string> TVChannelContainerBrowserInfo::objectId() const
{
    auto info = accessInfo();
    return info ? info->contentID() : std::nullopt;
}
