/*
 * Gives a tab a title and a plain dark view filling the main screen; the title is looked up once,
 * in the constructor, so a later language change does not reach it.
 */
#include "app/PlaceholderTabScreen.h"

#include "platform/StringTable.h"
#include "shell/UserSettingsManager.h"
#include "ui/Screen.h"

std::shared_ptr<PlaceholderTabScreen> PlaceholderTabScreen::placeholderTabScreen(std::string titleKey)
{
    // make_shared cannot call the private constructor.
    return std::shared_ptr<PlaceholderTabScreen>(new PlaceholderTabScreen(std::move(titleKey)));
}

PlaceholderTabScreen::PlaceholderTabScreen(std::string titleKey)
    : titleKey_(std::move(titleKey))
{
    setTitle(platform::StringTable::shared().localizedString(
        titleKey_, UserSettingsManager::sharedManager()->getDefaultLanguage().value_or("")));
    tabBarItem().title = title();
}

void PlaceholderTabScreen::loadView()
{
    auto root = std::make_shared<ui::View>(ui::Screen::mainScreen().bounds());
    root->setBackgroundColor(ui::Color::fromBytes(18, 22, 30));
    setView(root);
}
