#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "scheduler/RSManager.h"
#include "testing/FakeRemoteScheduler.h"
#include "testing/MainLoopPump.h"

// Test fixture: a manager talking to a fake service on loopback, on a manual clock, with every
// notification of the manager recorded.
class RSManagerFixture : public testing::Test {
protected:
    // One notification of the manager as an observer saw it.
    struct Posted {
        std::string name;
        std::shared_ptr<RSTask> task;
        bool onMainThread = false;
        bool running = false;
        double time = 0;  // on the manual clock
    };

    RSManagerFixture()
    {
        fake.setAccount("anna", "s3cret-pass");
        fake.setRecorders(nlohmann::json::parse(R"([
            {"name":"Living room","state":"RUNNING","rsDeviceIp":"10.0.0.5","rsDevicePort":"8080",
             "hasDVRCapability":true,"isPVREnabled":true},
            {"name":"Network DVR","state":"RUNNING"},
            {"name":"Attic","state":"STOPPED","rsDeviceIp":"10.0.0.6","rsDevicePort":"8080",
             "hasDVRCapability":true,"isPVREnabled":true}])"));
        fake.setChannels(nlohmann::json::parse(R"([
            {"callSign":"ONE","name":"One","channelId":101,"isDVREnabled":true},
            {"callSign":"TWO","name":"Two","channelId":102,"isDVREnabled":false},
            {"callSign":"BAD","name":"Bad","channelId":"103"}])"));
        token = platform::NotificationCenter::defaultCenter().addObserver(
            "", manager.get(), [this](const platform::Notification& n) {
                Posted p;
                p.name = n.name;
                if (auto dict = n.userInfo.dictionary()) {
                    auto found = dict->find(RSManager::kTaskKey);
                    if (found != dict->end() && found->second.object()) p.task = found->second.object()->get<RSTask>();
                }
                p.onMainThread = platform::isMainThread();
                p.running = manager->isRunning();
                p.time = clock->now();
                posted.push_back(p);
            });
    }

    ~RSManagerFixture() override
    {
        manager->stop();
        // Background steps still hold the manager; let them hand back before the fake goes away.
        qvtest::runMainLoopUntil([this] { return manager->backgroundStepsInFlight() == 0; }, 70);
        qvtest::drainMainLoop();
        token.reset();
        platform::RunLoop::main().cancelPerforms(manager.get());
    }

    // Lets background steps hand back and runs what is due; while `done` is not true, moves the clock
    // from due perform to due perform, at most `maxAdvance` seconds ahead (without `done` it ends
    // there). Returns whether `done` held (without `done`: whether everything settled).
    bool settle(const std::function<bool()>& done = {}, double maxAdvance = 0)
    {
        const double limit = clock->now() + maxAdvance;
        auto& loop = platform::RunLoop::main();
        for (;;) {
            bool quiet = qvtest::runMainLoopUntil(
                [&] {
                    const double next = loop.nextFireDate(platform::kDefaultRunLoopMode);
                    return manager->backgroundStepsInFlight() == 0 && !(next >= 0 && next <= clock->now());
                },
                70);
            if (!quiet) return false;
            if (done && done()) return true;
            const double next = loop.nextFireDate(platform::kDefaultRunLoopMode);
            if (next < 0 || next > limit) {
                if (clock->now() >= limit) return !done;
                clock->set(limit);  // nothing more is due on the way: the clock ends at the limit
                continue;
            }
            clock->set(std::max(next, clock->now()));
        }
    }

    size_t count(const std::string& name) const
    {
        size_t n = 0;
        for (auto& p : posted)
            n += p.name == name;
        return n;
    }
    const Posted* last(const std::string& name) const
    {
        for (auto it = posted.rbegin(); it != posted.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    const Posted* finishedFor(const std::shared_ptr<RSTask>& task) const
    {
        for (auto& p : posted)
            if (p.name == RSManager::kTaskFinishedNotification && p.task == task) return &p;
        return nullptr;
    }

    // Logs in and waits for the first refresh to end.
    void loginAndLoad()
    {
        manager->loginRSUser("anna", "s3cret-pass", fake.baseURL());
        ASSERT_TRUE(settle([&] { return count(RSManager::kContentIsUpdatedNotification) > 0; }, 30));
    }

    // Runs a prepared operation and waits until it is reported.
    const Posted* run(const std::shared_ptr<RSTask>& task, double maxAdvance = 30)
    {
        EXPECT_TRUE(task);
        if (!task) return nullptr;
        manager->executeSingleRSTask(task);
        settle([&] { return finishedFor(task) != nullptr; }, maxAdvance);
        return finishedFor(task);
    }

    std::shared_ptr<RSDevice> device(const std::string& id) const { return manager->findDeviceWithDeviceId(id); }

    platform::ScopedManualClock clock;
    qvtest::FakeRemoteScheduler fake;
    std::shared_ptr<RSManager> manager = RSManager::rsManager();
    std::vector<Posted> posted;
    platform::ObserverToken token;
};
