/*
 * Lays out and draws one programme cell of the guide grid. Two paths change it after construction:
 * updateMinimumTimeInterval places the title and recording mark for the time at the grid's left
 * edge, and updateColors redraws the selection frame, background and progress bar from the stored
 * playing and selected flags. The public mark methods store their state first and then run one of
 * these. Title, mark and bar live in internalView_, which clips them; the separator and the
 * selection frame are direct subviews of the cell.
 */
#include "screens/livetv/UIControlForEPGProgram.h"

#include <algorithm>
#include <cmath>

#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/RestrictionManipulatorProtocol.h"
#include "client/theme/QVThemeManager.h"
#include "platform/Clock.h"
#include "screens/livetv/GuideArtwork.h"
#include "shell/ScreenText.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewAnimation.h"

using ui::Color;
using ui::Rect;

namespace {

constexpr double kContentInset = 2;
constexpr double kMarkSize = 44;
// Equal to kMarkSize, so the title starts exactly where the mark ends; the two must change
// together.
constexpr double kInsetWithMark = 44;
constexpr double kInsetWithoutMark = 20;
constexpr double kSeparatorWidth = 3;
constexpr double kSeparatorHeight = 36;

// Sizes found by subtraction pass through here, since a short programme can be narrower than its
// insets: a cell 3 wide less 2 points on each side would give -1 and becomes 0.
double nonNegative(double value)
{
    return value > 0 ? value : 0;  // also NaN
}

}  // namespace

UIControlForEPGProgram::UIControlForEPGProgram(const Rect& rawFrame,
    std::shared_ptr<EPGProgramBrowserEntryInfo> epgInfo, double minimumTimeInterval,
    const graphics::Image& separatorImage, int recordingStatus)
    : Control(
        Rect(rawFrame.origin.x, rawFrame.origin.y, nonNegative(rawFrame.size.width), nonNegative(rawFrame.size.height)))
    , epgProgram_(std::move(epgInfo))
    , epgProgramManipulated_(epgProgram_)
    , internalView_(std::make_shared<ui::Control>())
    , labelView_(std::make_shared<ui::Label>())
{
    // Without a programme both times stay 0. Any positive minimum time then counts as past the
    // start, and the content is cut away whole.
    if (epgProgram_) {
        startTime_ = epgProgram_->startDate().value_or(platform::Date {}).secondsSince1970;
        endTime_ = startTime_ + epgProgram_->duration();
    }
    const Rect own = frame();
    const double width = own.width();
    const double height = own.height();

    internalView_->setFrame(Rect(
        kContentInset, kContentInset, nonNegative(width - 2 * kContentInset), nonNegative(height - 2 * kContentInset)));
    // The internal view is itself a control and covers nearly the whole cell, so it must not take
    // the touches meant for this one.
    internalView_->setUserInteractionEnabled(false);
    internalView_->setClipsToBounds(true);
    internalView_->setBackgroundColor(Color::clearColor());

    currentMinTimeInterval_ = minimumTimeInterval;

    const Rect content = internalView_->bounds();
    // Taken from the parameter, because recordingStatus_ is still 0 here and textInset() would
    // leave no room for a mark.
    const double inset = recordingStatus != 0 ? kInsetWithMark : kInsetWithoutMark;
    labelView_->setFrame(Rect(inset, 0, nonNegative(content.width() - inset), content.height()));
    labelView_->setBackgroundColor(Color::clearColor());
    labelView_->setTextAlignment(ui::TextAlignment::Left);
    labelView_->setTextColor(Color::whiteColor());
    labelView_->setFont(ui::Font::systemFont(16));
    labelView_->setUserInteractionEnabled(false);
    internalView_->addSubview(labelView_);

    // Added to the cell and not to internalView_, so it stays at the cell's left edge when the
    // content is cut. In a cell 60 high it starts at y 12.
    auto separator
        = std::make_shared<ui::ImageView>(Rect(0, (height - kSeparatorHeight) / 2, kSeparatorWidth, kSeparatorHeight));
    separator->setImage(separatorImage);
    addSubview(separator);
    addSubview(internalView_);

    setProgramTitle();
    // Must come last: it ends in updateMinimumTimeInterval, which reads the programme's times, the
    // internal view's bounds and the stored minimum time.
    markWithRecordingStatus(recordingStatus);
}

double UIControlForEPGProgram::textInset() const
{
    return recordingStatus_ != 0 ? kInsetWithMark : kInsetWithoutMark;
}

void UIControlForEPGProgram::markWithRecordingStatus(int recordingStatus)
{
    if (recordingStatus != recordingStatus_) {
        // A change from one mark to another also passes here, so the old image goes before the new
        // one is made and the two never overlap.
        if (recordingImage_) {
            recordingImage_->removeFromSuperview();
            recordingImage_.reset();
        }
        recordingStatus_ = recordingStatus;
        if (recordingStatus != 0) {
            const Rect content = internalView_->bounds();
            recordingImage_ = std::make_shared<ui::ImageView>(
                Rect(content.minX(), (content.height() - kMarkSize) / 2, kMarkSize, kMarkSize));
            recordingImage_->setImage(GuideArtwork::recordingMarkImage(recordingStatus));
            internalView_->addSubview(recordingImage_);
        }
        contentPositionModified_ = true;  // the title moves to the new inset at the next layout
    }
    // Runs even when the status is unchanged, and places a new mark at the cut edge when the
    // programme began before the minimum time.
    updateMinimumTimeInterval(currentMinTimeInterval_);
}

void UIControlForEPGProgram::updateMinimumTimeInterval(double minimumTime)
{
    currentMinTimeInterval_ = minimumTime;
    // Each call starts from the full bounds and not from the label's present frame, so repeated
    // calls do not add up their cuts.
    Rect content = internalView_->bounds();
    bool clipped;
    if (minimumTime > startTime_) {
        // The part of the programme left of the edge is cut away. A programme without duration
        // has no part right of its start: it is cut away whole.
        const double duration = endTime_ - startTime_;
        // For a programme of 3600 s in content 296 wide, a minimum time 900 s after the start cuts
        // 74 points and leaves 222.
        double offset = duration > 0 ? (minimumTime - startTime_) * content.width() / duration : content.width();
        // A minimum time past the programme's end would cut more than there is; the cap leaves a
        // width of 0 at the right edge.
        if (!(offset <= content.width())) offset = content.width();  // also NaN
        content.origin.x += offset;
        content.size.width = nonNegative(content.size.width - offset);
        clipped = true;
    } else {
        // An uncut programme that is already in place needs no work. The flag, set by an earlier
        // cut or a changed mark, lets the layout run once more to move title and mark back.
        if (!contentPositionModified_) return;
        clipped = false;
    }
    // With 74 points cut and no mark, the title starts at 94 and is 202 wide.
    const double inset = textInset();
    labelView_->setFrame(
        Rect(content.minX() + inset, content.minY(), nonNegative(content.width() - inset), content.height()));
    if (recordingImage_)
        recordingImage_->setFrame(Rect(content.minX(), (content.height() - kMarkSize) / 2, kMarkSize, kMarkSize));
    // The title's "< " follows the cut; the guide passes every cell a new minimum time at each rest.
    const bool titleChanges = contentPositionModified_ != clipped;
    contentPositionModified_ = clipped;
    if (titleChanges) setProgramTitle();
}

void UIControlForEPGProgram::markAsPlaying(bool playing, std::optional<platform::Date> dateInPlayerStream)
{
    nowPlaying_ = playing;
    updateColors(dateInPlayerStream);
}

// This redraws the bar of a playing cell as well, so the stream's date matters here too: with
// none, the bar jumps to the present time.
void UIControlForEPGProgram::markAsSelected(bool selected, std::optional<platform::Date> dateInPlayerStream)
{
    isSelected_ = selected;
    updateColors(dateInPlayerStream);
}

void UIControlForEPGProgram::applyContentnManipulator(
    const std::shared_ptr<RestrictionManipulatorProtocol>& manipulator)
{
    if (epgProgram_) {
        // The copy is taken from epgProgram_ and not from the last manipulated one, so
        // manipulators do not pile up and a null one brings the plain title back.
        epgProgramManipulated_ = std::static_pointer_cast<EPGProgramBrowserEntryInfo>(epgProgram_->clone());
        if (manipulator) epgProgramManipulated_->applyRestrictionManipulator(*manipulator);
    }
    setProgramTitle();
}

void UIControlForEPGProgram::setProgramTitle()
{
    std::string title;
    // A missing programme or title gives an empty text.
    if (epgProgramManipulated_) title = screenText(epgProgramManipulated_->title().value_or(""));
    labelView_->setText(contentPositionModified_ ? "< " + title : title);
}

void UIControlForEPGProgram::fadeIn(double duration)
{
    // The weak pointer keeps the animation from prolonging the cell's life; if the cell is gone
    // when the block runs, nothing happens.
    std::weak_ptr<View> weak = weak_from_this();
    ui::ViewAnimation::animate(duration, [weak] {
        if (auto self = weak.lock()) self->setAlpha(1);
    });
}

double UIControlForEPGProgram::fadeInDuration(int randomNumber)
{
    // 50 gives 0.25 s; -5 is raised to 0 and 150 lowered to 99. The divisor is a double because
    // whole-number division would always give 0.
    return std::clamp(randomNumber, 0, 99) / 200.0;
}

std::optional<platform::Date> UIControlForEPGProgram::getEpgStartDate() const
{
    return epgProgram_ ? epgProgram_->startDate() : std::nullopt;
}

double UIControlForEPGProgram::getEpgDuration() const
{
    return epgProgram_ ? epgProgram_->duration() : 0;
}

graphics::Image UIControlForEPGProgram::progressImage() const
{
    // The guide's own image serves when no theme manager was set, when it no longer exists, or
    // when it has no such image.
    if (auto theme = themeManager_.lock())
        if (auto image = theme->getImageForResourceWihtName("progress_provider")) return *image;
    return GuideArtwork::imageNamed("progress");
}

void UIControlForEPGProgram::updateColors(std::optional<platform::Date> dateInPlayerStream)
{
    const Rect own = frame();
    if (isSelected_) {
        // A frame already in place is reused, so repeated calls do not stack frames. One that was
        // taken out of this cell from outside is replaced.
        if (!selectedOverlayImage_ || selectedOverlayImage_->superview() != this) {
            selectedOverlayImage_ = std::make_shared<ui::ImageView>(
                Rect(6, 3, nonNegative(own.width() - 10), nonNegative(own.height() - 6)));
            selectedOverlayImage_->setImage(GuideArtwork::imageNamed("gridcel_selected"));
            addSubview(selectedOverlayImage_);
        }
    } else if (selectedOverlayImage_) {
        selectedOverlayImage_->removeFromSuperview();
        selectedOverlayImage_.reset();
    }

    if (!nowPlaying_) {
        if (playbackProgressImage_) {
            playbackProgressImage_->removeFromSuperview();
            playbackProgressImage_.reset();
        }
        setBackgroundColor(Color::clearColor());
    } else {
        const double date
            = dateInPlayerStream.value_or(platform::Date { platform::Clock::current().now() }).secondsSince1970;
        // No duration, no bar: the coefficient of an empty programme would be infinite.
        const double duration = getEpgDuration();
        timeToPixelsCoefficient_ = duration > 0 ? float(own.width() / duration) : 0.0f;
        const double start = getEpgStartDate().value_or(platform::Date {}).secondsSince1970;
        const double elapsed = date - start;
        setBackgroundColor(Color::blackColor());
        const Rect content = internalView_->bounds();
        // The image is chosen when the bar is made, so a theme manager set during play shows its
        // image once the bar is made anew.
        if (!playbackProgressImage_ || playbackProgressImage_->superview() != internalView_.get()) {
            playbackProgressImage_ = std::make_shared<ui::ImageView>(Rect(0, 0, 0, content.height()));
            playbackProgressImage_->setImage(progressImage());
            // Below the label, so the bar never covers the title.
            internalView_->insertSubviewBelow(playbackProgressImage_, labelView_.get());
        }
        Rect bar = playbackProgressImage_->frame();
        // In a cell 300 wide, 900 s of 3600 s give 75 points. A date before the start gives 0, and
        // one past the end stops at the cell's width, of which internalView_ clips what lies
        // beyond its own bounds.
        bar.size.width = std::min(nonNegative(elapsed * timeToPixelsCoefficient_), own.width());
        playbackProgressImage_->setFrame(bar);
    }
    // The internal view's background is set clear in the constructor, so the bar shows through
    // behind the title.
    labelView_->setBackgroundColor(internalView_->backgroundColor());
}

UIControlForEPGProgram* findControlForEPGAtIndex(const ui::View& row, int programIndex, int channelIndex)
{
    // Both indexes are 0 until the screen sets them, so a cell not yet numbered matches a search
    // for 0 and 0. The row keeps ownership of the cell returned.
    for (const auto& sub : row.subviews())
        if (auto* cell = dynamic_cast<UIControlForEPGProgram*>(sub.get()))
            if (cell->programIndex() == programIndex && cell->channelIndex() == channelIndex) return cell;
    return nullptr;
}
