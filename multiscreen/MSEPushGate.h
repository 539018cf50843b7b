#pragma once

#include <mutex>

// Admits one pushed item at a time for the application shell, which resolves a push (fetches the
// item's detail for its get URI) before it plays it: a push is taken only while logged in and
// when no earlier push is still being resolved; any other is ignored. Thread-safe.
class MSEPushGate {
public:
    void setLoggedIn(bool loggedIn);
    // True when the push may be resolved now; the caller then calls finish() when it is done.
    bool tryBegin();
    void finish();

private:
    std::mutex lock_;
    bool loggedIn_ = false;  // guarded by lock_
    bool resolving_ = false;  // guarded by lock_
};
