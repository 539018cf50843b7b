#pragma once

#include <memory>

class BrowserViewModelClass;
class ContentContainerBrowserEntryInfo;
class ContentContainerBrowserInfo;
class DetailEntryInfo;
class QVContentEntry;

// Chooses, from the exact model class of an entry, the view-model class that represents it, and
// builds that view model. A subclass of a listed model class matches no row. Every operation holds
// the entry's lock while it reads the entry's class and validity and while the view model copies
// the entry's data; an absent or invalid entry gives nothing.
class BrowserObjectsCreator {
public:
    BrowserObjectsCreator() = delete;

    // The container view model of a container (the generic and the unified container included).
    static std::shared_ptr<ContentContainerBrowserInfo> browserContainerFromQVContentEntryContainer(
        const std::shared_ptr<QVContentEntry>& entry);
    // The view model of a child entry of a container.
    static std::shared_ptr<ContentContainerBrowserEntryInfo> browserEntryInfoFromQVContentEntry(
        const std::shared_ptr<QVContentEntry>& entry);
    // The class the previous operation would build.
    static const BrowserViewModelClass* browserEntryInfoClassFromQVContentEntry(
        const std::shared_ptr<QVContentEntry>& entry);
    // A shorter table than the building operation: nothing for the generic and the unified
    // container.
    static const BrowserViewModelClass* browserContainerInfoClassFromQVContentEntry(
        const std::shared_ptr<QVContentEntry>& entry);
    // A shorter table than the building operation: nothing for the unified entry info.
    static const BrowserViewModelClass* browserDetailInfoClassFromQVContentEntry(
        const std::shared_ptr<QVContentEntry>& entry);
    // The detail view model of a single entry.
    static std::shared_ptr<DetailEntryInfo> detailEntryInfoFromQVContentEntry(
        const std::shared_ptr<QVContentEntry>& entry);
};
