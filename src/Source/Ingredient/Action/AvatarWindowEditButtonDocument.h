#pragma once

#include "Source/Cloth/ClothController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

// The document objects the 3D button edit tool works on, shared by its two
// source files.
namespace Quilvane::EditButtonDocument {

inline PatternEditor* Editor()
{
    return Library::GetInstance()->GetPatternEditor();
}

inline ClothController* Cloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

} // namespace Quilvane::EditButtonDocument
