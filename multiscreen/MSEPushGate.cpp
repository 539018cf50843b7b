#include "multiscreen/MSEPushGate.h"

void MSEPushGate::setLoggedIn(bool loggedIn)
{
    std::lock_guard guard(lock_);
    loggedIn_ = loggedIn;
    if (!loggedIn) resolving_ = false;  // what was being resolved belongs to the old session
}

bool MSEPushGate::tryBegin()
{
    std::lock_guard guard(lock_);
    if (!loggedIn_ || resolving_) return false;
    resolving_ = true;
    return true;
}

void MSEPushGate::finish()
{
    std::lock_guard guard(lock_);
    resolving_ = false;
}
