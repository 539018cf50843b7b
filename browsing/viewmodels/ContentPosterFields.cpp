#include "browsing/viewmodels/ContentPosterFields.h"

#include "client/model/QVContentEntry.h"
#include "client/util/QVUtils.h"

std::string ContentPosterFields::postProcessedPosterDataTagName() const
{
    return posterClass_->postProcessedPosterDataTagName().value_or(std::string());
}

std::string ContentPosterFields::postProcessedPosterScaleTagName() const
{
    return posterClass_->postProcessedPosterScaleTagName().value_or(std::string());
}

std::optional<std::string> ContentPosterFields::rawPosterTagNameForPostProcessedPosterTagName(
    const std::string& tag) const
{
    return posterClass_->rawPosterTagNameForPostProcessedPosterTagName(tag);
}

std::optional<graphics::Image> ContentPosterFields::posterFromRawData(
    const BrowserViewModelClass& viewModelClass, const QVContentEntry& entry)
{
    auto dataTag = viewModelClass.postProcessedPosterDataTagName();
    if (!dataTag) return std::nullopt;
    auto data = entry.getRawDataForTag(*dataTag);
    if (!data || !data->data()) return std::nullopt;
    double scale = QVUtils::displayScale();
    if (auto stored = entry.getRawDataForTag(*viewModelClass.postProcessedPosterScaleTagName())) {
        if (auto number = stored->asReal()) scale = float(*number);
    }
    return graphics::Image::fromData(*data->data(), scale);
}

void ContentPosterFields::fillPosterFromRawData(const QVContentEntry& entry)
{
    auto poster = posterFromRawData(*posterClass_, entry);
    setPosterIsCollectedFromProvider(poster.has_value());
    setPosterImage(std::move(poster));
}
