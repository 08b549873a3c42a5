// The 2D window's commands that take patterns out of their symmetric pairs
// and instance rings.

#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

// Links are edited where the patterns are arranged: in simulation and
// modular design. Elsewhere the commands leave the garment alone.
bool IsLinkEditingMode()
{
    const int mode = Library::GetInstance()->GetPlayMode();
    return mode == PlayModeSimulation || mode == PlayModeModularDesign;
}

} // namespace

void QtView2D::OnRemoveSymmetryOnSelectedPattern()
{
    if (m_PatternEditor == nullptr || !IsLinkEditingMode())
        return;
    m_PatternEditor->RemoveSymmetryOfSelected(nullptr);
    Refresh();
}

void QtView2D::OnRemoveInstanceOnSelectedPattern(bool removeAllInstances)
{
    if (m_PatternEditor == nullptr || !IsLinkEditingMode())
        return;
    m_PatternEditor->RemoveInstanceOfSelected(removeAllInstances, nullptr);
    Refresh();
}

void QtView2D::OnRemoveLinkedEditing()
{
    if (m_PatternEditor == nullptr || !IsLinkEditingMode())
        return;
    m_PatternEditor->RemoveLinkedEditing(nullptr);
    Refresh();
}

} // namespace Quilvane
