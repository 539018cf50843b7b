#pragma once

#include <cstdint>
#include <memory>

#include "shell/EasyTableView.h"

namespace ui {
class Button;
}

// A strip with two arrow buttons, 47 points square, in its top-left and top-right corners, that
// page it by its visible length: left goes back a page (not past the start), right goes on a page
// (not past the last full page). A button is hidden when there is nothing to page to on its side:
// the buttons are brought up to date at setup, whenever the content is loaded or reloaded,
// whenever a fling comes to rest (before the snap) and when a scrolling animation ends. The arrows are the
// application's images "btn_arrow_left_modified" and "btn_arrow_right". Main thread.
class UIControlEasyTableWithQuickButtons : public EasyTableView {
public:
    static constexpr double kQuickButtonSize = 47;

    // A horizontal strip whose table keeps 47 points free at the left and the right for the buttons.
    static std::shared_ptr<UIControlEasyTableWithQuickButtons> initWithFrameNumberOfColumnsOfWidthExtraCells(
        const ui::Rect& frame, uint32_t numberOfColumns, float width, uint32_t extraCells);
    // A vertical strip, built 47 points narrower at each side and then given the whole frame (its
    // table stretches to it).
    static std::shared_ptr<UIControlEasyTableWithQuickButtons> initWithFrameNumberOfRowsOfHeightExtraCells(
        const ui::Rect& frame, uint32_t numberOfRows, float height, uint32_t extraCells);
    // The strip an interface description makes, without buttons.
    static std::shared_ptr<UIControlEasyTableWithQuickButtons> initWithCoder(const ui::Rect& frame);

    // Makes both buttons (replacing any made before), shows them and updates their state.
    void setupQuickButtons();
    // Pages the strip for the left or the right button, animated.
    void quickArrowButtonPressed(ui::Button& button);
    void updateQuickArrowButtonsState();

    const std::shared_ptr<ui::Button>& rightArrowQuickButton() const { return rightArrowQuickButton_; }
    void setRightArrowQuickButton(std::shared_ptr<ui::Button> button) { rightArrowQuickButton_ = std::move(button); }
    const std::shared_ptr<ui::Button>& leftArrowQuickButton() const { return leftArrowQuickButton_; }
    void setLeftArrowQuickButton(std::shared_ptr<ui::Button> button) { leftArrowQuickButton_ = std::move(button); }

    void reloadTableData() override;
    void layoutSubviews() override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

protected:
    using EasyTableView::EasyTableView;

private:
    friend class EasyTableView;

    std::shared_ptr<ui::Button> rightArrowQuickButton_;
    std::shared_ptr<ui::Button> leftArrowQuickButton_;
};
