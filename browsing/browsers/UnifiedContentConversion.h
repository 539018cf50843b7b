#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/model/QVContentContainerPageToCollectTask.h"

class BrowserViewModel;
class BrowserViewModelClass;
class QVContentEntry;

// Turning a unified entry into an entry of its real kind ("contentType"), shared by the unified
// browsers. The caller holds the browser's lock and the unified entry's locks.

// Which of the three snapshot families the real kind is looked up for.
enum class UnifiedRealKindColumn { Container, ContainerEntry, Detail };

// The content class of a "contentType" in the column, or none for a kind the column does not list.
QVContentContainerPageToCollectTask::EntryFactory unifiedRealKindClass(
    const std::optional<std::string>& contentType, UnifiedRealKindColumn column);

// The unified entry `source` as a new entry of the real kind, or none when `snapshot` no longer
// stands for it (another access info or another "contentType") or the kind is not in the column.
// The new entry takes the source's validity, title, resource id, version, parsed content and raw
// data; a poster already stored for the unified snapshot's class moves to the tags of the class
// `classOf` gives for the new entry, so it is not fetched again.
std::shared_ptr<QVContentEntry> unifiedEntryOfRealKind(const std::shared_ptr<QVContentEntry>& source,
    const BrowserViewModel& snapshot, UnifiedRealKindColumn column,
    const BrowserViewModelClass* (*classOf)(const std::shared_ptr<QVContentEntry>&));
