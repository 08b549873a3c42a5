#pragma once

#include <QString>

#include "support/RecordAvatar.h"

namespace Quilvane {
class SkinController;
}

namespace QuilvanixTest {

// The record of a shipped avatar package (version 9), loaded as the package
// loader loads it; read stays false when the package or its record cannot
// be read.
struct ShippedDefaultAvatar {
    explicit ShippedDefaultAvatar(const QString& packagePath);
    LoadedAvatar loaded;
    bool read = false;
    Quilvane::SkinController* skin = nullptr;
};

} // namespace QuilvanixTest
