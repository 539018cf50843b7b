#pragma once

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVContentManagerDelegate.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/xml/QVXMLReader.h"
#include "testing/FakeBackOffice.h"
#include "testing/MainLoopPump.h"

// What the screen benchmarks start from: fresh settings folders, and a content manager logged in
// to the fake back office on loopback.
namespace loggedin {

// Points the cache, data and settings folders at a new temporary folder (answered) and keeps
// secrets in memory.
inline std::string useFreshFolders()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    setenv("XDG_CACHE_HOME", (pattern + "/cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    setenv("QV_KEYCHAIN_BACKEND", "memory", 1);
    return pattern;
}

struct BackOffice {
    std::unique_ptr<qvtest::FakeBackOffice> office;
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<QVContentEntryLogin> login;
};

// Starts the fake back office, trusts it, and logs a content manager of four workers in to it;
// a login that fails or takes over a minute ends the process.
inline BackOffice start(const qvtest::FakeBackOfficeOptions& options)
{
    class Waiter : public QVContentManagerDelegate {
    public:
        void loginCompleated(const std::shared_ptr<QVContentEntryLogin>&) override { done = true; }
        void loginFailed(const std::shared_ptr<QVContentEntryLogin>&, const platform::Error&) override { std::abort(); }
        std::atomic<bool> done { false };
    };
    BackOffice b;
    b.office = qvtest::FakeBackOffice::start(options);
    QVURLConnection::setServerTrust(b.office->serverTrust());
    QVXMLReader::setBackOfficeNamespaceURI(b.office->options().namespaceURI);
    b.manager = QVContentManager::qvContentManagerWithThreadPoolSize(4);
    b.manager->restRequestsManager()->cleanupAllDBRecords();
    b.login = QVContentEntryLogin::qvContentEntryLogin(
        b.office->serverURL(), std::to_string(b.office->port()), "subscriber", "secret");
    auto waiter = std::make_shared<Waiter>();
    b.manager->registerAsDelegate(waiter);
    b.manager->requestLoginEntry(b.login, waiter);
    if (!qvtest::runMainLoopUntil([&] { return waiter->done.load(); }, 60)) std::abort();
    b.manager->unregisterAsDelegate(waiter);
    return b;
}

}  // namespace loggedin
