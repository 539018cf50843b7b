/*
 * Builds a tab's view tree from fixed frames, colours and fonts, without behaviour; TabScreen
 * later sets the texts, the remaining images and the actions. The order of the addSubview calls is
 * the stacking order: background, then the holder with content area, overlay and top bar from back
 * to front. Reordering them changes what covers what and which view gets a tap.
 */
#include "screens/common/TabScreenLayout.h"

#include "screens/common/ScreenControllerLayout.h"
#include "screens/common/ScreenImage.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/View.h"

// A screen controller's view fills the content area.
static_assert(TabScreenLayout::contentView.size.width == ScreenControllerLayout::view.size.width
    && TabScreenLayout::contentView.size.height == ScreenControllerLayout::view.size.height);

TabScreenOutlets TabScreenLayout::load(bool withSearchBar)
{
    TabScreenOutlets o;
    o.view = ui::View::make(view);
    o.view->setBackgroundColor(ui::Color { 0.04, 0.05, 0.07, 1 });
    o.view->setClipsToBounds(true);

    // Added to the root view and not to the holder, so the background stays put when the holder is
    // shifted for full screen.
    o.providerBG = std::make_shared<ui::ImageView>(providerBG);
    o.providerBG->setContentMode(ui::ContentMode::ScaleAspectFill);
    o.view->addSubview(o.providerBG);

    o.holderView = ui::View::make(holderView);
    o.view->addSubview(o.holderView);

    o.contentView = ui::View::make(contentView);
    // Keeps a hosted view inside its 667 points (719 less the 52 of the top bar).
    o.contentView->setClipsToBounds(true);
    o.holderView->addSubview(o.contentView);

    // Behind the top bar, so the bar's own buttons keep working while the field is edited.
    if (withSearchBar) {
        o.overlayArea = std::make_shared<ui::Button>(overlayArea);
        // Starts hidden because it covers the whole holder; TabScreen shows it only while the
        // field is edited.
        o.overlayArea->setHidden(true);
        o.holderView->addSubview(o.overlayArea);
    }

    o.topBar = ui::View::make(topBar);
    o.topBar->setBackgroundColor(ui::Color { 0, 0, 0, 0.55 });
    o.holderView->addSubview(o.topBar);

    o.providerLogo = std::make_shared<ui::ImageView>(providerLogo);
    o.providerLogo->setContentMode(ui::ContentMode::ScaleAspectFit);
    o.topBar->addSubview(o.providerLogo);

    o.contetnTypeTitle = std::make_shared<ui::Label>(contetnTypeTitle);
    o.contetnTypeTitle->setTextColor(ui::Color { 0.85, 0.87, 0.9, 1 });
    o.contetnTypeTitle->setFont(graphics::Font::boldSystemFont(17));
    o.topBar->addSubview(o.contetnTypeTitle);

    if (withSearchBar) {
        o.searchBar = std::make_shared<ui::SearchBar>(searchBar);
        o.searchBar->setBackgroundColor(ui::Color::clearColor());  // the top bar shows through
        o.topBar->addSubview(o.searchBar);
    }

    o.mseBtn = std::make_shared<ui::Button>(mseBtn);
    o.mseBtn->setTitleColor(ui::Color::whiteColor());
    o.mseBtn->setTitleColor(ui::Color { 1, 1, 1, 0.4 }, ui::ControlStateDisabled);
    o.mseBtn->titleLabel().setFont(graphics::Font::systemFont(14));
    // Of the button's 140 points, 98 remain for the device name between the insets of 34 and 8.
    o.mseBtn->setContentEdgeInsets({ 0, 34, 0, 8 });
    o.topBar->addSubview(o.mseBtn);

    o.remoteBtn = std::make_shared<ui::Button>(remoteBtn);
    o.remoteBtn->setImage(screens::screenImage("tbar_remote"));
    // Seen whenever TabScreen disables the button, for instance while no companion device is
    // selected.
    o.remoteBtn->setImage(screens::screenImage("tbar_remote_disabled"), ui::ControlStateDisabled);
    o.topBar->addSubview(o.remoteBtn);
    return o;
}
