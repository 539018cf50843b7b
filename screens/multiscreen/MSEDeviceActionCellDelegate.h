#pragma once

// What an action row may ask of the action screen that shows it: nothing yet.
class MSEDeviceActionCellDelegate {
public:
    virtual ~MSEDeviceActionCellDelegate() = default;
};
