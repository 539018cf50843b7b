#pragma once

#include <cstdint>
#include <memory>
#include <string>

class BrowserViewModel;
class UIGaleryControlForContainerContent;

// The screen that owns a set of galleries: it counts and hands over the entries of each gallery's
// container, decides what is playable and what is restricted, gives the text of an empty row and
// is told which poster was tapped. Galleries tell containers apart by their
// representedContainerIndex. Every operation must be answered. Main thread.
class UIGaleryControlForContainerContentDelegate {
public:
    virtual ~UIGaleryControlForContainerContentDelegate() = default;

    // How many entries the gallery's container holds now; 0 shows the empty text.
    virtual int32_t countOfCurrentObjectsInsideTheContainer(UIGaleryControlForContainerContent& gallery) = 0;
    // The view model at the position, or nothing (the cell then stays empty).
    virtual std::shared_ptr<BrowserViewModel> infoForObjectAtPosition(
        int32_t position, UIGaleryControlForContainerContent& gallery)
        = 0;
    // A poster was tapped, also when it was the one selected already.
    virtual void inContainerAtIndex(int32_t containerIndex, int32_t position) = 0;
    // The text a gallery of the container shows while the container is empty.
    virtual std::string textForEmptyReasonInGalery(int32_t containerIndex) = 0;
    // Whether the item (an asset, or a programme's channel) can be played on this device; an item
    // that cannot is marked with the unplayable overlay.
    virtual bool isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>& content) = 0;
    // Whether parental control hides the item from the present user; a restricted item never
    // shows the unplayable overlay.
    virtual bool isContentRestrictedForCurrentUser(const std::shared_ptr<BrowserViewModel>& content) = 0;
    // Not asked by the gallery: the owner sets the title itself (setGaleryControlTitle).
    virtual std::string titleOfGaleryControl(UIGaleryControlForContainerContent& gallery) = 0;
    // Not asked by the gallery.
    virtual bool isContainerAtIndex(int32_t containerIndex, int32_t position) = 0;
};
