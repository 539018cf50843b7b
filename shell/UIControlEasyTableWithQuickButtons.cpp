/*
 * Adds paging by arrow buttons to a table strip. The factories fix the table's frame first and
 * then make the buttons, whose visibility is worked out from the table's offset, visible length
 * and content length. A press starts an animated scroll, and the scroll callbacks refresh the
 * buttons when movement ends. Positions are read along the table's own y axis for both
 * orientations.
 */
#include "shell/UIControlEasyTableWithQuickButtons.h"

#include <string>

#include "graphics/Image.h"
#include "platform/Files.h"
#include "ui/Button.h"

using ui::Rect;

namespace {

constexpr double kSize = UIControlEasyTableWithQuickButtons::kQuickButtonSize;

// Reads the file at each call, without a cache. A picture that can't be loaded becomes an empty
// image, so the button is still made.
graphics::Image applicationImage(const std::string& name)
{
    const auto path = platform::Files::resourcesDirectory() / "images" / (name + ".png");
    return graphics::Image::fromFile(path.string()).value_or(graphics::Image());
}

}  // namespace

std::shared_ptr<UIControlEasyTableWithQuickButtons>
UIControlEasyTableWithQuickButtons::initWithFrameNumberOfColumnsOfWidthExtraCells(
    const Rect& frame, uint32_t numberOfColumns, float width, uint32_t extraCells)
{
    auto strip
        = make<UIControlEasyTableWithQuickButtons>(frame, numberOfColumns, width, extraCells, kOrientationHorizontal);
    const Rect b = strip->bounds();
    // A strip 320 wide leaves the table 320 - 94 = 226, starting 47 in; below 94 the width is held
    // at 0. This comes before setupQuickButtons because the button state depends on the table's
    // size.
    strip->tableView()->setFrame(Rect(b.minX() + kSize, b.minY(), std::max(0.0, b.width() - 2 * kSize), b.height()));
    strip->setupQuickButtons();
    return strip;
}

std::shared_ptr<UIControlEasyTableWithQuickButtons>
UIControlEasyTableWithQuickButtons::initWithFrameNumberOfRowsOfHeightExtraCells(
    const Rect& frame, uint32_t numberOfRows, float height, uint32_t extraCells)
{
    const Rect inset(frame.minX() + kSize, frame.minY(), std::max(0.0, frame.width() - 2 * kSize), frame.height());
    auto strip
        = make<UIControlEasyTableWithQuickButtons>(inset, numberOfRows, height, extraCells, kOrientationVertical);
    // The whole frame must be in place before the buttons are made, since the right button's
    // position is taken from the strip's width.
    strip->setFrame(frame);
    strip->setupQuickButtons();
    return strip;
}

std::shared_ptr<UIControlEasyTableWithQuickButtons> UIControlEasyTableWithQuickButtons::initWithCoder(const Rect& frame)
{
    // Both button pointers stay null here; updateQuickArrowButtonsState checks for that.
    return make<UIControlEasyTableWithQuickButtons>(frame, 0, 200, 0, kOrientationHorizontal);
}

void UIControlEasyTableWithQuickButtons::setupQuickButtons()
{
    if (leftArrowQuickButton_) leftArrowQuickButton_->removeFromSuperview();
    if (rightArrowQuickButton_) rightArrowQuickButton_->removeFromSuperview();
    // The strip owns the buttons and they hold this closure, so a strong pointer would form a
    // cycle and keep the strip alive. It also means the strip must already be owned by a
    // shared_ptr.
    std::weak_ptr<ui::View> weak = weak_from_this();
    auto pressed = [weak](ui::Control& sender) {
        auto self = std::static_pointer_cast<UIControlEasyTableWithQuickButtons>(weak.lock());
        if (self) self->quickArrowButtonPressed(static_cast<ui::Button&>(sender));
    };

    leftArrowQuickButton_ = std::make_shared<ui::Button>(Rect(0, 0, kSize, kSize));
    leftArrowQuickButton_->setImage(applicationImage("btn_arrow_left_modified"));
    rightArrowQuickButton_ = std::make_shared<ui::Button>(Rect(bounds().width() - kSize, 0, kSize, kSize));
    rightArrowQuickButton_->setImage(applicationImage("btn_arrow_right"));
    // The right arrow stays at the right edge when the strip is widened.
    rightArrowQuickButton_->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    for (const auto& button : { leftArrowQuickButton_, rightArrowQuickButton_ }) {
        button->setHidden(false);
        button->addTarget(this, ui::ControlEventTouchUpInside, pressed);
        addSubview(button);
    }
    updateQuickArrowButtonsState();
}

void UIControlEasyTableWithQuickButtons::quickArrowButtonPressed(ui::Button& button)
{
    const auto& table = tableView();
    if (!table) return;
    const double y = table->contentOffset().y;
    const double page = table->bounds().height();
    const double content = table->contentSize().height;
    // With a page of 200 and content of 500, right goes from 0 to 200, then to 300, because 500 <
    // 200 + 400 selects 500 - 200. Left goes from 300 to 100, then to 0. A button that is neither
    // of the two does nothing.
    double target;
    if (&button == leftArrowQuickButton_.get())
        target = y - page < 0 ? 0 : y - page;
    else if (&button == rightArrowQuickButton_.get())
        target = content < y + 2 * page ? content - page : y + page;
    else
        return;
    table->setContentOffset(ui::Point { table->contentOffset().x, target }, true);
}

void UIControlEasyTableWithQuickButtons::updateQuickArrowButtonsState()
{
    const auto& table = tableView();
    if (!table) return;
    const double y = table->contentOffset().y;
    const double page = table->bounds().height();
    const double content = table->contentSize().height;
    // Right shows only while content lies beyond the visible page: at offset 300 with page 200 and
    // content 500 it is hidden. Left is tested against exactly 0, the value a backward page is
    // clamped to.
    if (rightArrowQuickButton_) rightArrowQuickButton_->setHidden(!(y + page < content));
    if (leftArrowQuickButton_) leftArrowQuickButton_->setHidden(y == 0);
}

void UIControlEasyTableWithQuickButtons::reloadTableData()
{
    // The base reloads first, so that the buttons are judged by the new content length.
    EasyTableView::reloadTableData();
    updateQuickArrowButtonsState();
}

void UIControlEasyTableWithQuickButtons::layoutSubviews()
{
    // The table loads its rows at its first layout: the buttons follow what it then holds.
    if (const auto& table = tableView()) table->layoutIfNeeded();
    updateQuickArrowButtonsState();
}

void UIControlEasyTableWithQuickButtons::scrollViewDidEndDecelerating(ui::ScrollView& scrollView)
{
    updateQuickArrowButtonsState();
    EasyTableView::scrollViewDidEndDecelerating(scrollView);
}

void UIControlEasyTableWithQuickButtons::scrollViewDidEndScrollingAnimation(ui::ScrollView&)
{
    updateQuickArrowButtonsState();
}
