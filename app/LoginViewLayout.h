#pragma once

#include "graphics/Rect.h"

// The frames of the "LoginView" description, in points, for the landscape screen (1024 x 768). The
// login controls and the remote-scheduler controls share one place; the progress display shows
// there instead of both while a login runs.
struct LoginViewLayout {
    static constexpr graphics::Rect view { 0, 0, 1024, 768 };
    static constexpr graphics::Rect providerLogo { 362, 60, 300, 100 };

    static constexpr graphics::Rect controls { 328, 210, 367, 214 };
    // Inside the login controls.
    static constexpr graphics::Rect serverAddressField { 0, 0, 367, 39 };
    static constexpr graphics::Rect accountIdField { 0, 54, 367, 39 };
    static constexpr graphics::Rect accountIdFieldBetweenArrows { 43, 54, 281, 39 };
    static constexpr graphics::Rect prevAccountButton { 0, 54, 39, 39 };
    static constexpr graphics::Rect nextAccountButton { 328, 54, 39, 39 };
    static constexpr graphics::Rect passwordField { 0, 108, 367, 39 };
    static constexpr graphics::Rect loginButton { 0, 170, 367, 44 };
    // Inside the remote-scheduler controls.
    static constexpr graphics::Rect rsInstructions { 0, 0, 367, 44 };
    static constexpr graphics::Rect rsAccountIdField { 0, 54, 367, 39 };
    static constexpr graphics::Rect rsPasswordField { 0, 108, 367, 39 };
    static constexpr graphics::Rect rsLoginButton { 0, 170, 176, 44 };
    static constexpr graphics::Rect rsSkipButton { 191, 170, 176, 44 };

    static constexpr graphics::Rect authenticatingLabel { 312, 270, 400, 30 };
    static constexpr graphics::Rect authenticateActivityView { 494, 316, 37, 37 };
    static constexpr graphics::Rect errorLabel { 212, 440, 600, 48 };
    static constexpr graphics::Rect deviceInfo { 212, 716, 600, 24 };
};
