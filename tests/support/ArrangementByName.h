#pragma once

// The document's arrangement point of a name (the avatar's "Front", "Back"
// and the others), or null.

#include <QString>

#include "Source/Ingredient/Arrangement.h"
#include "Source/Ingredient/Library.h"

namespace QuilvanixTest {

inline Quilvane::Arrangement* FindArrangement(const QString& name)
{
    for (Quilvane::Arrangement* point : Quilvane::Library::GetInstance()->GetArrangements())
        if (point != nullptr && point->GetName() == name)
            return point;
    return nullptr;
}

} // namespace QuilvanixTest
