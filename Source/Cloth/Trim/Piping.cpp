#include "Source/Cloth/Trim/Piping.h"

#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Pattern.h"

namespace Quilvane {

Piping::Piping()
{
    SetTypeAndName(kElementType, QStringLiteral("Piping_%1").arg(GetID()));
}

Piping::~Piping() = default;

Pattern* Piping::GetPattern() const
{
    return dynamic_cast<Pattern*>(pattern.Get());
}

void Piping::SetPattern(Pattern* newPattern)
{
    const bool released = GetPattern() != nullptr && GetPattern() != newPattern;
    pattern.Set(newPattern);
    // The pattern let go of is freed once nothing else holds it.
    if (released)
        Library::GetInstance()->PurgePatternsAndMaterials();
}

} // namespace Quilvane
