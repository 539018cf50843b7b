/*
 * Reads the chosen language anew on each call, so texts already shown must be looked up again
 * after a change.
 */
#include "screens/recordings/RecordingsLocalized.h"

#include "platform/StringTable.h"
#include "shell/UserSettingsManager.h"

std::string recordingsLocalized(const std::string& key)
{
    const std::string language = UserSettingsManager::sharedManager()->getDefaultLanguage().value_or("");
    return platform::StringTable::shared().localizedString(key, language);
}
