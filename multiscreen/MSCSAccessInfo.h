#pragma once

#include <string>

// The control-server registration as the back office hands it out: a token (a secret: never log
// it) and the control server's base address.
struct MSCSAccessInfo {
    std::string token;
    std::string serverAddress;
};
