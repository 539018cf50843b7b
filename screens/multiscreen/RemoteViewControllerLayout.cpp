/*
 * Builds the remote control's view tree from the constant frames and hands it over as a struct of
 * shared pointers. The keys are not in that struct: the controller finds them by tag, so the tags
 * given here have to agree with its key table and its pad switch tag. Images, actions and the
 * final y of the function keys are left to the controller.
 */
#include "screens/multiscreen/RemoteViewControllerLayout.h"

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/View.h"

namespace {

using L = RemoteViewControllerLayout;

// The key is not returned; the parent's subviews keep it, and its tag is the way back to it.
void addKey(ui::View& parent, int64_t tag, const graphics::Rect& frame)
{
    auto key = std::make_shared<ui::Button>(frame);
    key->setTag(tag);
    parent.addSubview(key);
}

}  // namespace

RemoteViewControllerOutlets RemoteViewControllerLayout::load()
{
    RemoteViewControllerOutlets o;
    o.view = ui::View::make(view);
    o.view->setBackgroundColor(ui::Color::fromBytes(28, 30, 35));

    o.centerView = ui::View::make(centerView);
    o.view->addSubview(o.centerView);

    o.keyPadView = ui::View::make(keyPadView);
    // Both pads fill the same frame, so one has to start hidden; the touch pad goes with a pad
    // switch that starts unselected.
    o.keyPadView->setHidden(true);
    o.centerView->addSubview(o.keyPadView);
    // Column is i % 3 and row is i / 3: i = 10 gives column 1, row 3, so tag 221 stands at x
    // 117.5, y 182.
    for (int i = 0; i < 12; ++i) {
        // 211-219 are the digits 1 to 9, then OK (220), 0 (221) and Del (222).
        const graphics::Rect frame { padColumns[i % 3], padRows[i / 3], padKey.width, padKey.height };
        addKey(*o.keyPadView, 211 + i, frame);
    }

    o.touchPadView = ui::View::make(touchPadView);
    o.centerView->addSubview(o.touchPadView);
    o.gestureView = std::make_shared<ui::ImageView>(gestureView);
    o.gestureView->setUserInteractionEnabled(true);
    o.touchPadView->addSubview(o.gestureView);

    o.singleTapGesture = std::make_shared<ui::TapGestureRecognizer>();
    o.doubleTapGesture = std::make_shared<ui::TapGestureRecognizer>();
    o.doubleTapGesture->setNumberOfTapsRequired(2);
    o.swipeLeftGesture = std::make_shared<ui::SwipeGestureRecognizer>();
    o.swipeLeftGesture->setDirection(ui::SwipeGestureRecognizer::Left);
    o.swipeRightGesture = std::make_shared<ui::SwipeGestureRecognizer>();
    o.swipeRightGesture->setDirection(ui::SwipeGestureRecognizer::Right);
    o.swipeUpGesture = std::make_shared<ui::SwipeGestureRecognizer>();
    o.swipeUpGesture->setDirection(ui::SwipeGestureRecognizer::Up);
    o.swipeDownGesture = std::make_shared<ui::SwipeGestureRecognizer>();
    o.swipeDownGesture->setDirection(ui::SwipeGestureRecognizer::Down);
    // The element type is spelled out because tap and swipe pointers mixed in one braced list have
    // no common type to deduce.
    for (const auto& recognizer : std::initializer_list<std::shared_ptr<ui::GestureRecognizer>> { o.singleTapGesture,
             o.doubleTapGesture, o.swipeLeftGesture, o.swipeRightGesture, o.swipeUpGesture, o.swipeDownGesture })
        o.gestureView->addGestureRecognizer(recognizer);

    o.bottomView = ui::View::make(bottomView);
    o.view->addSubview(o.bottomView);
    // Red, Green, Yellow, Blue; Mute, Rec, Stop and the pad switch; Swap, Menu, EPG, Exit.
    for (int i = 0; i < 4; ++i)
        addKey(*o.bottomView, 200 + i, { functionColumns[i], 0, functionKeyWidth, colourKeyHeight });
    // The y of 0 is a placeholder: the three rows overlap until layoutButtons() spreads them.
    for (int i = 0; i < 3; ++i)
        addKey(*o.bottomView, 204 + i, { functionColumns[i], 0, functionKeyWidth, functionKeyHeight });
    // The switch takes the fourth column of the middle row, so the run of key tags breaks after
    // 206 and goes on with 207 in the next row.
    addKey(*o.bottomView, 1000, { functionColumns[3], 0, functionKeyWidth, functionKeyHeight });
    for (int i = 0; i < 4; ++i)
        addKey(*o.bottomView, 207 + i, { functionColumns[i], 0, functionKeyWidth, functionKeyHeight });
    return o;
}
