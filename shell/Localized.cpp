/*
 * Resolves the selected language anew on each call, so a changed selection takes effect with the
 * next lookup.
 */
#include "shell/Localized.h"

#include "platform/StringTable.h"
#include "shell/UserSettingsManager.h"

std::string localized(const std::string& key)
{
    const std::string language = UserSettingsManager::sharedManager()->getDefaultLanguage().value_or("");
    return platform::StringTable::shared().findString(key, language).value_or("");
}
