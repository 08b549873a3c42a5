/*
 * Gives the 3D editing record its element name; nothing else is set up.
 */
#include "Source/Ingredient/Simulate/Editing3DProperties.h"

namespace Quilvane {

Editing3DProperties::Editing3DProperties()
{
    SetName(QStringLiteral("3D Editing Property"));
}

Editing3DProperties::~Editing3DProperties() = default;

} // namespace Quilvane
