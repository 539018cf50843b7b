#include "client/model/QVParentalLevelReadings.h"

#include "client/model/QVContentEntry.h"
#include "client/util/QVNumberFormatter.h"

std::optional<std::string> QVParentalLevelReadings::getRating() const
{
    return readingsEntry().getValueForTagWithPath("parentalLevel.rating");
}

std::optional<std::string> QVParentalLevelReadings::getRatingType() const
{
    return readingsEntry().getValueForTagWithPath("parentalLevel.ratingType");
}

int32_t QVParentalLevelReadings::getRatingId() const
{
    return QVNumberFormatter::saturatedInt32(readingsEntry().getIntegerValueForTagWithPath("parentalLevel.ratingId"));
}

bool QVParentalLevelReadings::getSuggestiveDialogRating() const
{
    return readingsEntry().getBoolValueForTagWithPath("parentalLevel.suggestiveDialog");
}

bool QVParentalLevelReadings::getLanguageRating() const
{
    return readingsEntry().getBoolValueForTagWithPath("parentalLevel.language");
}

bool QVParentalLevelReadings::getSexRating() const
{
    return readingsEntry().getBoolValueForTagWithPath("parentalLevel.sexRating");
}

bool QVParentalLevelReadings::getViolenceRating() const
{
    return readingsEntry().getBoolValueForTagWithPath("parentalLevel.violence");
}

bool QVParentalLevelReadings::getFantasyViolenceRating() const
{
    return readingsEntry().getBoolValueForTagWithPath("parentalLevel.fantasyViolence");
}

bool QVParentalLevelReadings::getRestricted() const
{
    return readingsEntry().getBoolValueForTagWithPath("parentalLevel.restricted");
}
