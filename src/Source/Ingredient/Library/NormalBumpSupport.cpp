/*
 * Answers from an optional test value first and otherwise from the Library's graphics card check,
 * with the setter and both questions sharing that one value.
 */
#include "Source/Ingredient/Library/NormalBumpSupport.h"

#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

std::optional<bool>& TestAnswer()
{
    static std::optional<bool> answer;
    return answer;
}

} // namespace

bool HasNormalBumpSupport(const Library& library)
{
    // A stored false counts as an answer too, and returns before the assertion.
    if (TestAnswer().has_value())
        return *TestAnswer();
    kqAssert(library.IsGraphicCardChecked(), "Source/Ingredient/Library/Library", 2190);
    return library.IsNormalMapSupported();
}

bool IsNormalBumpSupportKnown(const Library& library)
{
    return TestAnswer().has_value() || library.IsGraphicCardChecked();
}

void SetNormalBumpSupportForTests(std::optional<bool> supported)
{
    TestAnswer() = supported;
}

} // namespace Quilvane
