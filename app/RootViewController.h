#pragma once

#include "ui/ViewController.h"

// The window's root screen. For now an empty screen: the tab bar, the login screen and the
// reachability watch come with the root tab screen, which takes this class's place.
class RootViewController : public ui::ViewController {
public:
    // Brings the login screen back (after the session-expired alert). Nothing to show yet.
    virtual void performLogon() { }
};
