// The 3D drawing of a button arbiter: its first tack, in the tack colour,
// over the cloth. The caller saves and restores the OpenGL state.

#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/PatternEditor/Sewing/Tack.h"

namespace Quilvane {

void ButtonArbiter::Draw3D() const
{
    if (!IsReadyForSimulation() || tacks.empty() || !tacks.front())
        return;
    vec4 colour = ColorAndStyle::GetInstance()->TackLineColor;
    colour.w = 1.0f;
    tacks.front()->Draw3D(colour, colour, colour, colour, 0.5f, 1.0f, 4.0f, true);
}

} // namespace Quilvane
