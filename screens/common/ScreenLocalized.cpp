/*
 * Looks up the chosen language on every call, so a new choice applies from the next text on.
 */
#include "screens/common/ScreenLocalized.h"

#include "platform/StringTable.h"
#include "shell/UserSettingsManager.h"

namespace screens {

std::string localized(const std::string& key)
{
    const std::string language = UserSettingsManager::sharedManager()->getDefaultLanguage().value_or("");
    return platform::StringTable::shared().localizedString(key, language);
}

}  // namespace screens
