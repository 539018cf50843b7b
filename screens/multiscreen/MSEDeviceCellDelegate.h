#pragma once

// What a device row may ask of the list that shows it: nothing yet.
class MSEDeviceCellDelegate {
public:
    virtual ~MSEDeviceCellDelegate() = default;
};
