#pragma once

#include <QString>

#include "Source/Ingredient/Element.h"

namespace Quilvane {

// A garment resolution item (a named particle-distance setting of the
// garment); the main window lists them.
class ResGarmentData : public Element {
public:
    explicit ResGarmentData(const QString& name = QString()) { SetName(name); }
};

} // namespace Quilvane
