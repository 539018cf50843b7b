/*
 * Builds the detail snapshot of a guide programme, copies it and masks it. Construction runs the
 * base first, then fills poster and programme values under the entry's lock; an entry of another
 * kind stops after the poster. Masking works on the snapshot's own fields, so it has to run after
 * they are filled: a text set later stays unmasked until the next call.
 */
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "browsing/viewmodels/ViewModelFilling.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"

EPGProgramDetailEntryInfo::EPGProgramDetailEntryInfo()
    : ContentPosterFields(staticClass())
{
}

EPGProgramDetailEntryInfo::EPGProgramDetailEntryInfo(QVContentEntry& entry)
    : DetailEntryInfo(entry)
    , ContentPosterFields(staticClass())
{
    std::lock_guard guard(entry.entryLock());
    fillPosterFromRawData(entry);
    auto* programme = dynamic_cast<QVContentEntryInfoTVChannelShedule*>(&entry);
    // Leaving here is no failure: the base fields and the poster stay filled, and only the
    // programme values are missing.
    if (!programme) return;
    setStartDate(programme->getStartDate());
    setEndDate(programme->getEndDate());
    setDuration(programme->getDuration());
    setDirectedBy(programme->getDirector());
    setCast(programme->getCast());
    setDetailInfo(programme->getDetailInfo());
    setGenre(programme->getGenre());
    fillParentalFields(*this, *programme);
    setSeriesId(programme->getSeriesId());
    setChannelId(programme->getChannelId());
}

const BrowserViewModelClass& EPGProgramDetailEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("EPGProgramDetailEntryInfo", 255, true);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> EPGProgramDetailEntryInfo::clone() const
{
    // Copies as the concrete class, so a caller holding only a base pointer keeps the genre,
    // series, cast and time fields.
    return std::make_shared<EPGProgramDetailEntryInfo>(*this);
}

void EPGProgramDetailEntryInfo::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    DetailEntryInfo::applyRestrictionManipulator(manipulator);
    manipulator.applyPosterManipulation(*this);
    // Each of the four texts is rewritten only when present; with a replacing manipulator, a
    // programme without a director therefore doesn't gain a director line that holds the
    // replacement text.
    if (auto text = detailInfo()) setDetailInfo(manipulator.shortStringManipulation(text));
    if (auto text = genre()) setGenre(manipulator.shortStringManipulation(text));
    if (auto text = directedBy()) setDirectedBy(manipulator.shortStringManipulation(text));
    if (auto text = cast()) setCast(manipulator.shortStringManipulation(text));
}
