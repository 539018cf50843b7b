#pragma once

#include <memory>

class DVRAssetDetailEntryInfo;
class RSRecordTask;

// The playable detail entry of a recording of the remote scheduler: its title, id, recorder,
// playback path (recorded assets only), rating, cast and director, copied.
std::shared_ptr<DVRAssetDetailEntryInfo> dvrAssetDetailEntryInfoWithRSRecordTask(const RSRecordTask& recording);
