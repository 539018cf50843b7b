#pragma once

#include <string>

// Play statuses of a notification: the answer to a push or pull. The user sees any status but "0"
// as the localised text "MSE_PLAY_STATUS_" followed by the name (see `name`).
class MSEPlayStatus {
public:
    static inline const std::string ErrorUnknown = "-1";
    static inline const std::string OK = "0";
    static inline const std::string StandBy = "1";
    static inline const std::string ParentalControl = "2";
    static inline const std::string NotPurchased = "3";
    static inline const std::string RestrictedForPlay = "4";
    static inline const std::string NoContent = "5";
    static inline const std::string CannotExecute = "6";
    static inline const std::string RequestRejected = "7";
    static inline const std::string ContentTechnicallyUnplayable = "8";

    // "ErrorUnknown" for "-1" ... "ContentTechnicallyUnplayable" for "8"; empty for anything else.
    static std::string name(const std::string& status);
};
