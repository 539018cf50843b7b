#pragma once

#include <memory>
#include <optional>

#include "graphics/Image.h"
#include "platform/Value.h"
#include "ui/Control.h"

class EPGProgramBrowserEntryInfo;
class QVThemeManager;
class RestrictionManipulatorProtocol;

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// One programme in a row of the guide grid, placed and sized by the screen from its start and
// duration: its title, a recording mark while it is scheduled for network recording, a progress
// bar while it plays and a frame while its detail popover is open. The minimum time is the time
// at the grid's left edge: a programme that began before it is clipped there, and its mark and
// title start at the edge, the title reading "< " and the title. Titles come from the back office
// and are made safe for the screen. The screen attaches its own action for touch-up-inside.
// Main thread.
class UIControlForEPGProgram : public ui::Control {
public:
    UIControlForEPGProgram(const ui::Rect& frame, std::shared_ptr<EPGProgramBrowserEntryInfo> epgInfo,
        double minimumTimeInterval, const graphics::Image& separatorImage, int recordingStatus);

    // Recording mark codes 0 (none) to 5 (see GuideArtwork); the title moves right of a mark.
    void markWithRecordingStatus(int recordingStatus);
    // Lays the content out for a new time at the grid's left edge (seconds since 1970).
    void updateMinimumTimeInterval(double minimumTime);
    // Playing and selected states; the progress bar runs up to the stream's date (now when none).
    void markAsPlaying(bool playing, std::optional<platform::Date> dateInPlayerStream);
    void markAsSelected(bool selected, std::optional<platform::Date> dateInPlayerStream);
    // Shows a fresh copy of the programme, passed through the manipulator when there is one.
    void applyContentnManipulator(const std::shared_ptr<RestrictionManipulatorProtocol>& manipulator);
    void setProgramTitle();

    // The theme that may replace the progress bar's image ("progress_provider").
    void setThemeManager(std::weak_ptr<QVThemeManager> themeManager) { themeManager_ = std::move(themeManager); }

    // The fade-in of a new cell: from its alpha to 1 over the duration.
    void fadeIn(double duration);
    // The duration of a fade-in for a random whole number 0 to 99: 0 to 0.495 s.
    static double fadeInDuration(int randomNumber);

    std::optional<platform::Date> getEpgStartDate() const;
    double getEpgDuration() const;

    const std::shared_ptr<EPGProgramBrowserEntryInfo>& epgProgram() const { return epgProgram_; }
    const std::shared_ptr<EPGProgramBrowserEntryInfo>& epgProgramManipulated() const { return epgProgramManipulated_; }
    double startTime() const { return startTime_; }
    double endTime() const { return endTime_; }
    bool contentPositionModified() const { return contentPositionModified_; }
    int channelIndex() const { return channelIndex_; }
    void setChannelIndex(int index) { channelIndex_ = index; }
    int programIndex() const { return programIndex_; }
    void setProgramIndex(int index) { programIndex_ = index; }
    const std::shared_ptr<ui::Control>& internalView() const { return internalView_; }
    const std::shared_ptr<ui::Label>& labelView() const { return labelView_; }
    const std::shared_ptr<ui::ImageView>& recordingImage() const { return recordingImage_; }
    bool nowPlaying() const { return nowPlaying_; }
    bool isSelected() const { return isSelected_; }
    int recordingStatus() const { return recordingStatus_; }
    double currentMinTimeInterval() const { return currentMinTimeInterval_; }
    const std::shared_ptr<ui::ImageView>& selectedOverlayImage() const { return selectedOverlayImage_; }
    const std::shared_ptr<ui::ImageView>& playbackProgressImage() const { return playbackProgressImage_; }
    float timeToPixelsCoefficient() const { return timeToPixelsCoefficient_; }

private:
    double textInset() const;
    void updateColors(std::optional<platform::Date> dateInPlayerStream);
    graphics::Image progressImage() const;

    std::shared_ptr<EPGProgramBrowserEntryInfo> epgProgram_;
    std::shared_ptr<EPGProgramBrowserEntryInfo> epgProgramManipulated_;
    double startTime_ = 0;
    double endTime_ = 0;
    bool contentPositionModified_ = false;
    int channelIndex_ = 0;
    int programIndex_ = 0;
    std::shared_ptr<ui::Control> internalView_;
    std::shared_ptr<ui::Label> labelView_;
    std::shared_ptr<ui::ImageView> recordingImage_;
    bool nowPlaying_ = false;
    bool isSelected_ = false;
    int recordingStatus_ = 0;
    double currentMinTimeInterval_ = 0;
    std::shared_ptr<ui::ImageView> selectedOverlayImage_;
    std::shared_ptr<ui::ImageView> playbackProgressImage_;
    float timeToPixelsCoefficient_ = 0;
    std::weak_ptr<QVThemeManager> themeManager_;
};

// Among the direct subviews of a row, in order: the first programme cell with both indexes, or
// nothing.
UIControlForEPGProgram* findControlForEPGAtIndex(const ui::View& row, int programIndex, int channelIndex);
