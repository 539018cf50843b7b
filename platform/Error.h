#pragma once

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace platform {

// A failure as the system reports it: a domain text (used exactly as the callers expect it, such as
// "QVRESTCommonErrorDomain"), a code within that domain, and user info.
struct Error {
    std::string domain;
    int64_t code = 0;
    Value::Dictionary userInfo;

    Error() = default;
    Error(std::string domain, int64_t code, Value::Dictionary userInfo = {})
        : domain(std::move(domain))
        , code(code)
        , userInfo(std::move(userInfo))
    {
    }

    bool is(const std::string& d, int64_t c) const { return domain == d && code == c; }
    // "domain code" plus the "NSLocalizedDescription" user info when present; for logs and tests.
    std::string description() const;

    friend bool operator==(const Error&, const Error&) = default;
};

// The user-info key of a human-readable description.
inline constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";

}  // namespace platform
