/*
 * Fills the mode-tool factory: the outer seam allowance tool gets its creator here, while the
 * other tools register their modes themselves.
 */
#include "Source/Ingredient/Action/PatternWindowModeTools.h"

#include <memory>

#include "Source/Ingredient/Action/PatternWindowEditButtonAction.h"
#include "Source/Ingredient/Action/PatternWindowEditClothWindowAction.h"
#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"
#include "Source/Ingredient/Action/PatternWindowOuterSeamAllowanceAction.h"
#include "Source/Ingredient/Action/PatternWindowTopstitchPuckeringAction.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"

namespace Quilvane {

void RegisterPatternWindowModeTools()
{
    // The creator ignores mode and editor, as this tool takes just the camera; the factory sets
    // the mode number on the result.
    PatternWindowModeToolFactory::Register(EditModeEditOuterSeamAllowance, [](int16_t, PatternEditor*, Camera* camera) {
        return std::make_unique<PatternWindowOuterSeamAllowanceAction>(camera);
    });
    PatternWindowTopstitchPuckeringAction::Register();
    PatternWindowEditClothWindowAction::Register();
    PatternWindowEditButtonAction::Register();
}

} // namespace Quilvane
