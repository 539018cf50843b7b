#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/Rect.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ControllerCleanup.h"
#include "screens/common/ControllerProtocol.h"
#include "screens/common/ControllerWithPlayback.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/common/ScreenControllerLayout.h"

class AppDelegateProtocol;
class BrowserViewModel;
class LoginEntryInfo;
class ParentalRestrictionManipulator;
class SharedContentPlayer;

namespace ui {
class Button;
class IgnoringInteractionGuard;
class PopoverController;
class PopoverControllerDelegate;
class ScrollView;
class View;
}  // namespace ui

// What the screen controllers of the tab screens share: a view with the playback area above the
// content, into which the one shared player and the one shared detail panel move when the screen
// appears, and which collapses while the application is in full-screen mode ("ChangeFullScreenMode")
// so that the content takes the whole height; the full-screen toggle; the one popover a screen
// keeps open.
//
// Collapsing and restoring run two 0.2 s animations in a row, during which the whole application
// ignores touches; the count taken for that is given back when the second step ends, or at once
// when the controller is uninitialised or goes away first.
//
// Subclasses make themselves through a factory of their own that calls setUp() with their views.
// Main thread.
class ScreenController : public ControllerProtocol,
                         public ControllerCleanup,
                         public ControllerWithPlayback,
                         public PresentingControllerProtocol,
                         public std::enable_shared_from_this<ScreenController> {
public:
    static constexpr double kPlaybackAreaHeight = ScreenControllerLayout::kPlaybackAreaHeight;
    static constexpr double kResizeStepDuration = 0.2;

    ~ScreenController() override;
    ScreenController(const ScreenController&) = delete;
    ScreenController& operator=(const ScreenController&) = delete;

    // ControllerProtocol. viewDidAppear takes the detail panel and the player into this screen.
    void viewDidLoad() override { }
    void viewDidUnload() override { }
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override { }
    void viewWillDisappear(bool animated) override { }
    void viewDidLayoutSubviews() override { }
    void didReceiveMemoryWarning() override { }
    std::shared_ptr<ui::View> view() const override { return view_; }
    void setView(std::shared_ptr<ui::View> view) override { view_ = std::move(view); }

    // ControllerCleanup: stops observing, closes the popover, ends a collapse or restore under way.
    void uninitializeController() override;
    // ControllerWithPlayback.
    void disablePlayback() override;
    // PresentingControllerProtocol: closes the popover (animated) and lets it go.
    void requestDissmisOfViewController(ui::ViewController& controller) override;

    // The toggle's action: asks the application for the other full-screen state.
    void toggleFullscreenButtonPressed();
    // "ChangeFullScreenMode": follows the application's state when it differs from the screen's.
    void fullScreenModeChange();

    bool isCurrentModeFullscreen() const { return modeIsFullscreen_; }
    bool fullScreenIsForced() const { return fullScreenIsForced_; }
    // Whether a collapse or restore is under way.
    bool isResizing() const { return !interactionGuards_.empty(); }

    const std::shared_ptr<ui::View>& detailInfoView() const { return detailInfoView_; }
    const std::shared_ptr<ui::View>& playbackBackgroundView() const { return playbackBackgroundView_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::Button>& toggleFullscreenMode() const { return toggleFullscreenMode_; }
    const std::shared_ptr<SharedContentPlayer>& player() const { return player_; }
    std::shared_ptr<AppDelegateProtocol> appDelegate() const { return appDelegate_.lock(); }
    const std::shared_ptr<ui::PopoverController>& popoverController() const { return popoverController_; }

protected:
    // Takes the application delegate from the application object, and the player from it.
    ScreenController();

    // Keeps the views, wires the toggle and starts following "ChangeFullScreenMode".
    void setUp(ScreenControllerOutlets outlets);
    // Keeps `popover` as the one open popover (the caller presents it), closing the one open before
    // without animation.
    void replacePopover(std::shared_ptr<ui::PopoverController> popover);
    void dismissPopover(bool animated);
    // Shows a detail screen in the one popover, from `anchor` in the controller's view: an open
    // popover takes the new content (its old content is uninitialised first), else a new one opens.
    void presentDetailPopover(std::shared_ptr<ui::ViewController> detail, const graphics::Rect& anchor,
        std::weak_ptr<ui::PopoverControllerDelegate> delegate);
    // The detail screen `controller` asks to be closed: closes its popover (animated) and lets the
    // content go; a request of anything else is ignored.
    void dismissDetailPopoverOf(ui::ViewController& controller);
    // The open popover was closed from outside: uninitialises its content and lets it go.
    void detailPopoverWasDismissed(ui::PopoverController& popover);
    // Closes the open popover at once, uninitialises its content and lets it go.
    void closeDetailPopover();
    // The point a chosen gallery item's detail popover comes from, in the controller's view: the
    // centre of the item's poster as far as it shows in `rows`; without a poster view (its cell is
    // not drawn) the centre of the row's visible part, without the row that of the rows'.
    graphics::Rect detailAnchorInRows(const ui::ScrollView& rows, int32_t row, int32_t position) const;
    // A restricted item, while a master PIN exists, waits for the PIN: `open` runs once the device
    // is unlocked, if the controller is still there. True when the PIN was asked for.
    bool askForParentalPinFirst(const std::shared_ptr<BrowserViewModel>& item, std::function<void()> open);
    // The mask of restricted items in the galleries: the parental poster, the restriction text for
    // the texts.
    static std::shared_ptr<ParentalRestrictionManipulator> makeParentalManipulator();
    // The login that "LoginCompleted" brings; none at log-out.
    static std::shared_ptr<LoginEntryInfo> loginEntryInfoOf(const platform::Notification& notification);

    // Called once the content has its new size after a collapse or restore.
    virtual void refreshContentForNewSize() { }

private:
    void expandContentView();
    void shrinkContentView();
    // The frames of the playback area and the content with and without the playback area.
    void layOutPlaybackArea(bool collapsed);
    std::shared_ptr<ui::IgnoringInteractionGuard> beginResizing();
    void endResizing(const std::shared_ptr<ui::IgnoringInteractionGuard>& guard);

    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::shared_ptr<ui::View> view_;
    std::shared_ptr<ui::View> detailInfoView_;
    std::shared_ptr<ui::View> playbackBackgroundView_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::Button> toggleFullscreenMode_;
    std::shared_ptr<SharedContentPlayer> player_;
    std::shared_ptr<ui::PopoverController> popoverController_;
    graphics::Rect playbackAreaFrame_;  // as laid out with the playback area
    graphics::Rect contentFrame_;  // idem
    bool modeIsFullscreen_ = false;
    bool fullScreenIsForced_ = false;
    // One count of the application's touch guard per collapse or restore under way.
    std::vector<std::shared_ptr<ui::IgnoringInteractionGuard>> interactionGuards_;
    uint64_t resizeGeneration_ = 0;  // bumped by uninitializeController: late steps do nothing
    platform::ObserverToken fullScreenToken_;
};
