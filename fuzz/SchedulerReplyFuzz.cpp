// Feeds arbitrary bytes to everything that reads a remote-scheduler reply: the JSON parse, the
// model constructors over every element list, the conflict check, the date reader and the
// session-cookie reader. Nothing may crash, throw or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scheduler/RSChannelInfo.h"
#include "scheduler/RSDateFormat.h"
#include "scheduler/RSDevice.h"
#include "scheduler/RSJson.h"
#include "scheduler/RSManager.h"
#include "scheduler/RSRecordTask.h"
#include "scheduler/RSRecordTasksGroup.h"

namespace {

// Each list is reached through a named member and then its elements. A list that is absent is
// skipped, so the others are still read.
void readElements(const nlohmann::json& reply)
{
    if (auto stbs = RSJson::objectMember(reply, "stBs"))
        for (auto element : RSJson::objectElements(*stbs, "stb"))
            RSDevice device(*element);
    if (auto channels = RSJson::objectMember(reply, "channels"))
        for (auto element : RSJson::objectElements(*channels, "channel"))
            RSChannelInfo channel(*element);
    RSRecordTasksGroup group;
    // Tasks and recordings share one list, so the comparisons below can also pair a recording with
    // a task.
    std::vector<std::shared_ptr<RSRecordTask>> all;
    if (auto tasks = RSJson::objectMember(reply, "recordTasks"))
        for (auto element : RSJson::objectElements(*tasks, "recordTask"))
            all.push_back(RSRecordTask::initTaskWithDictionary(*element));
    if (auto assets = RSJson::objectMember(reply, "recordings"))
        for (auto element : RSJson::objectElements(*assets, "recording"))
            all.push_back(RSRecordTask::initAssetWithDictionary(*element));
    for (size_t i = 0; i < all.size(); ++i) {
        group.updateRecordingsStatus(*all[i]);
        (void)all[i]->description();
        // Each entry is compared with its predecessor only, which keeps the work linear in the
        // length of the reply; the first one has none.
        if (i > 0) {
            (void)all[i]->compareByTitleUp(*all[i - 1]);
            (void)all[i]->compareByDateUp(*all[i - 1]);
            (void)all[i]->isFromTheSameRecordingSeries(*all[i - 1]);
        }
    }
    (void)RSManager::calculateRecordingStatusFromTasks(&all);
    (void)RSManager::isConflictExist(&reply);
    if (auto user = RSJson::objectMember(reply, "user"))
        if (auto customer = RSJson::objectMember(*user, "customerData"))
            (void)RSJson::boolMember(*customer, "isWHDVRServiceEnabled");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The date and cookie readers below get the same bytes whether or not they parse as JSON.
    if (auto reply = RSJson::parse(text)) readElements(*reply);
    (void)RSDateFormat::parseReplyDate(text);
    std::vector<std::string> lines;
    size_t at = 0;
    // The position may equal the size, so an empty text gives one empty line and "a\n" gives "a"
    // and "". After the last line it is one past the size, which ends the loop. At most 16 lines
    // are taken.
    while (at <= text.size() && lines.size() < 16) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    (void)RSManager::sessionCookieFromSetCookie(lines);
    return 0;
}
