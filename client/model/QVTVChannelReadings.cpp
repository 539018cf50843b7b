#include "client/model/QVTVChannelReadings.h"

#include "client/model/QVContentEntry.h"

std::optional<std::string> QVTVChannelReadings::getCallSign() const
{
    return readingsEntry().getValueForTagWithPath("callSign");
}

std::optional<std::string> QVTVChannelReadings::getChannelNumber() const
{
    return readingsEntry().getValueForTagWithPath("number");
}

bool QVTVChannelReadings::getHighDef() const
{
    return readingsEntry().getBoolValueForTagWithPath("hd");
}

std::optional<std::string> QVTVChannelReadings::getHLSMedia() const
{
    return readingsEntry().getValueForTagWithPath("hlsUrl");
}

bool QVTVChannelReadings::isHLSContent() const
{
    return readingsEntry().isValueDefinedInEntryDescription("hlsUrl");
}

bool QVTVChannelReadings::getIsNetworkRecordable() const
{
    return readingsEntry().getBoolValueForTagWithPath("channelRules.networkRecordable");
}

std::optional<std::string> QVTVChannelReadings::getChannelId() const
{
    if (auto id = readingsEntry().getValueForTagWithPath("channelRules.channelId")) return id;
    return readingsEntry().contentID();
}

std::optional<std::string> QVTVChannelReadings::getChannelType() const
{
    return readingsEntry().getValueForTagWithPath("channelType");
}
