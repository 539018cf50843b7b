/*
 * Builds a guide row with its dimming overlay and provides the operations that walk the grid's
 * rows and their cells. Rows and cells are picked out of the subviews by dynamic_cast, so the view
 * tree is the single record of what exists. The overlay goes in at construction, and addProgram
 * relies on it as the marker below which cells are placed.
 */
#include "screens/livetv/UIViewForAllEPGProgramsForChannel.h"

#include <vector>

#include "screens/livetv/UIControlForEPGProgram.h"

using ui::Color;
using ui::Rect;

std::shared_ptr<UIViewForAllEPGProgramsForChannel> UIViewForAllEPGProgramsForChannel::uiViewForAllEPGProgramsForChannel(
    int channelIndex, const Rect& frame)
{
    auto row = std::make_shared<UIViewForAllEPGProgramsForChannel>(frame);
    row->setChannelIndex(channelIndex);
    return row;
}

UIViewForAllEPGProgramsForChannel::UIViewForAllEPGProgramsForChannel(const Rect& frame)
    : View(frame)
    , technicallyUnplayableView_(std::make_shared<ui::View>())
{
    const Rect own = this->frame();
    technicallyUnplayableView_->setFrame(Rect(0, 0, own.width(), own.height()));
    technicallyUnplayableView_->setBackgroundColor(Color::blackColor().withAlpha(0.4));
    // The overlay lies above the cells, so it must not take the touches meant for them.
    technicallyUnplayableView_->setUserInteractionEnabled(false);
    technicallyUnplayableView_->setHidden(true);
    addSubview(technicallyUnplayableView_);
    setClipsToBounds(true);
}

void UIViewForAllEPGProgramsForChannel::updateChannelTechnicallyPlayable(bool playable)
{
    technicallyUnplayableView_->setHidden(playable);
}

void UIViewForAllEPGProgramsForChannel::addProgram(std::shared_ptr<UIControlForEPGProgram> program)
{
    if (!program) return;
    // Cells stack in the order of the calls, each new one above the earlier ones, with the overlay
    // still last.
    insertSubviewBelow(std::move(program), technicallyUnplayableView_.get());
}

UIViewForAllEPGProgramsForChannel* findViewForAllEPGProgramsForChannelWithIndex(const ui::View& grid, int channelIndex)
{
    for (const auto& sub : grid.subviews())
        if (auto* row = dynamic_cast<UIViewForAllEPGProgramsForChannel*>(sub.get());
            row && row->channelIndex() == channelIndex)
            return row;
    return nullptr;
}

void markAllEGProgramsAsNotPlayingForChannelAtIndex(
    const ui::View& grid, int channelIndex, std::optional<platform::Date> dateInPlayerStream)
{
    auto* row = findViewForAllEPGProgramsForChannelWithIndex(grid, channelIndex);
    if (!row) return;
    // Walks the row's live subviews, so markAsPlaying may change a cell's own children but must
    // not add or remove cells in the row.
    for (const auto& sub : row->subviews())
        if (auto* cell = dynamic_cast<UIControlForEPGProgram*>(sub.get()))
            cell->markAsPlaying(false, dateInPlayerStream);
}

void recycleUIControlsNotInTimeWindowWithStartDate(const ui::View& grid, double startTime, double endTime)
{
    for (const auto& sub : grid.subviews()) {
        auto* row = dynamic_cast<UIViewForAllEPGProgramsForChannel*>(sub.get());
        if (!row) continue;
        // Holds the cells by shared pointer, so each stays alive until its removal has finished.
        std::vector<std::shared_ptr<ui::View>> outside;
        // Two closed spans meet when each starts no later than the other ends. For a window of 100
        // to 200, a cell of 50 to 100 stays and one of 201 to 300 goes. The overlay is not a
        // programme cell and is never collected.
        for (const auto& view : row->subviews())
            if (auto* cell = dynamic_cast<UIControlForEPGProgram*>(view.get()))
                if (!(cell->startTime() <= endTime && startTime <= cell->endTime())) outside.push_back(view);
        for (const auto& cell : outside)  // collected first: removing changes the row's subviews
            cell->removeFromSuperview();
        // Without this the row would still claim to be complete for its old window, and the
        // removed cells would not be made again when it is next shown.
        if (!outside.empty()) row->setBuiltWindow(std::nullopt);
    }
}

void updateMinimumTimeForAllEPGPrograms(const ui::View& grid, double minimumTime)
{
    // Visits rows off screen as well, so their titles already fit the new edge when they scroll
    // into view.
    for (const auto& sub : grid.subviews()) {
        auto* row = dynamic_cast<UIViewForAllEPGProgramsForChannel*>(sub.get());
        if (!row) continue;
        for (const auto& view : row->subviews())
            if (auto* cell = dynamic_cast<UIControlForEPGProgram*>(view.get()))
                cell->updateMinimumTimeInterval(minimumTime);
    }
}
