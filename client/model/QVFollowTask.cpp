#include "client/model/QVFollowTask.h"

#include "client/model/QVContentEntry.h"
#include "client/util/QVNumberFormatter.h"

std::shared_ptr<QVFollowTask> QVFollowTask::qvFollowTaskWithUUID(std::string uuid, std::string appVersion)
{
    auto task = std::make_shared<QVFollowTask>();
    auto entry = std::make_shared<QVContentEntry>();
    entry->setXmlRootTagName("followUp");
    task->followEntry_ = std::move(entry);
    task->uuid_ = std::move(uuid);
    task->version_ = std::move(appVersion);
    return task;
}

std::shared_ptr<QVContentEntry> QVFollowTask::followEntry() const
{
    std::lock_guard guard(lock_);
    return followEntry_;
}

void QVFollowTask::setFollowEntry(std::shared_ptr<QVContentEntry> entry)
{
    std::lock_guard guard(lock_);
    followEntry_ = std::move(entry);
}

std::string QVFollowTask::uuid() const
{
    std::lock_guard guard(lock_);
    return uuid_;
}

void QVFollowTask::setUuid(std::string uuid)
{
    std::lock_guard guard(lock_);
    uuid_ = std::move(uuid);
}

std::string QVFollowTask::version() const
{
    std::lock_guard guard(lock_);
    return version_;
}

void QVFollowTask::setVersion(std::string version)
{
    std::lock_guard guard(lock_);
    version_ = std::move(version);
}

std::optional<std::string> QVFollowTask::text(std::string_view path) const
{
    auto entry = followEntry();
    return entry ? entry->getValueForTagWithPath(path) : std::nullopt;
}

bool QVFollowTask::flag(std::string_view path) const
{
    auto value = text(path);
    return value && *value == "true";
}

std::optional<std::string> QVFollowTask::getCustomerID() const
{
    return text("userData.customerId");
}

std::optional<std::string> QVFollowTask::getDeviceID() const
{
    return text("device.deviceId");
}

std::optional<std::string> QVFollowTask::getCurrencyCharacter() const
{
    return text("localization.currencyCharCode");
}

bool QVFollowTask::getHasVOD() const
{
    return flag("userData.hasVOD");
}

std::optional<std::string> QVFollowTask::getMovieRating() const
{
    return text("userData.parentalData.movieRating");
}

std::optional<std::string> QVFollowTask::getProgramRating() const
{
    return text("userData.parentalData.tvRating");
}

std::optional<std::string> QVFollowTask::getChannelTvRating() const
{
    return text("userData.parentalData.tvRating");
}

int32_t QVFollowTask::getMovieRatingId() const
{
    return QVNumberFormatter::saturatedInt32(
        QVNumberFormatter::integerWithString(text("userData.parentalData.movieRatingId")));
}

int32_t QVFollowTask::getTVRatingId() const
{
    return QVNumberFormatter::saturatedInt32(
        QVNumberFormatter::integerWithString(text("userData.parentalData.tvRatingId")));
}

bool QVFollowTask::getSuggestiveDialogRating() const
{
    return flag("userData.parentalData.suggestiveDialog");
}

bool QVFollowTask::getLanguageRating() const
{
    return flag("userData.parentalData.language");
}

bool QVFollowTask::getSexRating() const
{
    return flag("userData.parentalData.sexRating");
}

bool QVFollowTask::getViolenceRating() const
{
    return flag("userData.parentalData.violence");
}

bool QVFollowTask::getFantasyViolenceRating() const
{
    return flag("userData.parentalData.fantasyViolence");
}

bool QVFollowTask::getBlockUnrated() const
{
    return flag("userData.parentalData.blockUnrated");
}

bool QVFollowTask::getParentalControlDefault() const
{
    return flag("userData.parentalControlDefault");
}

std::optional<std::string> QVFollowTask::getThemeURI() const
{
    return text("theme.themeURI");
}

std::optional<std::string> QVFollowTask::getThemeVersion() const
{
    return text("theme.themeVersion");
}

std::optional<std::string> QVFollowTask::getLocalizationId() const
{
    return text("userData.localizationId");
}

std::optional<std::string> QVFollowTask::getRSUserName() const
{
    return text("mobileRs.userName");
}

std::optional<std::string> QVFollowTask::getRSService() const
{
    return text("mobileRs.endPoint");
}

QVServicePackage QVFollowTask::getServicePackage() const
{
    QVServicePackage result;
    auto entry = followEntry();
    if (!entry) return result;
    std::lock_guard entryGuard(entry->entryLock());
    auto description = entry->entryDescription();
    std::lock_guard descriptionGuard(description->entryLock());
    const platform::Value packages = description->contentValueForKey("servicePackages");
    if (packages.isNull()) return result;
    result.disableAllServices();
    const auto* active = packages["activePackage"].string();
    if (!active) return result;
    auto consider = [&](const platform::Value& dictionary) {
        if (!dictionary.isDictionary()) return;
        QVServicePackage package;
        package.initWithDict(dictionary);
        if (package.packageInfo() && package.packageInfo()->packageName() == *active) result.addServicePackage(package);
    };
    const platform::Value& listed = packages["packages"]["package"];
    if (const auto* list = listed.array()) {
        for (const auto& package : *list)
            consider(package);
    } else {
        consider(listed);
    }
    return result;
}

std::string QVFollowTask::getServerVersion() const
{
    return text("serverversion").value_or("0.0.0");
}

std::optional<int64_t> QVFollowTask::getPlaybackCounter() const
{
    auto value = text("deviceRecordData.counter");
    if (!value) return std::nullopt;
    return QVNumberFormatter::leadingIntegerOfString(*value);
}

std::optional<int64_t> QVFollowTask::getPlaybackTime() const
{
    auto value = text("deviceRecordData.playTime");
    if (!value) return std::nullopt;
    return QVNumberFormatter::leadingIntegerOfString(*value);
}

double QVFollowTask::getDeviceReportTimeInterval() const
{
    auto value = text("deviceRecordData.timeInterval");
    return value ? QVNumberFormatter::leadingDoubleOfString(*value) : 0;
}

std::optional<std::string> QVFollowTask::getVODRecommendationsBrowseURI() const
{
    return text("recommendations.vodRecommendationsPath");
}

double QVFollowTask::getRecommendationsTimeThreshold() const
{
    auto value = text("recommendations.timeThreshold");
    return value ? QVNumberFormatter::leadingDoubleOfString(*value) : 0;
}

bool QVFollowTask::getMSCSEnabledFlag() const
{
    return flag("multiscreenData.multiscreenFlag");
}
