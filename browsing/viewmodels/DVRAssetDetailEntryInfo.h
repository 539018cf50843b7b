#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browsing/viewmodels/ContentParentalControlFields.h"
#include "browsing/viewmodels/ContentPlayableFields.h"
#include "browsing/viewmodels/ContentPlayableTypeFields.h"
#include "browsing/viewmodels/DetailEntryInfo.h"
#include "browsing/viewmodels/DetailEntryInfoCastAndDirectedByFields.h"

// The detail view model of one network recording of the remote scheduler, playable as recorded
// content. Its access info names the recording by its id (content identifier) and by
// "<recorder id>/<recording id>" (get URI); it has no browse identifier or URI (both empty) and no
// resource identifier. Only a recorded asset has a playback path (an HTTP live-streaming
// playlist) and a playable resource identifier (its id); a record task has neither. It is never
// encrypted, and never restricted by its own flags: parental control decides from its rating
// alone. No poster.
class DVRAssetDetailEntryInfo : public DetailEntryInfo,
                                public ContentPlayableFields,
                                public ContentPlayableTypeFields,
                                public ContentParentalControlFields,
                                public DetailEntryInfoCastAndDirectedByFields {
public:
    // What the entry is built from: the fields of a recording of the remote scheduler.
    struct Recording {
        std::string taskId;
        std::optional<std::string> deviceId;
        std::string title;
        bool isFromAssetsList = false;  // a recorded asset, not a record task
        std::optional<std::string> pathToPlayback;
        std::optional<std::string> parentalRating;
        std::optional<std::string> cast;
        std::optional<std::string> directedBy;
    };

    DVRAssetDetailEntryInfo() = default;
    explicit DVRAssetDetailEntryInfo(const Recording& recording);

    static const BrowserViewModelClass& staticClass();
    const BrowserViewModelClass& viewModelClass() const override { return staticClass(); }
    std::shared_ptr<BrowserViewModel> clone() const override;
    std::shared_ptr<DVRAssetDetailEntryInfo> copy() const
    {
        return std::static_pointer_cast<DVRAssetDetailEntryInfo>(clone());
    }

    // Recorded content.
    int32_t contentType() const override;
    // The access info's content identifier.
    std::optional<std::string> objectId() const override;
};
