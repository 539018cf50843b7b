#pragma once

#include "multiscreen/MSCSAccessInfo.h"
#include "multiscreen/MSCSLoginInfo.h"
#include "platform/Result.h"

// Fetches a control-server token from the back office: POST "api/login/token" under
// "<backofficeUrl>/orb-ws-client" with the headers "Accept" = "text/plain,application/json" and
// "Cookie" = the login's session cookie, the body of MSCSTokenRequest::body, the reply read with
// MSCSTokenRequest::accessInfoFromReply for any 2xx status. The back-office client owns the
// connection (its trust rule, its cookie), so the control-server client only asks through this.
// Called on a background thread; blocks until the reply or the failure. Never logs the cookie or
// the token.
class MSCSTokenProvider {
public:
    virtual ~MSCSTokenProvider() = default;
    virtual platform::Result<MSCSAccessInfo> controlServerToken(const MSCSLoginInfo& loginInfo) = 0;
};
