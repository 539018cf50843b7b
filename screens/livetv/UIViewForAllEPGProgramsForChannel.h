#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "platform/Value.h"
#include "ui/View.h"

class UIControlForEPGProgram;

// One row of the guide grid: the programme cells of one channel, under an overlay that dims them
// all while the channel cannot be played on this device. Clips its cells. Main thread.
class UIViewForAllEPGProgramsForChannel : public ui::View {
public:
    static std::shared_ptr<UIViewForAllEPGProgramsForChannel> uiViewForAllEPGProgramsForChannel(
        int channelIndex, const ui::Rect& frame);

    explicit UIViewForAllEPGProgramsForChannel(const ui::Rect& frame);

    int channelIndex() const { return channelIndex_; }
    void setChannelIndex(int index) { channelIndex_ = index; }
    const std::shared_ptr<ui::View>& technicallyUnplayableView() const { return technicallyUnplayableView_; }

    // Playable: no overlay; not playable: the row is dimmed.
    void updateChannelTechnicallyPlayable(bool playable);
    // Puts the cell into the row directly below the overlay.
    void addProgram(std::shared_ptr<UIControlForEPGProgram> program);

    // The time (start and end, seconds since 1970) the row has made its cells for, from a guide the
    // browser had: the visible windows it was made for one after another while they met; nothing
    // before that and after cells have been let go. A row made for the window on screen has nothing
    // to add until its guide changes.
    const std::optional<std::pair<double, double>>& builtWindow() const { return builtWindow_; }
    void setBuiltWindow(std::optional<std::pair<double, double>> window) { builtWindow_ = window; }

private:
    int channelIndex_ = 0;
    std::optional<std::pair<double, double>> builtWindow_;
    std::shared_ptr<ui::View> technicallyUnplayableView_;
};

// Operations on the grid and its rows. Each looks at the direct subviews, in order, and skips
// views of other classes.
// The first row of the channel, or nothing.
UIViewForAllEPGProgramsForChannel* findViewForAllEPGProgramsForChannelWithIndex(const ui::View& grid, int channelIndex);
// Every cell of the channel's row stops showing itself as playing; nothing without a row.
void markAllEGProgramsAsNotPlayingForChannelAtIndex(
    const ui::View& grid, int channelIndex, std::optional<platform::Date> dateInPlayerStream);
// Removes from every row the cells whose [start, end] does not meet the window (closed: a cell
// ending at the window's start stays). Rows stay, also when emptied; a row that lost cells forgets
// the window it was made for.
void recycleUIControlsNotInTimeWindowWithStartDate(const ui::View& grid, double startTime, double endTime);
// Lays every cell of every row out for a new time at the grid's left edge.
void updateMinimumTimeForAllEPGPrograms(const ui::View& grid, double minimumTime);
