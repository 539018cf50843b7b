/*
 * Builds the search screen's views by adding the up-level button, the title and the scroll view
 * for the result rows to the content view that the shared screen layout supplies. No action is
 * wired and no title text is set here; the caller receives the views in one struct.
 */
#include "screens/common/FederatedSearchViewLayout.h"

#include "graphics/Font.h"
#include "screens/common/ScreenImage.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/View.h"

FederatedSearchViewOutlets FederatedSearchViewLayout::load()
{
    FederatedSearchViewOutlets o;
    o.screen = ScreenControllerLayout::load();
    auto& area = *o.screen.contentView;

    o.upLevelButton = std::make_shared<ui::Button>(upLevelButton);
    o.upLevelButton->setImage(screens::screenImage("btn_arrow_left_modified"), ui::ControlStateNormal);
    area.addSubview(o.upLevelButton);

    o.searchResultsTitle = std::make_shared<ui::Label>(searchResultsTitle);
    o.searchResultsTitle->setFont(graphics::Font::boldSystemFont(17));
    o.searchResultsTitle->setTextColor(ui::Color::whiteColor());
    o.searchResultsTitle->setBackgroundColor(ui::Color::clearColor());
    o.searchResultsTitle->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    area.addSubview(o.searchResultsTitle);

    o.searchContainerView = std::make_shared<ui::ScrollView>(searchContainerView);
    o.searchContainerView->setAutoresizingMask(ui::AutoresizingFlexibleHeight | ui::AutoresizingFlexibleWidth);
    // The width matches the view's own, so rows scroll only vertically; the height stays 0 until
    // rows exist and must then be set to their total.
    o.searchContainerView->setContentSize(ui::Size { searchContainerView.size.width, 0 });
    o.searchContainerView->setBackgroundColor(ui::Color::clearColor());
    area.addSubview(o.searchContainerView);
    return o;
}
