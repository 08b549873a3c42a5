/*
 * Constructs button holes as prints with the base flag false; copies take their content through
 * CopyPrintFrom.
 */
#include "Source/PatternEditor/ButtonHole.h"

namespace Quilvane {

ButtonHole::ButtonHole() : PrintTexture(false) {}

ButtonHole::ButtonHole(ButtonHole& source, const vec2& offset, bool linkCopy) : PrintTexture(false)
{
    CopyPrintFrom(source, offset, linkCopy);
}

ButtonHole::~ButtonHole() = default;

} // namespace Quilvane
