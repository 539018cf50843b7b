/*
 * Copies a channel's readings into the view model through one shared interface, so containers and
 * single entries are filled alike. It takes no lock itself; the channel view models call it while
 * holding the entry's lock.
 */
#include "browsing/viewmodels/TVChannelViewModelFields.h"

#include "browsing/viewmodels/ViewModelFilling.h"
#include "client/model/QVTVChannelReadings.h"

void TVChannelViewModelFields::fillChannelFields(const QVTVChannelReadings& channel)
{
    setChannelNumber(channel.getChannelNumber());
    setIsHighDef(channel.getHighDef());
    setCallSign(channel.getCallSign());
    setIsHLSContent(channel.isHLSContent());
    setPathToPlayableResource(channel.getHLSMedia());
    setPlaybackPosition(0.0);
    setStartupPlaybackPosition(0.0);
    setPlayableResourceID(std::nullopt);
    fillParentalFields(*this, channel);
    setNetworkRecordable(channel.getIsNetworkRecordable());
    setChannelType(channel.getChannelType());
    setChannelId(channel.getChannelId());
    setCatchupStreamBuffer(0.0);
}
