#pragma once

#include <memory>
#include <optional>
#include <string>

#include "multiscreen/MSEConnector.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEGenericDevice.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/common/TabScreen.h"
#include "screens/common/TabScreenLayout.h"
#include "testing/FakeSetTopBox.h"
#include "testing/MainLoopPump.h"

namespace qvtest {

// An application whose companion device is the one of a device list, as the application's own is.
class CompanionAppDelegate : public ScreenAppDelegate {
public:
    static std::shared_ptr<CompanionAppDelegate> make(std::shared_ptr<MSEDeviceList> list)
    {
        auto app = std::make_shared<CompanionAppDelegate>();
        app->list = std::move(list);
        app->panel = SharedDetailInfoController::sharedDetailInfoController(app);
        app->player = SharedContentPlayer::sharedContentPlayerForiPad(
            {}, ui::Rect(0, 0, 1, 1), ui::ScriptedMoviePlayer::make());
        ui::Application::shared().setDelegate(std::weak_ptr<AppDelegateProtocol>(app));
        return app;
    }

    std::shared_ptr<MSEDeviceList> list;
    std::shared_ptr<MSEGenericDevice> getCompanionMSEDevice() override { return list->getCompanionDevice(); }
    std::string getCompanionMSEDeviceImageName() override
    {
        static const char* const kImages[] = { "tbar_mse_ipad", "tbar_mse_stb", "tbar_mse_pc", "tbar_mse_ipad",
            "tbar_mse_iphone", "tbar_mse_androidtablet", "tbar_mse_androidphone" };
        auto device = getCompanionMSEDevice();
        const int32_t type = device ? device->deviceType() : 0;
        return kImages[type >= 0 && type <= 6 ? type : 0];
    }
};

// A tab screen with nothing in its content area: the top bar with its remote-control and device
// buttons, as every tab has it.
class TopBarTab : public TabScreen {
public:
    static std::shared_ptr<TopBarTab> make()
    {
        std::shared_ptr<TopBarTab> tab(new TopBarTab());
        tab->setUp();
        return tab;
    }

private:
    TopBarTab()
        : TabScreen({ .titleKey = "TAB_BAR_LIVE_TV",
            .tabImage = "tbar_live",
            .memoryWarningLine = "TopBarTab didReceiveMemoryWarning",
            .loadLayout = [] { return TabScreenLayout::load(true); } })
    {
    }
};

// The tablet's UDP connector on 127.0.0.1 and a set-top box on 127.0.0.2 at the same port (its
// address stands in for the broadcast address, so nothing leaves the loopback). The box's version-2
// hello puts it in the list. Pumps the main loop while it waits for the connector's thread.
class LoopbackHousehold {
public:
    static constexpr const char* kCustomer = "C1";
    static constexpr const char* kOwn = "127.0.0.1";

    // `list`: the device list the connector feeds (null: the shared one).
    explicit LoopbackHousehold(std::shared_ptr<MSEDeviceList> list)
        : list_(list ? list : MSEDeviceList::singleton())
    {
        MSEConnector::Options options;
        options.unicastAddress = []() -> std::optional<std::string> { return std::string(kOwn); };
        options.broadcastAddress = [address = box.address()]() -> std::optional<std::string> { return address; };
        options.bindAddress = kOwn;
        options.deviceName = "Tab";
        options.deviceList = list;
        connector = MSEConnector::mseConnectorForListenerPort(box.port(), options);
    }
    ~LoopbackHousehold()
    {
        if (connector) {
            connector->resetList();  // before stop, which forgets the connector's devices
            connector->stop();
        }
    }

    bool start()
    {
        return box.port() != 0 && connector->startWithCustomerId(std::string(kCustomer), "TAB-1")
            && runMainLoopUntil([&] { return box.count({ "\"Hello\"" }) > 0; });
    }
    // The box says hello in version 2; answers its device once the list shows it.
    std::shared_ptr<MSEGenericDevice> hearBox(const std::string& name, const std::string& type = "STB")
    {
        box.send(FakeSetTopBox::v2Hello(kCustomer, "box-1", name, type), kOwn, box.port());
        std::shared_ptr<MSEGenericDevice> found;
        runMainLoopUntil([&] {
            for (const auto& device : list_->getDeviceList())
                if (device->deviceName() == name) found = device;
            return bool(found);
        });
        return found;
    }
    // Waits for the box to receive a datagram holding every needle.
    bool boxReceives(const std::vector<std::string>& needles)
    {
        return runMainLoopUntil([&] { return box.find(needles).has_value(); });
    }
    static std::string remoteKey(int32_t code) { return "\"KeyCode\":\"" + std::to_string(code) + "\""; }

    FakeSetTopBox box { "127.0.0.2" };
    std::shared_ptr<MSEConnector> connector;

private:
    std::shared_ptr<MSEDeviceList> list_;
};

}  // namespace qvtest
