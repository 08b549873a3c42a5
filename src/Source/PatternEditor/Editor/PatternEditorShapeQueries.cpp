#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

bool PatternEditor::CanExtrudeLine()
{
    return false;
}
bool PatternEditor::CanAlignOrDistribute(bool /*distribute*/)
{
    return false;
}
bool PatternEditor::CanCloneAsPattern()
{
    return false;
}
bool PatternEditor::CanSwapSelectedLines()
{
    return false;
}
bool PatternEditor::CanOffsetAsInternalLine()
{
    return false;
}
bool PatternEditor::CanCutPattern()
{
    return false;
}
int PatternEditor::GetMergeState()
{
    return 2;
}
bool PatternEditor::CanDuplicateToSymmetricPattern()
{
    return false;
}
bool PatternEditor::CanAttachPattern()
{
    return false;
}

} // namespace Quilvane
