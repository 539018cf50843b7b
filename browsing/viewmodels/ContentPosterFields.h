#pragma once

#include <optional>

#include "browsing/viewmodels/BrowserViewModelClass.h"
#include "browsing/viewmodels/ContentPosterProtocol.h"
#include "platform/AtomicField.h"

class QVContentEntry;

// The stored poster fields of a view model, with the tag names of the view model's own class.
class ContentPosterFields : public ContentPosterProtocol {
public:
    explicit ContentPosterFields(const BrowserViewModelClass& viewModelClass)
        : posterClass_(&viewModelClass)
    {
    }

    std::optional<graphics::Image> posterImage() const override { return posterImage_.get(); }
    void setPosterImage(std::optional<graphics::Image> value) override { posterImage_.set(std::move(value)); }
    bool posterIsCollectedFromProvider() const override { return posterIsCollectedFromProvider_.get(); }
    void setPosterIsCollectedFromProvider(bool value) override { posterIsCollectedFromProvider_.set(value); }

    std::string postProcessedPosterDataTagName() const override;
    std::string postProcessedPosterScaleTagName() const override;
    std::optional<std::string> rawPosterTagNameForPostProcessedPosterTagName(const std::string& tag) const override;

    // The poster the entry's raw data holds under the class's data tag name, decoded at the scale
    // stored under its scale tag name (the display scale when none is stored); nothing when no
    // data is stored or the data is no image.
    static std::optional<graphics::Image> posterFromRawData(
        const BrowserViewModelClass& viewModelClass, const QVContentEntry& entry);

protected:
    // Sets the poster from the entry's raw data and whether one was found.
    void fillPosterFromRawData(const QVContentEntry& entry);

private:
    const BrowserViewModelClass* posterClass_;
    platform::AtomicField<std::optional<graphics::Image>> posterImage_;
    platform::AtomicField<bool> posterIsCollectedFromProvider_;
};
