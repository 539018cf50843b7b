#pragma once

#include <string>

// One entry of a read reply: 200 carries a command in `payload`, 350 asks for a new list.
struct MSCSReadResponse {
    int code = 0;
    std::string payload;
};
