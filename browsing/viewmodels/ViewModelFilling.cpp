/*
 * Turns model readings into view-model values for the constructors that share these steps:
 * parental data is copied field by field, while price and run time are interpreted from their
 * text.
 */
#include "browsing/viewmodels/ViewModelFilling.h"

#include <charconv>

#include "browsing/viewmodels/ContentParentalControlProtocol.h"
#include "client/model/QVParentalLevelReadings.h"

void fillParentalFields(ContentParentalControlProtocol& viewModel, const QVParentalLevelReadings& readings)
{
    viewModel.setRating(readings.getRating());
    viewModel.setRatingType(readings.getRatingType());
    viewModel.setRatingId(readings.getRatingId());
    viewModel.setViolenceRating(readings.getViolenceRating());
    viewModel.setSexRating(readings.getSexRating());
    viewModel.setSuggestiveDialogRating(readings.getSuggestiveDialogRating());
    viewModel.setFantasyViolenceRating(readings.getFantasyViolenceRating());
    viewModel.setLanguageRating(readings.getLanguageRating());
    viewModel.setRestricted(readings.getRestricted());
}

bool isFreePrice(const std::optional<std::string>& price)
{
    // Compares text, not numbers: "0" and "0.00" are not free.
    return price && *price == "0.0";
}

double leadingNumberOfText(const std::optional<std::string>& text)
{
    if (!text) return 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (begin != end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    // std::from_chars accepts no leading plus sign, so it is stepped over here.
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    // Fixed notation reads no exponent: " 90.5 min" gives 90.5 and "1e3" gives 1. A number out of
    // range for double ends in 0 below.
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (error != std::errc() || stop == begin) return 0;
    return value;
}
