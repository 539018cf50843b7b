/*
 * Fills the fields common to the view models from a model entry, and passes the title through a
 * restriction manipulator.
 */
#include "browsing/viewmodels/BrowserViewModel.h"

#include <mutex>

#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/model/QVContentEntry.h"

void BrowserViewModel::applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator)
{
    if (auto text = title()) setTitle(manipulator.shortStringManipulation(text));
}

void BrowserViewModel::fillFromEntry(QVContentEntry& entry, bool withResourceID)
{
    // Held across all the reads, so title and identifiers belong to one state of the entry.
    std::lock_guard guard(entry.entryLock());
    setTitle(entry.title());
    setAccessInfo(AccessInfo::accessInfoWithContentID(entry.contentID(), entry.browseID(), entry.getURI(),
        entry.browseURI(), withResourceID ? entry.resourceID() : std::nullopt));
}
