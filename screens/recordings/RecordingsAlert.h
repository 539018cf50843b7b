#pragma once

#include <string>

// An alert the recordings list asks to show: localised texts, one button, no delegate.
struct RecordingsAlert {
    std::string title;
    std::string message;
    std::string buttonTitle;

    friend bool operator==(const RecordingsAlert&, const RecordingsAlert&) = default;
};
