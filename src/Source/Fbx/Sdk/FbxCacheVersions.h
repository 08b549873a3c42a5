#pragma once

// The versions of the point cache files the layer reads and writes.

#include <cstdint>

// The one version of the PC2 layout (a header and float points).
inline constexpr int32_t kPc2FileVersion = 1;
// The version text a Maya cache header carries; any text is read.
inline constexpr const char* kMayaCacheVersionText = "0.1";
