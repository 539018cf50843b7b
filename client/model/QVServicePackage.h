#pragma once

#include <optional>
#include <vector>

#include "client/model/QVServicePackageInfo.h"
#include "platform/Value.h"

// The features a subscriber's service packages grant this client, as seven flags. A plain value,
// built on demand from the follow reply.
class QVServicePackage {
public:
    // The default package, granted when the reply has no service packages: EPG, VOD catalogue,
    // multiscreen and remote scheduling.
    QVServicePackage();

    // Without a dictionary (a null value): the default package. With one: all flags false, then
    // each feature of "features.feature" (one or a list) whose "name" is exactly one of "EPG",
    // "VOD Catalog", "Video playback", "Multiscreen Experience", "Remote Scheduling Mobile",
    // "Soft Remote Control", "Recommendations" sets its flag; the package's name is its "name" text.
    void initWithDict(const platform::Value& dictionary);
    // All flags false, no package info, no active packages.
    void disableAllServices();
    // Grants every flag the other package grants (flags are never cleared by merging) and records it
    // among the active packages.
    void addServicePackage(const QVServicePackage& package);

    bool epgAllowed() const { return epgAllowed_; }
    void setEpgAllowed(bool allowed) { epgAllowed_ = allowed; }
    bool vodAllowed() const { return vodAllowed_; }
    void setVodAllowed(bool allowed) { vodAllowed_ = allowed; }
    bool playbackAllowed() const { return playbackAllowed_; }
    void setPlaybackAllowed(bool allowed) { playbackAllowed_ = allowed; }
    bool mseAllowed() const { return mseAllowed_; }
    void setMseAllowed(bool allowed) { mseAllowed_ = allowed; }
    bool rsAllowed() const { return rsAllowed_; }
    void setRsAllowed(bool allowed) { rsAllowed_ = allowed; }
    bool remoteAllowed() const { return remoteAllowed_; }
    void setRemoteAllowed(bool allowed) { remoteAllowed_ = allowed; }
    bool recommendAllowed() const { return recommendAllowed_; }
    void setRecommendAllowed(bool allowed) { recommendAllowed_ = allowed; }
    const std::optional<QVServicePackageInfo>& packageInfo() const { return packageInfo_; }
    void setPackageInfo(std::optional<QVServicePackageInfo> info) { packageInfo_ = std::move(info); }
    const std::vector<QVServicePackageInfo>& activePackages() const { return activePackages_; }
    void setActivePackages(std::vector<QVServicePackageInfo> packages) { activePackages_ = std::move(packages); }

private:
    bool epgAllowed_ = false;
    bool vodAllowed_ = false;
    bool playbackAllowed_ = false;
    bool mseAllowed_ = false;
    bool rsAllowed_ = false;
    bool remoteAllowed_ = false;
    bool recommendAllowed_ = false;
    std::optional<QVServicePackageInfo> packageInfo_;
    std::vector<QVServicePackageInfo> activePackages_;
};
