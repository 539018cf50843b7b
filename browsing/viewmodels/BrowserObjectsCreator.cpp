/*
 * Turns a model entry into the view model that presents it, by looking up the entry's exact class
 * in static tables. Each public method hands one table to a shared helper, which either builds the
 * view model or only names its class. The result is null for a null entry, an invalid one or a
 * class without a row. Several tables are needed because one model class can have different view
 * models, depending on whether it is shown as a container, as an entry or in detail.
 */
#include "browsing/viewmodels/BrowserObjectsCreator.h"

#include <functional>
#include <mutex>
#include <typeindex>
#include <vector>

#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/OnDemandRootContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelContainerBrowserInfo.h"
#include "browsing/viewmodels/TVChannelDetailEntryInfo.h"
#include "browsing/viewmodels/TVChannelLineupBrowserEntryInfo.h"
#include "browsing/viewmodels/TVChannelLineupContainerBrowserInfo.h"
#include "browsing/viewmodels/TrailerAssetDetailEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserContainerEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserDetailEntryInfo.h"
#include "browsing/viewmodels/UnifiedContainerBrowserInfo.h"
#include "browsing/viewmodels/UnifiedDetailEntryInfo.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "browsing/viewmodels/VODAssetDetailEntryInfo.h"
#include "browsing/viewmodels/VODBundleBrowserEntryInfo.h"
#include "browsing/viewmodels/VODBundleContainerBrowserInfo.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryContainerBrowserInfo.h"
#include "client/model/QVContentContainerOnDemandRoot.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentContainerTVChannelLineup.h"
#include "client/model/QVContentContainerUnified.h"
#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"
#include "client/model/QVContentEntryInfoTrailer.h"
#include "client/model/QVContentEntryInfoUnified.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/model/QVContentEntryTVChannel.h"

namespace {

// One row of a table: the exact model class, the view-model class and how to build it.
template <class Root> struct Row {
    // A type_index can be stored and compared by value, which a type_info object does not allow.
    std::type_index model;
    // Held as a function, so filling a table does not yet call for the class object; classOf calls
    // it for the matching row.
    const BrowserViewModelClass& (*viewModelClass)();
    // Takes the base entry, so that rows for unrelated model classes fit into one vector.
    std::function<std::shared_ptr<Root>(QVContentEntry&)> build;
};

// Argument is the type that the view model's constructor is given; container rows name
// QVContentEntryContainer, the others keep the base class. The static_cast is unchecked and relies
// on matchingRow having found exactly Model, so Model must be Argument or derive from it.
template <class Model, class ViewModel, class Root, class Argument = QVContentEntry> Row<Root> row()
{
    return { typeid(Model), &ViewModel::staticClass, [](QVContentEntry& entry) -> std::shared_ptr<Root> {
                return std::make_shared<ViewModel>(static_cast<Argument&>(entry));
            } };
}

const std::vector<Row<ContentContainerBrowserInfo>>& containerRows()
{
    using Root = ContentContainerBrowserInfo;
    using C = QVContentEntryContainer;
    // Built once, on the first call, even when threads race for it. It is never changed
    // afterwards, so the row pointers that matchingRow returns stay valid. Since classes are
    // matched exactly, the row for the plain QVContentEntryContainer does not catch its
    // subclasses, and the order of rows does not matter.
    static const std::vector<Row<Root>> rows = {
        row<QVContentContainerOnDemandRoot, OnDemandRootContainerBrowserInfo, Root, C>(),
        row<QVContentEntryContainer, ContentContainerBrowserInfo, Root, C>(),
        row<QVContentContainerVODCategory, VODCategoryContainerBrowserInfo, Root, C>(),
        row<QVContentContainerVODBundle, VODBundleContainerBrowserInfo, Root, C>(),
        row<QVContentContainerTVChannelLineup, TVChannelLineupContainerBrowserInfo, Root, C>(),
        row<QVContentContainerTVChannel, TVChannelContainerBrowserInfo, Root, C>(),
        row<QVContentContainerUnified, UnifiedContainerBrowserInfo, Root, C>(),
    };
    return rows;
}

// Has no rows for the plain QVContentEntryContainer and for QVContentContainerUnified. For those
// two the class lookup gives null, although browserContainerFromQVContentEntryContainer builds an
// object.
const std::vector<Row<ContentContainerBrowserInfo>>& containerClassRows()
{
    using Root = ContentContainerBrowserInfo;
    using C = QVContentEntryContainer;
    static const std::vector<Row<Root>> rows = {
        row<QVContentContainerVODCategory, VODCategoryContainerBrowserInfo, Root, C>(),
        row<QVContentContainerVODBundle, VODBundleContainerBrowserInfo, Root, C>(),
        row<QVContentContainerTVChannel, TVChannelContainerBrowserInfo, Root, C>(),
        row<QVContentContainerTVChannelLineup, TVChannelLineupContainerBrowserInfo, Root, C>(),
        row<QVContentContainerOnDemandRoot, OnDemandRootContainerBrowserInfo, Root, C>(),
    };
    return rows;
}

// Containers appear here as entries of a listing: QVContentContainerTVChannel becomes a
// TVChannelLineupBrowserEntryInfo, while containerRows turns the same class into a
// TVChannelContainerBrowserInfo.
const std::vector<Row<ContentContainerBrowserEntryInfo>>& entryRows()
{
    using Root = ContentContainerBrowserEntryInfo;
    static const std::vector<Row<Root>> rows = {
        row<QVContentContainerVODCategory, VODCategoryBrowserEntryInfo, Root>(),
        row<QVContentContainerVODBundle, VODBundleBrowserEntryInfo, Root>(),
        row<QVContentEntryInfoVODAsset, VODAssetBrowserEntryInfo, Root>(),
        row<QVContentContainerTVChannel, TVChannelLineupBrowserEntryInfo, Root>(),
        row<QVContentEntryInfoTVChannelShedule, EPGProgramBrowserEntryInfo, Root>(),
        row<QVContentContainerUnified, UnifiedContainerBrowserContainerEntryInfo, Root>(),
        row<QVContentEntryInfoUnified, UnifiedContainerBrowserDetailEntryInfo, Root>(),
    };
    return rows;
}

// The channel row is keyed by QVContentEntryTVChannel, so a QVContentContainerTVChannel finds no
// detail view model.
const std::vector<Row<DetailEntryInfo>>& detailRows()
{
    using Root = DetailEntryInfo;
    static const std::vector<Row<Root>> rows = {
        row<QVContentEntryInfoVODAsset, VODAssetDetailEntryInfo, Root>(),
        row<QVContentEntryInfoTrailer, TrailerAssetDetailEntryInfo, Root>(),
        row<QVContentEntryInfoTVChannelShedule, EPGProgramDetailEntryInfo, Root>(),
        row<QVContentEntryTVChannel, TVChannelDetailEntryInfo, Root>(),
        row<QVContentEntryInfoUnified, UnifiedDetailEntryInfo, Root>(),
    };
    return rows;
}

// Lacks the row for QVContentEntryInfoUnified: its class lookup gives null even though detailRows
// can build the object.
const std::vector<Row<DetailEntryInfo>>& detailClassRows()
{
    using Root = DetailEntryInfo;
    static const std::vector<Row<Root>> rows = {
        row<QVContentEntryInfoVODAsset, VODAssetDetailEntryInfo, Root>(),
        row<QVContentEntryInfoTrailer, TrailerAssetDetailEntryInfo, Root>(),
        row<QVContentEntryTVChannel, TVChannelDetailEntryInfo, Root>(),
        row<QVContentEntryInfoTVChannelShedule, EPGProgramDetailEntryInfo, Root>(),
    };
    return rows;
}

// The first row whose model class is exactly the entry's class; called under the entry's lock.
template <class Root> const Row<Root>* matchingRow(const std::vector<Row<Root>>& rows, QVContentEntry& entry)
{
    // An invalid entry matches nothing, even when its class has a row.
    if (!entry.isValid()) return nullptr;
    // Applied to a reference of a polymorphic class, typeid gives the class of the actual object.
    // A new subclass of a listed model therefore needs its own row, or it is not found.
    const std::type_index type = typeid(entry);
    for (const auto& candidate : rows) {
        if (candidate.model == type) return &candidate;
    }
    return nullptr;
}

template <class Root>
std::shared_ptr<Root> build(const std::vector<Row<Root>>& rows, const std::shared_ptr<QVContentEntry>& entry)
{
    if (!entry) return nullptr;
    // Held from the validity check to the end of the constructor, so the view model is filled
    // while the entry is still locked. View-model constructors used in the tables thus run with
    // this lock held.
    std::lock_guard guard(entry->entryLock());
    const auto* found = matchingRow(rows, *entry);
    return found ? found->build(*entry) : nullptr;
}

template <class Root>
const BrowserViewModelClass* classOf(const std::vector<Row<Root>>& rows, const std::shared_ptr<QVContentEntry>& entry)
{
    if (!entry) return nullptr;
    std::lock_guard guard(entry->entryLock());
    const auto* found = matchingRow(rows, *entry);
    // The class function returns a reference, so a found row gives a non-null pointer, and null
    // means that there was no match.
    return found ? &found->viewModelClass() : nullptr;
}

}  // namespace

std::shared_ptr<ContentContainerBrowserInfo> BrowserObjectsCreator::browserContainerFromQVContentEntryContainer(
    const std::shared_ptr<QVContentEntry>& entry)
{
    return build(containerRows(), entry);
}

std::shared_ptr<ContentContainerBrowserEntryInfo> BrowserObjectsCreator::browserEntryInfoFromQVContentEntry(
    const std::shared_ptr<QVContentEntry>& entry)
{
    return build(entryRows(), entry);
}

// Reads the same table as browserEntryInfoFromQVContentEntry, so for an unchanged entry the class
// named here belongs to the row that would build the object.
const BrowserViewModelClass* BrowserObjectsCreator::browserEntryInfoClassFromQVContentEntry(
    const std::shared_ptr<QVContentEntry>& entry)
{
    return classOf(entryRows(), entry);
}

const BrowserViewModelClass* BrowserObjectsCreator::browserContainerInfoClassFromQVContentEntry(
    const std::shared_ptr<QVContentEntry>& entry)
{
    return classOf(containerClassRows(), entry);
}

const BrowserViewModelClass* BrowserObjectsCreator::browserDetailInfoClassFromQVContentEntry(
    const std::shared_ptr<QVContentEntry>& entry)
{
    return classOf(detailClassRows(), entry);
}

// Uses the fuller of the two detail tables, so a null from the class lookup does not prove that
// this call returns null as well.
std::shared_ptr<DetailEntryInfo> BrowserObjectsCreator::detailEntryInfoFromQVContentEntry(
    const std::shared_ptr<QVContentEntry>& entry)
{
    return build(detailRows(), entry);
}
