#include "Source/Cloth/Trim/Piping.h"

#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/UIDElement.h"
#include "Source/PatternEditor/Pattern.h"

namespace Quilvane {

Piping::Piping()
{
    SetTypeAndName(kElementType, QStringLiteral("Piping_%1").arg(GetID()));
}

Piping::~Piping()
{
    if (Pattern* held = GetPattern())
        held->DecreaseReferCount();
}

Pattern* Piping::GetPattern() const
{
    if (pattern == nullptr)
        return nullptr;
    // IDs are never handed out twice: a registered ID still names the pattern.
    return UIDElement::GetInstance()->Find(patternID) == pattern ? pattern : nullptr;
}

void Piping::SetPattern(Pattern* newPattern)
{
    Pattern* old = GetPattern();
    if (old == newPattern)
        return;
    if (newPattern != nullptr)
        newPattern->IncreaseReferCount();
    pattern = newPattern;
    patternID = newPattern != nullptr ? newPattern->GetID() : 0;
    if (old != nullptr)
        Library::GetInstance()->ReleasePattern(old);
}

} // namespace Quilvane
