#pragma once

#include "multiscreen/MSCSTokenProvider.h"

// The control-server token, asked of the back office over the back-office client's own
// connection (its server-trust rule, the login's session cookie) and its request layer's rules: the
// activity notifications around the exchange and "qvSessionExpired" on a 403, like every other
// back-office call. The body carries the back office's namespace and the device address and
// identifier the back office knows the tablet by. Blocks the calling (background) thread for at
// most the back-office time-out; the cookie and the token are never logged.
class MSCSBackOfficeTokenProvider : public MSCSTokenProvider {
public:
    platform::Result<MSCSAccessInfo> controlServerToken(const MSCSLoginInfo& loginInfo) override;
};
