#pragma once

#include "browsing/viewmodels/ContentParentalControlFields.h"
#include "browsing/viewmodels/ContentPlayableFields.h"
#include "browsing/viewmodels/ContentPlayableTypeFields.h"
#include "browsing/viewmodels/ContentTVChannelFields.h"
#include "platform/AtomicField.h"

class QVTVChannelReadings;

// The fields every channel view model has (in a guide container, in the line-up, as a detail):
// playable data, stream kind, channel data, parental data and the high-definition flag. A channel
// always plays as a TV channel; objectId (the access info's content identifier) is left to the
// class.
class TVChannelViewModelFields : public ContentPlayableFields,
                                 public ContentPlayableTypeFields,
                                 public ContentTVChannelFields,
                                 public ContentParentalControlFields {
public:
    int32_t contentType() const override { return 0; }

    bool isHighDef() const { return isHighDef_.get(); }
    void setIsHighDef(bool value) { isHighDef_.set(value); }

protected:
    // Everything from the channel's getters; positions and the catch-up buffer 0, no playable
    // resource identifier, no stream path when the channel has no stream URL.
    void fillChannelFields(const QVTVChannelReadings& channel);

private:
    platform::AtomicField<bool> isHighDef_;
};
