/*
 * Builds the screen controllers' view tree from the frames in the header and hands it back as a
 * set of outlets. The order in which subviews are added is their stacking order, so the background
 * goes in first and the opaque content last.
 */
#include "screens/common/ScreenControllerLayout.h"

#include "screens/common/ScreenImage.h"
#include "ui/Button.h"
#include "ui/View.h"

ScreenControllerOutlets ScreenControllerLayout::load()
{
    ScreenControllerOutlets o;
    o.view = ui::View::make(view);
    o.view->setClipsToBounds(true);

    o.playbackBackgroundView = ui::View::make(playbackBackgroundView);
    o.playbackBackgroundView->setBackgroundColor(ui::Color { 0.07, 0.08, 0.1, 1 });
    o.playbackBackgroundView->setClipsToBounds(true);
    o.playbackBackgroundView->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    o.view->addSubview(o.playbackBackgroundView);

    o.detailInfoView = ui::View::make(detailInfoView);
    o.view->addSubview(o.detailInfoView);

    // Opaque: without playback it covers the panel it takes the place of.
    o.contentView = ui::View::make(contentView);
    o.contentView->setBackgroundColor(ui::Color { 0.05, 0.06, 0.09, 1 });
    o.contentView->setClipsToBounds(true);
    o.view->addSubview(o.contentView);

    o.toggleFullscreenMode = std::make_shared<ui::Button>(toggleFullscreenMode);
    o.toggleFullscreenMode->setImage(screens::screenImage("btn_fullscreen_enter"), ui::ControlStateNormal);
    o.toggleFullscreenMode->setImage(screens::screenImage("btn_fullscreen_exit"), ui::ControlStateSelected);
    o.toggleFullscreenMode->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin);
    // A child of the content view, so its frame counts from the content's corner (x 976 to 1016 of
    // 1024) and it moves along when the content takes the whole height.
    o.contentView->addSubview(o.toggleFullscreenMode);
    return o;
}
