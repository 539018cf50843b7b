#pragma once

#include <optional>
#include <string>

class ContentParentalControlProtocol;
class QVParentalLevelReadings;

// Steps the view-model builders share. Each runs under the entry's lock, which the caller holds.

// Rating, rating type, rating id, the five content flags and the restricted flag.
void fillParentalFields(ContentParentalControlProtocol& viewModel, const QVParentalLevelReadings& readings);

// Free exactly when the price text is "0.0"; an absent price is not free.
bool isFreePrice(const std::optional<std::string>& price);

// The run time of an asset: the leading decimal number of the text (blanks before it allowed),
// 0 when the text is absent or does not begin with a number.
double leadingNumberOfText(const std::optional<std::string>& text);
