#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/util/QNLocalization.h"
#include "platform/DateFormat.h"
#include "platform/NotificationCenter.h"
#include "shell/EasyTableViewDelegate.h"
#include "ui/Control.h"

class BrowserViewModel;
class EasyTableView;
class UIGaleryControlForContainerContentDelegate;

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// A titled, horizontally scrolling row of posters showing the entries of one container: a
// sub-category or recommendation list of the on-demand screen, or the results of one search
// provider. The owning screen is the delegate: it counts the entries, hands over the view model of
// each position, says what is playable and restricted, gives the text of an empty row and is told
// which poster was tapped (representedContainerIndex tells its galleries apart).
//
// Each entry is one cell of a strip (EasyTableView), drawn in the style of galeryType:
// - 20: an on-demand poster (the default picture when the entry has none) with its title under
//   the middle when the poster is not the back office's own; the gallery title above the strip.
// - 30: the same with the entry's recommendation as five stars above the poster; no gallery title.
// - 10: a programme of the guide: the channel's logo (or its name), the programme title, "on" and
//   the date and time it starts, on the guide-result card.
// Any other type shows empty cells. An asset or bundle that cannot be played, and a programme on
// air whose channel cannot be played, carry the unplayable overlay unless they are restricted.
//
// Tags inside a cell's view: 123 poster, 124 channel logo, 125 unplayable overlay, 130 title,
// 140 channel name, 141 programme title, 142 "on" text, 143 date and time, 160 the row of stars,
// 161 to 165 the stars. Texts from the back office are cleaned with screenText(); the gallery's
// own texts come from the string table of the chosen language, and the empty text is asked again
// when the language changes ("ApplicationLanguageChanged").
//
// Main thread.
class UIGaleryControlForContainerContent : public ui::Control, public EasyTableViewDelegate, public QNLocalization {
public:
    static constexpr int32_t kGaleryTypeProgrammes = 10;
    static constexpr int32_t kGaleryTypeTitledPosters = 20;
    static constexpr int32_t kGaleryTypeRatedPosters = 30;

    static constexpr int64_t kPosterTag = 123;
    static constexpr int64_t kChannelLogoTag = 124;
    static constexpr int64_t kUnplayableOverlayTag = 125;
    static constexpr int64_t kTitleTag = 130;
    static constexpr int64_t kChannelNameTag = 140;
    static constexpr int64_t kProgrammeTitleTag = 141;
    static constexpr int64_t kOnTextTag = 142;
    static constexpr int64_t kWhenTag = 143;
    static constexpr int64_t kStarRowTag = 160;
    static constexpr int64_t kFirstStarTag = 161;  // to 165

    // The poster's size in a cell, in points.
    static constexpr double kPosterWidth = 165;
    static constexpr double kPosterHeight = 236;

    // A gallery for the container, of the type, in the rectangle, with `itemsInTable` posters
    // visible across its width (each cell is the width divided by it; anything not above 0 counts
    // as 1). It follows language changes by itself. The owner then sets the delegate and the
    // title and adds the gallery to its view.
    static std::shared_ptr<UIGaleryControlForContainerContent> uiGaleryControlForContainerContent(
        int32_t containerIndex, int32_t type, const ui::Rect& rect, float itemsInTable);
    ~UIGaleryControlForContainerContent() override;

    // The title above the strip (nothing for type 30).
    void setGaleryControlTitle(const std::string& title);
    // Shows the delegate's empty text over the strip area, or takes it away.
    void setIsEmpty(bool empty);
    // Counts and draws the entries again.
    void reloadTableViewContent();
    // Draws the cell at the position with the view model; nothing for a cell off screen.
    // `isSelected` is not used.
    void updateInfoForIndexIsSelected(const std::shared_ptr<BrowserViewModel>& info, int32_t index, bool isSelected);
    // Draws a cell's view with the view model (nothing leaves the cell empty).
    void updateInfoForView(const std::shared_ptr<BrowserViewModel>& info, ui::View& view);
    void clearSelectionInTable();
    // The cell's view at the position, and its poster; nothing when the cell is off screen.
    std::shared_ptr<ui::View> getViewForEntryAtIndex(int32_t index) const;
    std::shared_ptr<ui::ImageView> getPosterViewForEntryAtIndex(int32_t index) const;
    // Asks the delegate for the empty text again.
    void localizeResources() override;

    // The first direct subview of `view` that is a gallery of the container; nothing when none is.
    static std::shared_ptr<UIGaleryControlForContainerContent> findControlForContainerAtIndex(
        const ui::View& view, int32_t containerIndex);

    int32_t representedContainerIndex() const { return representedContainerIndex_; }
    void setRepresentedContainerIndex(int32_t index) { representedContainerIndex_ = index; }
    int32_t galeryType() const { return galeryType_; }
    void setGaleryType(int32_t type) { galeryType_ = type; }
    // Room above the poster for the stars: 24 for type 30, else 0.
    int32_t extraSpaceOnTop() const { return extraSpaceOnTop_; }
    void setExtraSpaceOnTop(int32_t space) { extraSpaceOnTop_ = space; }
    const std::shared_ptr<ui::Control>& internalView() const { return internalView_; }
    // Absent for type 30.
    const std::shared_ptr<ui::Label>& labelView() const { return labelView_; }
    const std::shared_ptr<EasyTableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Label>& isEmptyLabel() const { return isEmptyLabel_; }
    // The delegate counted no entries the last time.
    bool emptyContainer() const { return emptyContainer_; }
    void setEmptyContainer(bool empty) { emptyContainer_ = empty; }
    std::shared_ptr<UIGaleryControlForContainerContentDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIGaleryControlForContainerContentDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // Month and day ("MMMd") and the short time, in the current locale and the local time zone.
    const platform::DateFormat& dateFormatter() const { return dateFormatter_; }
    void setDateFormatter(platform::DateFormat format) { dateFormatter_ = std::move(format); }
    const platform::DateFormat& timeFormatter() const { return timeFormatter_; }
    void setTimeFormatter(platform::DateFormat format) { timeFormatter_ = std::move(format); }

    // The strip's delegate.
    std::shared_ptr<ui::View> easyTableViewViewForRect(EasyTableView& strip, const ui::Rect& rect) override;
    void easyTableViewSetDataForViewForIndex(EasyTableView& strip, ui::View* view, uint32_t index) override;
    void easyTableViewClearDataForView(EasyTableView& strip, ui::View& view) override;
    bool providesNumberOfCells() const override { return true; }
    uint32_t numberOfCellsForEasyTableView(EasyTableView& strip) override;
    void easyTableViewSelectedViewAtIndexDeselectedView(
        EasyTableView& strip, ui::View* selectedView, uint32_t index, ui::View* deselectedView) override;
    bool providesReselection() const override { return true; }
    void easyTableViewReselectedViewAtIndex(EasyTableView& strip, ui::View* view, uint32_t index) override;

private:
    UIGaleryControlForContainerContent(const ui::Rect& frame, int32_t containerIndex, int32_t type);
    // Builds the title, the strip and the empty label (the layout of a new gallery).
    void initWithFrameRepresentingContainerTypeItemsInTableView(float itemsInTable);
    void clearCell(ui::View& view);

    int32_t representedContainerIndex_;
    int32_t galeryType_;
    int32_t extraSpaceOnTop_;
    std::shared_ptr<ui::Control> internalView_;
    std::shared_ptr<ui::Label> labelView_;
    std::shared_ptr<EasyTableView> tableView_;
    std::shared_ptr<ui::Label> isEmptyLabel_;
    bool emptyContainer_ = false;
    std::weak_ptr<UIGaleryControlForContainerContentDelegate> delegate_;
    platform::DateFormat dateFormatter_;
    platform::DateFormat timeFormatter_;
    platform::ObserverToken languageToken_;
};
