#pragma once

// The versions of the environment file (the "Version" attribute of its
// root element), in one place. Each constant is the first version whose
// writer made the change in its comment.

namespace Quilvane {

// Lights carry their own colours (earlier files get the grey rig of their time).
constexpr float kEnvironmentLightColorsVersion = 3.0f;
// A light attached to the camera is a light of its own (earlier, the
// environment light); the version this program writes.
constexpr float kEnvironmentCameraLightVersion = 4.0f;

} // namespace Quilvane
