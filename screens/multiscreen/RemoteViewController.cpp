/*
 * Turns key presses, taps and swipes into key codes for the companion device. Buttons find their
 * code through their tag, taps through the ninth of the touch pad they land in, and swipes through
 * their direction; all of them end in sendKeyCode(). The outlets made in loadView() must exist
 * before viewDidLoad() wires them. Touch zones and key rows are computed from the current bounds
 * and computed again after each layout pass.
 */
#include "screens/multiscreen/RemoteViewController.h"

#include "multiscreen/MSEGenericDevice.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/common/ScreenImage.h"
#include "screens/multiscreen/MSECommandDelivery.h"
#include "shell/AppDelegateProtocol.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/TapGestureRecognizer.h"

std::shared_ptr<RemoteViewController> RemoteViewController::remoteViewController(
    std::weak_ptr<PresentingControllerProtocol> delegate)
{
    auto screen = std::make_shared<RemoteViewController>();
    screen->delegate_ = std::move(delegate);
    return screen;
}

RemoteViewController::RemoteViewController()
    : appDelegate_(std::dynamic_pointer_cast<AppDelegateProtocol>(ui::Application::shared().delegate()))
{
    // keyPressed() reads this table at tag minus kFirstKeyTag, so kKeys must list its keys by
    // ascending tag without gaps, starting at kFirstKeyTag; a key out of place would send another
    // key's code.
    keyCodeMap_.reserve(kKeys.size());
    for (const auto& key : kKeys)
        keyCodeMap_.push_back(key.code);
}

RemoteViewController::~RemoteViewController()
{
    // A selection still waiting to be cleared finds nothing to clear.
    platform::RunLoop::main().cancelPerforms(this);
}

void RemoteViewController::loadView()
{
    outlets_ = RemoteViewControllerLayout::load();
    setView(outlets_.view);
}

void RemoteViewController::viewDidLoad()
{
    setContentSizeForViewInPopover(kPopoverContentSize);
    // A single tap counts only once it is neither the first tap of a double tap nor a swipe.
    for (const auto& other :
        std::initializer_list<std::shared_ptr<ui::GestureRecognizer>> { outlets_.doubleTapGesture,
            outlets_.swipeLeftGesture, outlets_.swipeRightGesture, outlets_.swipeUpGesture, outlets_.swipeDownGesture })
        outlets_.singleTapGesture->requireGestureRecognizerToFail(other);
    wireActions();
    setupTouchRects();
    layoutButtons();
    setupImagesForRemoteKeys();
}

void RemoteViewController::wireActions()
{
    // The recognizers and buttons belong to views this controller owns, so their handlers hold it
    // weakly to avoid an ownership cycle.
    std::weak_ptr<RemoteViewController> weakSelf = std::static_pointer_cast<RemoteViewController>(shared_from_this());
    auto gesture = [&](const std::shared_ptr<ui::GestureRecognizer>& recognizer,
                       void (RemoteViewController::*handler)(ui::GestureRecognizer&)) {
        recognizer->addTarget(this, [weakSelf, handler](ui::GestureRecognizer& r) {
            if (auto self = weakSelf.lock()) ((*self).*handler)(r);
        });
    };
    gesture(outlets_.singleTapGesture, &RemoteViewController::handleSingleTap);
    gesture(outlets_.doubleTapGesture, &RemoteViewController::handleDoubleTap);
    gesture(outlets_.swipeLeftGesture, &RemoteViewController::handleSwipeLeft);
    gesture(outlets_.swipeRightGesture, &RemoteViewController::handleSwipeRight);
    gesture(outlets_.swipeUpGesture, &RemoteViewController::handleSwipeUp);
    gesture(outlets_.swipeDownGesture, &RemoteViewController::handleSwipeDown);

    // One handler serves the keys and the pad switch; keyPressed() tells them apart by tag.
    auto press = [weakSelf](ui::Control& sender) {
        auto self = weakSelf.lock();
        if (auto* button = dynamic_cast<ui::Button*>(&sender); self && button) self->keyPressed(*button);
    };
    for (const auto& key : kKeys)
        if (auto* button = findButtonWithTag(key.tag)) button->addTarget(this, ui::ControlEventTouchUpInside, press);
    if (auto* padSwitch = findButtonWithTag(kPadSwitchTag))
        padSwitch->addTarget(this, ui::ControlEventTouchUpInside, press);
}

void RemoteViewController::viewDidLayoutSubviews()
{
    // The zones and rows depend on the view sizes, so a resize without this step would leave taps
    // matched against the old areas.
    setupTouchRects();
    layoutButtons();
}

void RemoteViewController::didReceiveMemoryWarning()
{
    ui::ViewController::didReceiveMemoryWarning();
}

// Looks through the direct subviews of the key pad first, then of the bottom view, and takes the
// first button with the tag. Gives null when there is none or the views are not loaded yet. The
// pointer does not own the button.
ui::Button* RemoteViewController::findButtonWithTag(int64_t tag) const
{
    for (const auto* container : { outlets_.keyPadView.get(), outlets_.bottomView.get() }) {
        if (!container) continue;
        for (const auto& subview : container->subviews())
            if (subview->tag() == tag)
                if (auto* button = dynamic_cast<ui::Button*>(subview.get())) return button;
    }
    return nullptr;
}

void RemoteViewController::keyPressed(ui::Button& button)
{
    const int64_t tag = button.tag();
    if (tag == kPadSwitchTag) {
        // The switch is selected while the key pad shows.
        const bool keyPadShown = button.isSelected();
        outlets_.keyPadView->setHidden(keyPadShown);
        outlets_.touchPadView->setHidden(!keyPadShown);
        button.setSelected(!button.isSelected());
        return;
    }
    // A tag outside the table sends nothing and selects nothing; kFirstKeyTag + 15 would read
    // entry 15.
    const int64_t index = tag - kFirstKeyTag;
    if (index < 0 || index >= int64_t(keyCodeMap_.size())) return;
    sendKeyCode(keyCodeMap_[size_t(index)]);

    // The key lights up whether or not a companion received the code.
    button.setSelected(true);
    // The view or the controller may be gone by the time the selection ends, so both are held
    // weakly. Passing this to perform() lets the destructor cancel the call.
    std::weak_ptr<ui::View> weakButton = button.weak_from_this();
    std::weak_ptr<RemoteViewController> weakSelf = std::static_pointer_cast<RemoteViewController>(shared_from_this());
    platform::RunLoop::main().perform(
        [weakSelf, weakButton] {
            auto self = weakSelf.lock();
            auto view = weakButton.lock();
            if (auto* pressed = dynamic_cast<ui::Button*>(view.get()); self && pressed)
                self->deselectKeyButton(*pressed);
        },
        kKeySelectionDuration, { platform::kRunLoopCommonModes }, this);
}

void RemoteViewController::deselectKeyButton(ui::Button& button)
{
    button.setSelected(false);
}

void RemoteViewController::sendKeyCode(int32_t code)
{
    auto app = appDelegate_.lock();
    // Asked again for each key, so a newly chosen companion gets the next one. Without a companion
    // the key is dropped silently; the log line is for a companion that could not be reached.
    auto companion = app ? app->getCompanionMSEDevice() : nullptr;
    if (!companion) return;
    if (!MSECommandDelivery::send(*companion, [code](MSEGenericDevice& device) { device.keyPressed(code); }))
        platform::log("RemoteViewController - key %d not sent: the companion device cannot be reached", code);
}

void RemoteViewController::handleSingleTap(ui::GestureRecognizer& recognizer)
{
    if (recognizer.state() != ui::GestureRecognizer::Recognized) return;
    // The point is taken in the gesture view's coordinates, the same ones setupTouchRects() uses.
    // On a 300 x 300 pad, a tap at (150, 40) falls in the top middle zone and sends kCodeUp.
    const graphics::Point point = recognizer.locationInView(outlets_.gestureView.get());
    const std::pair<const graphics::Rect*, int32_t> zones[] = {
        { &centerRect_, kCodeCenter },
        { &leftRect_, kCodeLeft },
        { &rightRect_, kCodeRight },
        { &upRect_, kCodeUp },
        { &downRect_, kCodeDown },
        { &volUpRect_, kCodeVolumeUp },
        { &volDownRect_, kCodeVolumeDown },
        { &epgUpRect_, kCodeEPGUp },
        { &epgDownRect_, kCodeEPGDown },
    };
    // The first zone that contains the point wins, so one tap sends at most one code.
    for (const auto& [zone, code] : zones)
        if (zone->contains(point)) {
            sendKeyCode(code);
            return;
        }
}

void RemoteViewController::handleDoubleTap(ui::GestureRecognizer& recognizer)
{
    if (recognizer.state() != ui::GestureRecognizer::Recognized) return;
    // Outside the centre a double tap sends nothing, not even a single tap's code, because the
    // single tap needs the double tap to fail.
    if (centerRect_.contains(recognizer.locationInView(outlets_.gestureView.get()))) sendKeyCode(kCodeDoubleTap);
}

// Unlike taps, swipes ignore where on the pad they happen; this holds for all four directions.
void RemoteViewController::handleSwipeLeft(ui::GestureRecognizer& recognizer)
{
    if (recognizer.state() == ui::GestureRecognizer::Recognized) sendKeyCode(kCodeSwipeLeft);
}

void RemoteViewController::handleSwipeRight(ui::GestureRecognizer& recognizer)
{
    if (recognizer.state() == ui::GestureRecognizer::Recognized) sendKeyCode(kCodeSwipeRight);
}

void RemoteViewController::handleSwipeUp(ui::GestureRecognizer& recognizer)
{
    if (recognizer.state() == ui::GestureRecognizer::Recognized) sendKeyCode(kCodeSwipeUp);
}

void RemoteViewController::handleSwipeDown(ui::GestureRecognizer& recognizer)
{
    if (recognizer.state() == ui::GestureRecognizer::Recognized) sendKeyCode(kCodeSwipeDown);
}

// Splits the pad into a 3 x 3 grid: arrows around the centre, volume in the left corners, EPG in
// the right ones. For 300 x 240, cw is 100 and ch is 80, so the last column starts at 200 and the
// last row at 160. Without a gesture view the zones have no size.
void RemoteViewController::setupTouchRects()
{
    const graphics::Size size = outlets_.gestureView ? outlets_.gestureView->bounds().size : graphics::Size {};
    const double w = size.width, h = size.height;
    const double cw = w / 3, ch = h / 3;
    const double right = w - cw, bottom = h - ch;
    centerRect_ = { cw, ch, cw, ch };
    upRect_ = { cw, 0, cw, ch };
    downRect_ = { cw, bottom, cw, ch };
    leftRect_ = { 0, ch, cw, ch };
    rightRect_ = { right, ch, cw, ch };
    volUpRect_ = { 0, 0, cw, ch };
    volDownRect_ = { 0, bottom, cw, ch };
    epgUpRect_ = { right, 0, cw, ch };
    epgDownRect_ = { right, bottom, cw, ch };
}

void RemoteViewController::layoutButtons()
{
    if (!outlets_.bottomView) return;
    // Rows 45, 80 and 80 points high: a gap g above the first, 2g between them and g below the last.
    const double g = (outlets_.bottomView->bounds().height() - 205) / 6;
    // Changes only the vertical position; the horizontal position and the size stay as the layout
    // set them.
    auto place = [this](std::initializer_list<int64_t> tags, double y) {
        for (int64_t tag : tags)
            if (auto* button = findButtonWithTag(tag)) {
                auto frame = button->frame();
                frame.origin.y = y;
                button->setFrame(frame);
            }
    };
    // A bottom view 265 points high gives g = 10: the rows start at 10, 75 and 175, and the last
    // ends at 255, leaving 10 below. Under 205 points g turns negative and the rows overlap.
    place({ 200, 201, 202, 203 }, g);
    place({ 204, 205, 206, kPadSwitchTag }, 3 * g + 45);
    place({ 207, 208, 209, 210 }, 5 * g + 125);
}

void RemoteViewController::setupImagesForRemoteKeys()
{
    for (const auto& key : kKeys) {
        auto* button = findButtonWithTag(key.tag);
        if (!button) continue;
        const std::string base = key.image;
        const auto normal = screens::screenImage(base);
        button->setImage(normal, ui::ControlStateNormal);
        // Touching a key does not change its picture; the selected state set by keyPressed() does.
        button->setImage(normal, ui::ControlStateHighlighted);
        button->setImage(screens::screenImage(base + "_Selected"), ui::ControlStateSelected);
    }
    if (auto* padSwitch = findButtonWithTag(kPadSwitchTag)) {
        // The switch shows the pad it leads to: the key pad while the touch pad is visible, and
        // the touch pad while the key pad is.
        padSwitch->setImage(screens::screenImage("Remote_Key_Keypad"), ui::ControlStateNormal);
        padSwitch->setImage(screens::screenImage("Remote_Key_Touchpad"), ui::ControlStateSelected);
    }
    outlets_.gestureView->setImage(screens::screenImage("Remote_Touchpad"));
}
