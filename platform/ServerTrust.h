#pragma once

#include <string>

namespace platform {

// How an https server's certificate is trusted: the system's trust store first; when that fails
// recoverably and the leaf's common name equals `expectedSubject`, a second evaluation with the
// certificate at `anchorPath` as the only anchor (no host-name check) decides.
struct ServerTrust {
    std::string expectedSubject;  // empty: no second evaluation
    std::string anchorPath;  // DER or PEM certificate
    std::string systemCABundle;  // empty: the system's default bundle
};

}  // namespace platform
