/*
 * Loads a material file onto a pattern through the pattern editor, and reports false without an
 * editor.
 */
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

bool Library::ApplyXTexMaterial(Shape2D* pattern, const QString& path)
{
    PatternEditor* editor = GetPatternEditor();
    return editor != nullptr && editor->LoadFabricOntoPattern(pattern, path);
}

} // namespace Quilvane
