#pragma once

#include <mutex>

#include "client/model/QVContentEntryInfo.h"
#include "client/model/QVParentalLevelReadings.h"
#include "platform/Value.h"

// A programme of the guide: one schedule entry of a channel. Start, end and duration are read
// from the tree at the first call and kept (a duration of 0 is read again at every call).
class QVContentEntryInfoTVChannelShedule : public QVContentEntryInfo, public QVParentalLevelReadings {
public:
    static std::shared_ptr<QVContentEntryInfoTVChannelShedule> qvContentEntryInfoTVChannelShedule(
        std::optional<std::string> browseID, std::optional<std::string> contentID, std::optional<std::string> browseURI,
        std::optional<std::string> getURI);
    static std::shared_ptr<QVContentEntry> qvContentEntry(std::optional<std::string> browseID,
        std::optional<std::string> contentID, std::optional<std::string> browseURI, std::optional<std::string> getURI);

    // "startDateTime" in milliseconds since 1970 UTC, the milliseconds dropped. A text that is no
    // number, negative or past the year 9999 gives no start date.
    std::optional<platform::Date> getStartDate();
    // The start plus the duration; nothing without a start date.
    std::optional<platform::Date> getEndDate();
    // Seconds, from "duration"; 0 when absent.
    double getDuration();
    std::optional<std::string> getDetailInfo() const;
    std::optional<std::string> getCast() const;
    std::optional<std::string> getDirector() const;
    std::optional<std::string> getGenre() const;
    std::optional<std::string> getSeriesId() const;
    std::optional<std::string> getChannelId() const;

    std::optional<platform::Date> sheduleStartDate() const;
    void setSheduleStartDate(std::optional<platform::Date> date);
    std::optional<platform::Date> sheduleEndDate() const;
    void setSheduleEndDate(std::optional<platform::Date> date);
    double sheduleDuration() const;
    void setSheduleDuration(double duration);

protected:
    const QVContentEntry& readingsEntry() const override { return *this; }

private:
    // Guards the three caches. A leaf lock: the tree is read before or after it is held, never
    // while, so concurrent first calls each compute the same value.
    mutable std::mutex scheduleLock_;
    std::optional<platform::Date> sheduleStartDate_;
    std::optional<platform::Date> sheduleEndDate_;
    double sheduleDuration_ = 0;
};
