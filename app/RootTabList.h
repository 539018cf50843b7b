#pragma once

#include <vector>

// The tabs of the root screen after a login.
enum class RootTab { LiveTV, OnDemand, Recordings, Search };

// Which tabs a login opens, in their order: Live TV (the live-TV root exists and the EPG feature is
// on), On Demand (the VOD feature is on, whether or not its root exists), Recordings (the
// remote-scheduler feature is on and the remote scheduler runs) and Search (a live-TV or on-demand
// search root exists). Plain function of what it is given; any thread.
class RootTabList {
public:
    struct Grants {
        bool liveTVRoot = false;  // root access info "0"
        bool liveTVSearchRoot = false;  // "130"
        bool onDemandSearchRoot = false;  // "129"
        bool featureEPG = false;
        bool featureVOD = false;
        bool featureRS = false;
        bool remoteSchedulerRunning = false;
    };

    static std::vector<RootTab> tabsFor(const Grants& grants);
};
