#pragma once

// The run time of an item in seconds.
// A capability of view models, tested with dynamic_cast.
class ContentDurationProtocol {
public:
    virtual ~ContentDurationProtocol() = default;

    virtual double duration() const = 0;
    virtual void setDuration(double value) = 0;
};
