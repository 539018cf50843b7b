#pragma once

#include <memory>

#include "graphics/Rect.h"
#include "ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The frames of the "ContentViewForRemoteScheduleRecordingsCell" description, in points, in one
// place. The columns line up with the list's header buttons: title, date, channel, recorder.
struct ContentViewForRemoteScheduleRecordingsCellLayout {
    static constexpr graphics::Rect view { 0, 0, 1024, 56 };
    static constexpr graphics::Rect cellBorder { 0, 0, 1024, 56 };
    static constexpr graphics::Rect scheduleGroupBtn { 8, 6, 44, 44 };
    static constexpr graphics::Rect recordingTitle { 60, 17, 352, 22 };
    static constexpr graphics::Rect recordingDate { 420, 17, 300, 22 };
    static constexpr graphics::Rect recordingGroupDate1 { 420, 7, 300, 16 };
    static constexpr graphics::Rect recordingGroupDate2 { 420, 25, 300, 22 };
    static constexpr graphics::Rect channelName { 728, 17, 116, 22 };
    static constexpr graphics::Rect deviceWithStatusImg { 852, 16, 24, 24 };
    static constexpr graphics::Rect deviceName { 882, 17, 86, 22 };
    static constexpr graphics::Rect scheduleActionBtn { 972, 6, 44, 44 };

    // Where each column starts and how wide it is, for the header buttons above the list.
    static constexpr graphics::Rect titleColumn { 60, 0, 352, 56 };
    static constexpr graphics::Rect dateColumn { 420, 0, 300, 56 };
    static constexpr graphics::Rect channelColumn { 728, 0, 116, 56 };
    static constexpr graphics::Rect deviceColumn { 852, 0, 116, 56 };
};

// The content view of a recordings-list cell, as its description lays it out: background, group
// button, title, date (or the group's state word and date), channel, recorder icon and name, and
// the action button. The cell fills it; the view itself holds no state of a row. Main thread.
class ContentViewForRemoteScheduleRecordingsCell : public ui::View {
public:
    ContentViewForRemoteScheduleRecordingsCell();

    const std::shared_ptr<ui::ImageView>& cellBorder() const { return cellBorder_; }
    const std::shared_ptr<ui::Button>& scheduleGroupBtn() const { return scheduleGroupBtn_; }
    const std::shared_ptr<ui::Label>& recordingTitle() const { return recordingTitle_; }
    const std::shared_ptr<ui::Label>& recordingDate() const { return recordingDate_; }
    const std::shared_ptr<ui::Label>& recordingGroupDate1() const { return recordingGroupDate1_; }
    const std::shared_ptr<ui::Label>& recordingGroupDate2() const { return recordingGroupDate2_; }
    const std::shared_ptr<ui::Label>& channelName() const { return channelName_; }
    const std::shared_ptr<ui::ImageView>& deviceWithStatusImg() const { return deviceWithStatusImg_; }
    const std::shared_ptr<ui::Label>& deviceName() const { return deviceName_; }
    const std::shared_ptr<ui::Button>& scheduleActionBtn() const { return scheduleActionBtn_; }

private:
    std::shared_ptr<ui::ImageView> cellBorder_;
    std::shared_ptr<ui::Button> scheduleGroupBtn_;
    std::shared_ptr<ui::Label> recordingTitle_;
    std::shared_ptr<ui::Label> recordingDate_;
    std::shared_ptr<ui::Label> recordingGroupDate1_;
    std::shared_ptr<ui::Label> recordingGroupDate2_;
    std::shared_ptr<ui::Label> channelName_;
    std::shared_ptr<ui::ImageView> deviceWithStatusImg_;
    std::shared_ptr<ui::Label> deviceName_;
    std::shared_ptr<ui::Button> scheduleActionBtn_;
};
