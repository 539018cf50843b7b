/*
 * Keeps a screen's playback area, content area and popover in step with the application's state.
 * setUp has to run first: it stores the views, records their unfolded frames and starts observing
 * the full-screen notification. A press on the toggle changes only the application's state; the
 * notification that follows leads to a two-step animation here. A generation number and a list of
 * interaction guards tie those delayed steps to the controller's life, so uninitializeController
 * can cancel them. One popover is held at a time, and the detail functions also clean up the
 * screen inside it.
 */
#include "screens/common/ScreenController.h"

#include <algorithm>

#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "screens/common/ScreenImage.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "shell/SharedContentPlayer.h"
#include "shell/SharedDetailInfoController.h"
#include "shell/UIGaleryControlForContainerContent.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/IgnoringInteractionGuard.h"
#include "ui/PopoverController.h"
#include "ui/ScrollView.h"
#include "ui/View.h"
#include "ui/ViewAnimation.h"
#include "ui/ViewController.h"

namespace {

constexpr const char* kLoginEntryInfoKey = "LOGIN_ENTRY_INFO_KEY";

// localized-keys
constexpr const char* kParentalRestrictionKey = "PARENTAL_RESTRICTION_TXT";

}  // namespace

ScreenController::ScreenController()
    : appDelegate_(std::dynamic_pointer_cast<AppDelegateProtocol>(ui::Application::shared().delegate()))
{
    // Null when there is no application or it offers no player, so each later use of the player
    // tests for that.
    if (auto app = appDelegate()) player_ = app->getSharedContentPlayer();
}

ScreenController::~ScreenController()
{
    // Pending animation steps hold only weak references and return early once the controller is
    // gone, so they would not end their guards. Ending them here keeps user interaction from
    // staying blocked.
    for (auto& guard : interactionGuards_)
        guard->end();
    if (popoverController_) popoverController_->dismissPopoverAnimated(false);
}

void ScreenController::setUp(ScreenControllerOutlets outlets)
{
    view_ = std::move(outlets.view);
    playbackBackgroundView_ = std::move(outlets.playbackBackgroundView);
    detailInfoView_ = std::move(outlets.detailInfoView);
    contentView_ = std::move(outlets.contentView);
    toggleFullscreenMode_ = std::move(outlets.toggleFullscreenMode);
    // These two frames are the unfolded layout. Later layouts are computed from them and not from
    // the current frames, so they must be taken before anything is folded.
    playbackAreaFrame_ = playbackBackgroundView_->frame();
    contentFrame_ = contentView_->frame();

    // Requires that a shared_ptr already owns the controller, which is why this work cannot move
    // into the constructor.
    std::weak_ptr<ScreenController> weakSelf = weak_from_this();
    toggleFullscreenMode_->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->toggleFullscreenButtonPressed();
    });
    fullScreenToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(kChangeFullScreenModeNotification), nullptr, [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->fullScreenModeChange();
        });
}

void ScreenController::viewDidAppear(bool animated)
{
    auto app = appDelegate();
    if (!app || !view_) return;
    // The panel and the player are shared between screens: the one that appears takes their views
    // from wherever they were and fits them to its own layout.
    if (auto panel = app->getSharedDetailInfoController()) {
        auto panelView = panel->removeFromSupperViewAndGetView();
        detailInfoView_->addSubview(panelView);
        panel->changeFrame(detailInfoView_->bounds());
    }
    if (player_) {
        auto playerView = player_->removeFromSupperViewAndGetView();
        view_->insertSubviewAbove(playerView, detailInfoView_.get());
        player_->changeFrame(ScreenControllerLayout::player);
        player_->setHidden(modeIsFullscreen_);
    }
    detailInfoView_->setHidden(modeIsFullscreen_);
}

void ScreenController::uninitializeController()
{
    fullScreenToken_.reset();
    dismissPopover(false);
    // Makes animation steps still on their way return at their generation check. They then skip
    // endResizing, so the guards have to be ended below.
    ++resizeGeneration_;
    for (auto& guard : interactionGuards_)
        guard->end();
    interactionGuards_.clear();
}

void ScreenController::disablePlayback()
{
    fullScreenIsForced_ = true;
    detailInfoView_->setHidden(false);
    detailInfoView_->setAlpha(1);
    if (player_) {
        player_->setHidden(false);
        player_->setAlpha(1);
    }
    layOutPlaybackArea(true);
    // Without the observer, a later full-screen notification cannot unfold the area again.
    fullScreenToken_.reset();
    toggleFullscreenMode_->setHidden(true);
}

// Closes whichever popover is open without comparing the controller; dismissDetailPopoverOf is the
// variant that checks it and cleans up its content.
void ScreenController::requestDissmisOfViewController(ui::ViewController&)
{
    dismissPopover(true);
}

void ScreenController::replacePopover(std::shared_ptr<ui::PopoverController> popover)
{
    dismissPopover(false);
    popoverController_ = std::move(popover);
}

void ScreenController::dismissPopover(bool animated)
{
    if (!popoverController_) return;
    // Moving the pointer out first empties the member, so a call arriving during the dismissal
    // finds no current popover and does not handle it twice.
    auto popover = std::move(popoverController_);
    popover->dismissPopoverAnimated(animated);
}

void ScreenController::presentDetailPopover(std::shared_ptr<ui::ViewController> detail, const graphics::Rect& anchor,
    std::weak_ptr<ui::PopoverControllerDelegate> delegate)
{
    auto popover = popoverController_;
    if (popover) {
        // The outgoing screen must be cleaned up before the new content replaces it, as it is
        // reached only through the popover here.
        if (auto old = std::dynamic_pointer_cast<ControllerCleanup>(popover->contentViewController()))
            old->uninitializeController();
        popover->setContentViewController(std::move(detail));
    } else {
        popover = std::make_shared<ui::PopoverController>(std::move(detail));
        replacePopover(popover);
    }
    popover->setDelegate(std::move(delegate));
    popover->setPopoverContentSize(ui::Size { 600, 370 });
    popover->presentPopoverFromRect(anchor, view().get(), ui::PopoverArrowDirectionAny, true);
}

void ScreenController::dismissDetailPopoverOf(ui::ViewController& controller)
{
    // The local copy keeps the popover alive while detailPopoverWasDismissed drops the member.
    auto popover = popoverController_;
    if (!popover || popover->contentViewController().get() != &controller) return;
    popover->dismissPopoverAnimated(true);
    detailPopoverWasDismissed(*popover);
}

void ScreenController::detailPopoverWasDismissed(ui::PopoverController& popover)
{
    // Ignores a popover that is no longer the current one. As the member is emptied at the end, a
    // second report for the same popover stops here and its content is cleaned up once.
    if (popoverController_.get() != &popover) return;
    if (auto cleanup = std::dynamic_pointer_cast<ControllerCleanup>(popover.contentViewController()))
        cleanup->uninitializeController();
    replacePopover(nullptr);
}

void ScreenController::closeDetailPopover()
{
    auto popover = popoverController_;
    if (!popover) return;
    popover->dismissPopoverAnimated(false);
    detailPopoverWasDismissed(*popover);
}

// Gives a 1 x 1 anchor at the centre of the visible part of the hit's poster, in root view
// coordinates. With visible rows of 1000 x 600 at the origin and a poster at (940, 100) sized 180
// x 200, the clipped part is 60 x 200 and the anchor lies at (970, 200). Without a poster the
// gallery row is used, and without a row the whole visible area.
ui::Rect ScreenController::detailAnchorInRows(const ui::ScrollView& rows, int32_t row, int32_t position) const
{
    const ui::View* root = view().get();
    const ui::Rect visible = rows.convertRectTo(rows.bounds(), root);
    ui::Rect area = visible;
    if (auto gallery = UIGaleryControlForContainerContent::findControlForContainerAtIndex(rows, row)) {
        if (auto poster = gallery->getPosterViewForEntryAtIndex(position))
            area = poster->convertRectTo(poster->bounds(), root).intersection(visible);
        else
            area = gallery->convertRectTo(gallery->bounds(), root).intersection(visible);
    }
    // A poster or row scrolled fully out of view leaves no intersection, so the popover points at
    // the middle of the rows instead.
    if (area.isNull()) area = visible;
    return ui::Rect(area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2, 1, 1);
}

// True means the PIN request has taken over and the caller must not open the item itself; `open`
// then runs on success, if this controller still exists. False means `open` was not used and the
// caller goes on, which includes a restricted item when no master PIN is available.
bool ScreenController::askForParentalPinFirst(const std::shared_ptr<BrowserViewModel>& item, std::function<void()> open)
{
    auto app = appDelegate();
    if (!app || !app->isContentRestrictedForCurrentUser(item) || !app->isMasterPassAvailable()) return false;
    std::weak_ptr<ScreenController> weakSelf = weak_from_this();
    app->requestParentalyUnlockedDeviceWithInvocationOnSuccess([weakSelf, open = std::move(open)] {
        if (auto self = weakSelf.lock()) open();
    });
    return true;
}

std::shared_ptr<ParentalRestrictionManipulator> ScreenController::makeParentalManipulator()
{
    const std::string text = localized(kParentalRestrictionKey);
    return ParentalRestrictionManipulator::restrictionManipulatorWithImage(
        screens::screenImage("Poster_parental"), text, text);
}

// Returns null when the notification carries no login entry, so callers must test the result.
std::shared_ptr<LoginEntryInfo> ScreenController::loginEntryInfoOf(const platform::Notification& notification)
{
    if (const auto* ref = notification.userInfo[kLoginEntryInfoKey].object()) return ref->get<LoginEntryInfo>();
    return nullptr;
}

void ScreenController::toggleFullscreenButtonPressed()
{
    // Nothing is resized here: the change comes back through the notification, which reaches the
    // other observing screens too.
    if (auto app = appDelegate()) app->setInFullScreenModeState(!app->getInFullScreenModeState());
}

void ScreenController::fullScreenModeChange()
{
    auto app = appDelegate();
    if (!app) return;
    const bool state = app->getInFullScreenModeState();
    // A repeated notification with the same state starts no animation, but the button's selected
    // state is still set below.
    if (state != modeIsFullscreen_) {
        if (modeIsFullscreen_)
            shrinkContentView();
        else
            expandContentView();
        modeIsFullscreen_ = state;
    }
    toggleFullscreenMode_->setSelected(modeIsFullscreen_);
}

// Folding moves the content's top up by the area's height and adds that height, so its bottom edge
// stays put. If the area were 300 high, content at y 300 with height 400 would go to y 0 with
// height 700. Starting from the recorded frames, repeated calls do not add up.
void ScreenController::layOutPlaybackArea(bool collapsed)
{
    ui::Rect area = playbackAreaFrame_;
    ui::Rect content = contentFrame_;
    if (collapsed) {
        area.size.height = 0;
        content.origin.y -= kPlaybackAreaHeight;
        content.size.height += kPlaybackAreaHeight;
    }
    playbackBackgroundView_->setFrame(area);
    contentView_->setFrame(content);
}

std::shared_ptr<ui::IgnoringInteractionGuard> ScreenController::beginResizing()
{
    auto guard = std::make_shared<ui::IgnoringInteractionGuard>();
    // The list holds the guard as well as the animation steps do, so teardown can end it if the
    // last step never gets that far. Overlapping resizes each have their own entry.
    interactionGuards_.push_back(guard);
    return guard;
}

void ScreenController::endResizing(const std::shared_ptr<ui::IgnoringInteractionGuard>& guard)
{
    guard->end();
    interactionGuards_.erase(
        std::remove(interactionGuards_.begin(), interactionGuards_.end(), guard), interactionGuards_.end());
}

// Fades the player and the panel out, then folds the playback area away while the content moves
// up into its place.
void ScreenController::expandContentView()
{
    // Read once so that both steps agree. Off screen only the frames change: the shared player may
    // be in another screen's view by then, and its visibility must be left alone.
    const bool inWindow = view_->isInWindow();
    auto player = player_;
    auto detail = detailInfoView_;
    auto fade = [&](double alpha, bool hidden) {
        detail->setHidden(hidden);
        detail->setAlpha(alpha);
        if (player) {
            player->setHidden(hidden);
            player->setAlpha(alpha);
        }
    };
    if (inWindow) fade(1, false);

    auto guard = beginResizing();
    std::weak_ptr<ScreenController> weakSelf = weak_from_this();
    const uint64_t generation = resizeGeneration_;
    ui::ViewAnimation::animate(
        kResizeStepDuration,
        [&] {
            if (inWindow) {
                detail->setAlpha(0);
                if (player) player->setAlpha(0);
            }
        },
        [weakSelf, generation, guard, inWindow](bool) {
            auto self = weakSelf.lock();
            if (!self || self->resizeGeneration_ != generation) return;
            ui::ViewAnimation::animate(
                kResizeStepDuration,
                [&] {
                    if (inWindow) {
                        self->detailInfoView_->setHidden(true);
                        // Hiding now does the concealing, so alpha goes back to 1; viewDidAppear
                        // later changes only the hidden flag and would otherwise show a
                        // transparent player.
                        self->detailInfoView_->setAlpha(1);
                        if (self->player_) {
                            self->player_->setHidden(true);
                            self->player_->setAlpha(1);
                        }
                    }
                    self->layOutPlaybackArea(true);
                },
                [weakSelf, generation, guard](bool) {
                    auto self = weakSelf.lock();
                    if (!self || self->resizeGeneration_ != generation) return;
                    // Runs after the fold, when the content view has its final height, and before
                    // interaction is allowed again.
                    self->refreshContentForNewSize();
                    self->endResizing(guard);
                });
        });
}

// Unfolds the playback area while the content moves down, then fades the player and the panel in.
void ScreenController::shrinkContentView()
{
    const bool inWindow = view_->isInWindow();
    auto guard = beginResizing();
    std::weak_ptr<ScreenController> weakSelf = weak_from_this();
    const uint64_t generation = resizeGeneration_;
    ui::ViewAnimation::animate(
        kResizeStepDuration, [&] { layOutPlaybackArea(false); },
        [weakSelf, generation, guard, inWindow](bool) {
            auto self = weakSelf.lock();
            if (!self || self->resizeGeneration_ != generation) return;
            // The content has its final size after this first step, so it is refreshed before the
            // fade and not at the end as in expandContentView.
            self->refreshContentForNewSize();
            auto detail = self->detailInfoView_;
            auto player = self->player_;
            auto area = self->playbackBackgroundView_;
            if (inWindow) {
                detail->setHidden(false);
                // Shown but transparent, so the next step has something to fade in.
                detail->setAlpha(0);
                if (player) {
                    player->setHidden(false);
                    player->setAlpha(0);
                }
            }
            ui::ViewAnimation::animate(
                kResizeStepDuration,
                [&] {
                    // Off screen this step changes nothing, but its completion is still needed to
                    // end the guard.
                    if (!inWindow) return;
                    for (const auto& v : { std::shared_ptr<ui::View>(player), detail, area }) {
                        if (!v) continue;
                        v->setHidden(false);
                        v->setAlpha(1);
                    }
                },
                [weakSelf, generation, guard](bool) {
                    auto self = weakSelf.lock();
                    if (!self || self->resizeGeneration_ != generation) return;
                    self->endResizing(guard);
                });
        });
}
