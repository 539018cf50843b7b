#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserViewModelClass.h"
#include "browsing/viewmodels/ClonedField.h"
#include "browsing/viewmodels/ContentAccessInfoProtocol.h"
#include "browsing/viewmodels/ContentRestrictionManipulatorProtocol.h"
#include "browsing/viewmodels/ContentTitleProtocol.h"
#include "browsing/viewmodels/RepresentedQVContentEntry.h"
#include "platform/AtomicField.h"

class QVContentEntry;

// What every view model is: a copyable snapshot of one model entry with a title and the access
// info of the content it stands for. The container view models, the container entry view models
// and the detail view models derive from it through their own roots.
//
// Snapshots are built on the thread that asks a browser for one and read on any thread; each
// field's getter and setter are individually atomic, and there is no lock over the whole snapshot
// (a reader that needs a stable set of fields works on its own copy). Copies are deep: the access
// infos and attached snapshots are copied too; images are shared, since they never change.
// Snapshots are told apart by identity; the content they stand for is compared through
// AccessInfo::isEqualToAccessInfo().
class BrowserViewModel : public ContentTitleProtocol,
                         public ContentAccessInfoProtocol,
                         public RepresentedQVContentEntry,
                         public ContentRestrictionManipulatorProtocol {
public:
    BrowserViewModel& operator=(const BrowserViewModel&) = delete;

    std::optional<std::string> title() const override { return title_.get(); }
    void setTitle(std::optional<std::string> value) override { title_.set(std::move(value)); }
    std::shared_ptr<AccessInfo> accessInfo() const override { return accessInfo_.get(); }
    void setAccessInfo(std::shared_ptr<AccessInfo> value) override { accessInfo_.set(std::move(value)); }

    int32_t representedQVContentEntry() const final { return viewModelClass().representedQVContentEntry(); }
    // The class-level answers of the snapshot's own class.
    virtual const BrowserViewModelClass& viewModelClass() const = 0;

    // A new, independent snapshot of the same class.
    virtual std::shared_ptr<BrowserViewModel> clone() const = 0;

    // Passes the title, when there is one, through the manipulator's short form. Subclasses add
    // their poster and texts.
    void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) override;

protected:
    BrowserViewModel() = default;
    BrowserViewModel(const BrowserViewModel&) = default;

    // Title and access info from the entry, under its lock; the access info carries the entry's
    // resource identifier only when asked to.
    void fillFromEntry(QVContentEntry& entry, bool withResourceID);

private:
    platform::AtomicField<std::optional<std::string>> title_;
    ClonedField<AccessInfo> accessInfo_;
};
