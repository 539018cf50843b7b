#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct DemoServicePackage {
    std::string name;
    std::vector<std::string> features;  // "EPG", "VOD Catalog", "Video playback", ...
};

struct DemoSubAccount {
    std::string accountId;
    std::string login;
    std::string password;
    std::string pin;
};

// A subscriber of the demo back office: what the login checks and what the follow and
// customer replies tell about him.
struct DemoAccount {
    std::string accountId = "subscriber";
    std::string password = "secret";
    std::string pin = "1234";
    std::string customerId = "cust-0001";
    std::string currency = "$";
    bool hasVOD = true;
    std::string movieRating = "PG-13";
    int movieRatingId = 3;
    std::string tvRating = "TV-14";
    int tvRatingId = 4;
    bool suggestiveDialog = false;
    bool language = false;
    bool sexRating = false;
    bool violence = false;
    bool fantasyViolence = false;
    bool blockUnrated = false;
    bool parentalControlDefault = false;
    std::string rsUserName = "rs-subscriber";  // empty: no "mobileRs" element
    std::string rsEndPoint;  // the remote scheduler's address; empty: left out
    bool multiscreen = true;
    std::string serverVersion = "5.6.1";  // empty: no "serverversion" element
    bool hasServicePackages = true;  // false: no "servicePackages" element (the client's default set)
    std::string activePackage = "Premium";  // empty: no "activePackage" (no feature at all)
    std::vector<DemoServicePackage> packages = { { "Premium",
        { "EPG", "VOD Catalog", "Video playback", "Multiscreen Experience", "Remote Scheduling Mobile",
            "Soft Remote Control", "Recommendations" } } };
    std::string themeVersion;  // empty: the follow names no theme and the client takes the default path
    std::string localizationId;  // empty: no "localizationId" element
    int64_t playbackCounter = 0;
    int64_t playbackTime = 0;
    double deviceReportTimeInterval = 300;
    double recommendationsTimeThreshold = 5;  // minutes
    std::vector<DemoSubAccount> subAccounts;
    bool menuHasLiveTV = true;  // false: the root menu lists only "VOD"
};

}  // namespace demo
