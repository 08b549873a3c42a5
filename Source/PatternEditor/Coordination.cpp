#include "Source/PatternEditor/Coordination.h"

namespace Quilvane {

Coordination::Coordination(const QString& name, const QImage& picture, int index) : picture(picture), index(index)
{
    SetName(name);
}

void Coordination::Clear()
{
    fabricColors.clear();
    patternPartColors.clear();
    buttonHeadColors.clear();
    buttonHoleColors.clear();
    stitchMaterials.clear();
    zipperColors.clear();
    sliderMaterials.clear();
    pullerMaterials.clear();
    stitchFabricColors.clear();
    grainLines.clear();
}

bool Coordination::IsEmpty() const
{
    return fabricColors.empty() && patternPartColors.empty() && buttonHeadColors.empty() && buttonHoleColors.empty()
           && stitchMaterials.empty() && zipperColors.empty() && sliderMaterials.empty() && pullerMaterials.empty()
           && stitchFabricColors.empty() && grainLines.empty();
}

} // namespace Quilvane
