/*
 * Builds the list snapshot of a guide programme from a model entry, copies it and masks it. The
 * base classes are filled first; the constructor body then copies the poster and, when the entry
 * really is a programme, its own values. Masking later rewrites the snapshot's texts and poster in
 * place.
 */
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "browsing/viewmodels/ViewModelFilling.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"

EPGProgramBrowserEntryInfo::EPGProgramBrowserEntryInfo()
    : ContentPosterFields(staticClass())
{
}

EPGProgramBrowserEntryInfo::EPGProgramBrowserEntryInfo(QVContentEntry& entry)
    : ContentContainerBrowserEntryInfo(entry)
    , ContentPosterFields(staticClass())
{
    // Held to the end of the body, so the poster and the programme values are read under a single
    // hold of the entry's lock.
    std::lock_guard guard(entry.entryLock());
    fillPosterFromRawData(entry);
    auto* programme = dynamic_cast<QVContentEntryInfoTVChannelShedule*>(&entry);
    // Any other kind of entry still gives a view model, with base fields and poster filled and the
    // programme fields left unset.
    if (!programme) return;
    setDetailInfo(programme->getDetailInfo());
    setStartDate(programme->getStartDate());
    setEndDate(programme->getEndDate());
    setDuration(programme->getDuration());
    fillParentalFields(*this, *programme);
    setChannelId(programme->getChannelId());
}

const BrowserViewModelClass& EPGProgramBrowserEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("EPGProgramBrowserEntryInfo", 22, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> EPGProgramBrowserEntryInfo::clone() const
{
    return std::make_shared<EPGProgramBrowserEntryInfo>(*this);
}

void EPGProgramBrowserEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    ContentContainerBrowserEntryInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
    // An absent description is skipped, because a manipulator may turn even an absent text into
    // its replacement.
    if (auto text = detailInfo()) setDetailInfo(manipulator.shortStringManipulation(text));
}
