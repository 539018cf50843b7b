#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/util/QNLocalization.h"
#include "graphics/Rect.h"
#include "screens/common/ControllerCleanup.h"
#include "screens/multiscreen/RemoteViewControllerLayout.h"
#include "ui/ViewController.h"

class AppDelegateProtocol;
class PresentingControllerProtocol;

namespace ui {
class Button;
class GestureRecognizer;
}  // namespace ui

// The soft remote control, shown in the popover of a tab screen's remote-control button: a key pad
// and a touch pad (one shown at a time, swapped by the pad switch) above the function keys. Every
// key and every touch-pad gesture sends its key code to the companion device through the device's
// own key operation; without a companion nothing is sent. A pressed key shows its selected image
// for half a second, sent or not. A key that cannot go out is logged, not shown.
//
// The touch pad is cut into a three-by-three grid of zones: a single tap sends the code of its zone
// (volume up, up, EPG up / left, centre, right / volume down, down, EPG down), a double tap in the
// centre 6, a swipe left, right, up or down 7, 8, 10 or 11. Main thread.
class RemoteViewController : public ui::ViewController, public ControllerCleanup, public QNLocalization {
public:
    struct Key {
        int64_t tag;
        const char* image;
        int32_t code;
    };
    // The key table, by tag from 200.
    static constexpr std::array<Key, 23> kKeys { {
        { 200, "Remote_Key_Red", 88 },
        { 201, "Remote_Key_Green", 89 },
        { 202, "Remote_Key_Yellow", 90 },
        { 203, "Remote_Key_Blue", 91 },
        { 204, "Remote_Key_Mute", 94 },
        { 205, "Remote_Key_Rec", 9 },
        { 206, "Remote_Key_Stop", 5 },
        { 207, "Remote_Key_Swap", 24 },
        { 208, "Remote_Key_Menu", 2 },
        { 209, "Remote_Key_EPG", 0 },
        { 210, "Remote_Key_Exit", 3 },
        { 211, "Remote_Key_1", 49 },
        { 212, "Remote_Key_2", 50 },
        { 213, "Remote_Key_3", 51 },
        { 214, "Remote_Key_4", 52 },
        { 215, "Remote_Key_5", 53 },
        { 216, "Remote_Key_6", 54 },
        { 217, "Remote_Key_7", 55 },
        { 218, "Remote_Key_8", 56 },
        { 219, "Remote_Key_9", 57 },
        { 220, "Remote_Key_OK", 23 },
        { 221, "Remote_Key_0", 48 },
        { 222, "Remote_Key_Del", 40 },
    } };
    static constexpr int64_t kFirstKeyTag = 200;
    static constexpr int64_t kPadSwitchTag = 1000;
    static constexpr double kKeySelectionDuration = 0.5;
    static constexpr graphics::Size kPopoverContentSize { 327, 500 };

    // Codes of the touch pad.
    static constexpr int32_t kCodeCenter = 23, kCodeLeft = 19, kCodeRight = 21, kCodeUp = 20, kCodeDown = 22;
    static constexpr int32_t kCodeVolumeUp = 92, kCodeVolumeDown = 93, kCodeEPGUp = 15, kCodeEPGDown = 16;
    static constexpr int32_t kCodeDoubleTap = 6, kCodeSwipeLeft = 7, kCodeSwipeRight = 8, kCodeSwipeUp = 10,
                             kCodeSwipeDown = 11;

    static std::shared_ptr<RemoteViewController> remoteViewController(
        std::weak_ptr<PresentingControllerProtocol> delegate);
    // Takes the application's delegate and builds the key-code table.
    RemoteViewController();
    ~RemoteViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void didReceiveMemoryWarning() override;

    // The action of every key and of the pad switch.
    void keyPressed(ui::Button& button);
    void deselectKeyButton(ui::Button& button);
    void handleSingleTap(ui::GestureRecognizer& recognizer);
    void handleDoubleTap(ui::GestureRecognizer& recognizer);
    void handleSwipeLeft(ui::GestureRecognizer& recognizer);
    void handleSwipeRight(ui::GestureRecognizer& recognizer);
    void handleSwipeUp(ui::GestureRecognizer& recognizer);
    void handleSwipeDown(ui::GestureRecognizer& recognizer);

    // The key pad's button with the tag, else the bottom view's, else nothing.
    ui::Button* findButtonWithTag(int64_t tag) const;
    // The nine zones from the gesture view's bounds.
    void setupTouchRects();
    // The rows of the function keys from the bottom view's height.
    void layoutButtons();
    void setupImagesForRemoteKeys();

    // ControllerCleanup: the screen observes nothing.
    void uninitializeController() override { }
    // QNLocalization: the keys carry no text.
    void localizeResources() override { }

    std::weak_ptr<PresentingControllerProtocol> delegate() const { return delegate_; }
    const RemoteViewControllerOutlets& outlets() const { return outlets_; }
    const std::vector<int32_t>& keyCodeMap() const { return keyCodeMap_; }
    const graphics::Rect& centerRect() const { return centerRect_; }
    const graphics::Rect& leftRect() const { return leftRect_; }
    const graphics::Rect& rightRect() const { return rightRect_; }
    const graphics::Rect& upRect() const { return upRect_; }
    const graphics::Rect& downRect() const { return downRect_; }
    const graphics::Rect& volUpRect() const { return volUpRect_; }
    const graphics::Rect& volDownRect() const { return volDownRect_; }
    const graphics::Rect& epgUpRect() const { return epgUpRect_; }
    const graphics::Rect& epgDownRect() const { return epgDownRect_; }

private:
    void sendKeyCode(int32_t code);
    void wireActions();

    std::weak_ptr<PresentingControllerProtocol> delegate_;
    RemoteViewControllerOutlets outlets_;
    graphics::Rect centerRect_, leftRect_, rightRect_, upRect_, downRect_;
    graphics::Rect volUpRect_, volDownRect_, epgUpRect_, epgDownRect_;
    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::vector<int32_t> keyCodeMap_;
};
