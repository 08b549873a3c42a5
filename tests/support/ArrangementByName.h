#pragma once

// The document's arrangement point of a name (the avatar's "Front", "Back"
// and the others), or null.

#include <QString>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"

namespace QuilvanixTest {

inline Quilvane::Arrangement* FindArrangement(const QString& name)
{
    for (Quilvane::Arrangement* point : Quilvane::Library::GetInstance()->GetArrangements())
        if (point != nullptr && point->GetName() == name)
            return point;
    return nullptr;
}

} // namespace QuilvanixTest
