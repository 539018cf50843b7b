#pragma once

#include <string>

// An account the login screen offers when nothing of the user's is stored (the program's own demo
// operator): its identifier and password fill the empty fields, and a login with it sends
// `rsPassword` (when not empty) at the remote-scheduler step by itself.
struct SuggestedLogin {
    std::string accountId;
    std::string password;
    std::string rsPassword;
};
