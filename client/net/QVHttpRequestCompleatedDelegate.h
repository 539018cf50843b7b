#pragma once

#include "platform/Error.h"

class QVNetworkRequestTask;

// Told the outcome of a request task, on the worker thread that ran it. Several workers may call
// at the same time, so an implementer must accept concurrent calls.
class QVHttpRequestCompleatedDelegate {
public:
    virtual ~QVHttpRequestCompleatedDelegate() = default;
    virtual void taskCompleated(QVNetworkRequestTask& task) = 0;
    virtual void taskFailed(QVNetworkRequestTask& task, const platform::Error& error) = 0;
};
