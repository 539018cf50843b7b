#pragma once

class RestrictionManipulatorProtocol;

// A view model that can be masked in place by a restriction manipulator. Apply it only to a
// snapshot of your own: a copy, or one a browser has just built for you.
class ContentRestrictionManipulatorProtocol {
public:
    virtual ~ContentRestrictionManipulatorProtocol() = default;

    virtual void applyRestrictionManipulator(const RestrictionManipulatorProtocol& manipulator) = 0;
};
