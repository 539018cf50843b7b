#include "client/model/QVServicePackage.h"

namespace {

std::optional<std::string> textOf(const platform::Value& value)
{
    if (const auto* text = value.string()) return *text;
    return std::nullopt;
}

}  // namespace

QVServicePackage::QVServicePackage()
{
    initWithDict(platform::Value());
}

void QVServicePackage::initWithDict(const platform::Value& dictionary)
{
    activePackages_.clear();
    if (dictionary.isNull()) {
        epgAllowed_ = vodAllowed_ = mseAllowed_ = rsAllowed_ = true;
        remoteAllowed_ = recommendAllowed_ = playbackAllowed_ = false;
        packageInfo_ = QVServicePackageInfo(std::string(), std::string());
        return;
    }
    epgAllowed_ = vodAllowed_ = playbackAllowed_ = mseAllowed_ = rsAllowed_ = remoteAllowed_ = recommendAllowed_
        = false;
    packageInfo_ = QVServicePackageInfo(textOf(dictionary["name"]), std::string());
    const platform::Value& features = dictionary["features"]["feature"];
    auto grant = [this](const platform::Value& feature) {
        auto name = textOf(feature["name"]);
        if (!name) return;
        if (*name == "EPG")
            epgAllowed_ = true;
        else if (*name == "VOD Catalog")
            vodAllowed_ = true;
        else if (*name == "Video playback")
            playbackAllowed_ = true;
        else if (*name == "Multiscreen Experience")
            mseAllowed_ = true;
        else if (*name == "Remote Scheduling Mobile")
            rsAllowed_ = true;
        else if (*name == "Soft Remote Control")
            remoteAllowed_ = true;
        else if (*name == "Recommendations")
            recommendAllowed_ = true;
    };
    if (const auto* list = features.array()) {
        for (const auto& feature : *list)
            grant(feature);
    } else {
        grant(features);
    }
}

void QVServicePackage::disableAllServices()
{
    epgAllowed_ = vodAllowed_ = playbackAllowed_ = mseAllowed_ = rsAllowed_ = remoteAllowed_ = recommendAllowed_
        = false;
    packageInfo_.reset();
    activePackages_.clear();
}

void QVServicePackage::addServicePackage(const QVServicePackage& package)
{
    epgAllowed_ = epgAllowed_ || package.epgAllowed_;
    vodAllowed_ = vodAllowed_ || package.vodAllowed_;
    playbackAllowed_ = playbackAllowed_ || package.playbackAllowed_;
    mseAllowed_ = mseAllowed_ || package.mseAllowed_;
    rsAllowed_ = rsAllowed_ || package.rsAllowed_;
    remoteAllowed_ = remoteAllowed_ || package.remoteAllowed_;
    recommendAllowed_ = recommendAllowed_ || package.recommendAllowed_;
    QVServicePackageInfo info;
    if (package.packageInfo_) info = *package.packageInfo_;
    activePackages_.push_back(std::move(info));
}
