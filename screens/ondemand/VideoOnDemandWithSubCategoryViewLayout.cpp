/*
 * Builds the view tree of the on-demand category area on top of the shared screen layout and
 * returns the views as outlets. The order of insertion is the drawing order, from the branding
 * picture at the bottom to the full-screen toggle on top. The strip and the gallery area start
 * visible; the branding, up button, path and error text start hidden until the screen needs them.
 */
#include "screens/ondemand/VideoOnDemandWithSubCategoryViewLayout.h"

#include "graphics/Font.h"
#include "screens/common/ScreenImage.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

VideoOnDemandWithSubCategoryViewOutlets VideoOnDemandWithSubCategoryViewLayout::load()
{
    VideoOnDemandWithSubCategoryViewOutlets o;
    o.screen = ScreenControllerLayout::load();
    auto& area = *o.screen.contentView;
    // Subview frames count from the area's own corner, so its size is used with origin 0, 0 and
    // not its frame.
    const ui::Rect whole(0, 0, area.bounds().size.width, area.bounds().size.height);

    o.categoryBackgroundView = std::make_shared<ui::ImageView>(whole);
    o.categoryBackgroundView->setContentMode(ui::ContentMode::ScaleAspectFill);
    o.categoryBackgroundView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    o.categoryBackgroundView->setHidden(true);
    // Index 0 puts the branding beneath what the shared layout has already placed in the area.
    area.insertSubview(o.categoryBackgroundView, 0);

    o.rootCategoryView = ui::View::make(rootCategoryView);
    o.rootCategoryView->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    o.rootCategoriesBackgroundView = std::make_shared<ui::ImageView>(
        ui::Rect(0, 0, rootCategoryView.size.width, rootCategoryView.size.height));
    o.rootCategoriesBackgroundView->setImage(screens::screenImage("bg_cat"));
    o.rootCategoriesBackgroundView->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    o.rootCategoryView->addSubview(o.rootCategoriesBackgroundView);
    area.addSubview(o.rootCategoryView);

    o.upNavigationBtn = std::make_shared<ui::Button>(upNavigationBtn);
    o.upNavigationBtn->setImage(screens::screenImage("btn_arrow_left_modified"), ui::ControlStateNormal);
    // The button (x 6 to 50) and the path (x 58 to 958) lie over the strip (x 0 to 968), so they
    // must not show together with it.
    o.upNavigationBtn->setHidden(true);
    area.addSubview(o.upNavigationBtn);

    o.navigationPath = std::make_shared<ui::Label>(navigationPath);
    o.navigationPath->setFont(graphics::Font::boldSystemFont(17));
    o.navigationPath->setTextColor(ui::Color::whiteColor());
    o.navigationPath->setBackgroundColor(ui::Color::clearColor());
    o.navigationPath->setHidden(true);
    area.addSubview(o.navigationPath);

    // Starts below the 46 point top line and takes the remaining height, growing with the area in
    // both directions.
    o.vodCategoryContentView = ui::View::make(vodCategoryContentView);
    o.vodCategoryContentView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    area.addSubview(o.vodCategoryContentView);

    // Centred: 112 points stay free on either side, which leaves 1024 - 224 = 800 for the text. It
    // is added after the gallery area and so is drawn over the rows.
    o.errorMsgLabel = std::make_shared<ui::Label>(
        ui::Rect(112, 100, vodCategoryContentView.size.width - 224, 60));
    o.errorMsgLabel->setTextAlignment(ui::TextAlignment::Center);
    o.errorMsgLabel->setNumberOfLines(2);
    o.errorMsgLabel->setFont(graphics::Font::systemFont(18));
    o.errorMsgLabel->setTextColor(ui::Color::whiteColor());
    o.errorMsgLabel->setBackgroundColor(ui::Color::clearColor());
    o.errorMsgLabel->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    o.errorMsgLabel->setHidden(true);
    area.addSubview(o.errorMsgLabel);

    // The shared layout made the toggle before the views above were added, so without this they
    // would lie over it and could take its taps.
    area.bringSubviewToFront(o.screen.toggleFullscreenMode.get());
    return o;
}
