#pragma once

#include <cstdint>
#include <memory>

#include "ui/View.h"

class EasyTableView;

// What a strip asks of its owner, and what it tells it. The strip passes itself first. Indexes
// are data indexes (the strip's extra cells are never counted). A cell's view is the one the
// owner made in easyTableViewViewForRect; a view argument that is a pointer is absent (null)
// when that cell is not on screen, and is valid only for the call.
//
// Calls arrive on the main thread. The strip keeps the delegate alive for each call.
class EasyTableViewDelegate {
public:
    virtual ~EasyTableViewDelegate() = default;

    // A new cell is made: the owner's view for it, to fill `rect`, the cell as it is seen (for a
    // horizontal strip the cell's width by the strip's height, for a vertical one the strip's width
    // by the cell's height). It is tagged 802 and stretches with the cell. Nothing makes the strip
    // use an empty view.
    virtual std::shared_ptr<ui::View> easyTableViewViewForRect(EasyTableView& strip, const ui::Rect& rect) = 0;
    // A data cell comes on screen (new or reused) and must show the data at `index`; also sent by
    // changeSelectedIndex, then with a null view when that cell is off screen.
    virtual void easyTableViewSetDataForViewForIndex(EasyTableView& strip, ui::View* view, uint32_t index) = 0;
    // An extra cell comes on screen: its view must show nothing.
    virtual void easyTableViewClearDataForView(EasyTableView& strip, ui::View& view) = 0;

    // Whether the owner counts the cells (numberOfCellsForEasyTableView). When it does, the strip
    // has that many data cells plus the extra cells at both ends; when not, the strip keeps the
    // count it was made with, extra cells included.
    virtual bool providesNumberOfCells() const { return false; }
    virtual uint32_t numberOfCellsForEasyTableView(EasyTableView& strip) { return 0; }

    // The selection moved to `index`: the new cell's view and the one of the cell selected before
    // (null when there was none or it is off screen).
    virtual void easyTableViewSelectedViewAtIndexDeselectedView(
        EasyTableView& strip, ui::View* selectedView, uint32_t index, ui::View* deselectedView)
    {
    }

    // Whether the owner takes a tap on the selected cell as a reselection. When it does, such a tap
    // only calls easyTableViewReselectedViewAtIndex; when not, the cell is scrolled to
    // autoSelectPosition as any tapped cell, and the owner is told nothing.
    virtual bool providesReselection() const { return false; }
    virtual void easyTableViewReselectedViewAtIndex(EasyTableView& strip, ui::View* view, uint32_t index) { }

    // resetCellSelection forgets a selection whose cell is on screen: `view` is that cell's view.
    virtual void easyTableViewDeselectView(EasyTableView& strip, ui::View& view) { }
    // Every movement of the content, with the strip's contentOffset (x runs along a horizontal strip).
    virtual void easyTableViewScrolledToOffset(EasyTableView& strip, ui::Point offset) { }
};
