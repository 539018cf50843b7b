/*
 * Fills a channel from its JSON element, leaving a text field empty when its member is missing or
 * has the wrong type.
 */
#include "scheduler/RSChannelInfo.h"

#include "scheduler/RSJson.h"

RSChannelInfo::RSChannelInfo(const nlohmann::json& element)
{
    channelCallSign = RSJson::stringMember(element, "callSign");
    channelName = RSJson::stringMember(element, "name");
    channelId = RSJson::numberTextMember(element, "channelId");
    // Accepts a number or a boolean: 1 and true allow recording, 0 and text don't.
    auto recordable = RSJson::member(element, "isDVREnabled");
    networkRecordable = recordable && recordable->is_number() ? recordable->get<double>() != 0
        : recordable && recordable->is_boolean()              ? recordable->get<bool>()
                                                              : false;
}
