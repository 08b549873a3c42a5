// The 2D window's commands on sewing, on the editor's symmetric edit and
// copies onto symmetric twins, and the selection of everything that shares
// a value with the current element.

#include <memory>
#include <vector>

#include "QtView2D.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

void QtView2D::RunSewingCommand(const std::function<void(PatternEditor&)>& operation)
{
    if (m_PatternEditor == nullptr)
        return;
    RecordSenderAction();
    operation(*m_PatternEditor);
    Library::GetInstance()->ClearCurrentAction();
}

void QtView2D::OnActivateSeamLine()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SetSelectedSeamLinePairGroupsActive(true); });
}

void QtView2D::OnDeActivateSeamLine()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SetSelectedSeamLinePairGroupsActive(false); });
}

void QtView2D::OnActivateAllConnectedSeamLine()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SetSeamLinePairGroupsActiveAtCurrentPattern(true); });
}

void QtView2D::OnDeActivateAllConnectedSeamLine()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SetSeamLinePairGroupsActiveAtCurrentPattern(false); });
}

void QtView2D::OnActivateAllSeamLinePairList()
{
    RunSewingCommand([](PatternEditor& editor) { editor.ActivateAllSeamLinePairGroups(); });
}

void QtView2D::OnShowSeamLine()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SetSelectedSeamLinesVisible(true); });
}

void QtView2D::OnHideSeamLine()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SetSelectedSeamLinesVisible(false); });
}

void QtView2D::OnShowSeamLineConnectedToPattern()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SetSeamLinesOfPickedPatternVisible(true); });
}

void QtView2D::OnHideSeamLineConnectedToPattern()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SetSeamLinesOfPickedPatternVisible(false); });
}

void QtView2D::OnShowAllSeamLines()
{
    RunSewingCommand([](PatternEditor& editor) { editor.ShowAllSeamLines(); });
}

void QtView2D::OnShowSeam()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SetSelectedSeamsVisible(true); });
}

void QtView2D::OnHideSeam()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SetSelectedSeamsVisible(false); });
}

void QtView2D::OnReverseSeamLine()
{
    RunSewingCommand([](PatternEditor& editor) { editor.ReverseSeamLines(); });
    Refresh();
}

void QtView2D::OnSplitMtoNSewing()
{
    RunSewingCommand([](PatternEditor& editor) { editor.SplitMtoNSewing(nullptr); });
}

void QtView2D::OnSymmetricEdit()
{
    if (m_PatternEditor == nullptr)
        return;
    // The switch flips whatever the action shows: the editor holds the state.
    m_PatternEditor->SetSymmetricEditOn(!m_PatternEditor->IsSymmetricEditOn());
    m_PatternEditor->ClearModeTemporaries();
    Refresh();
}

void QtView2D::OnSymmetricMerge()
{
    if (m_PatternEditor == nullptr)
        return;
    m_PatternEditor->SymmetricMerge();
    Refresh();
}

void QtView2D::OnDuplicateToSymmetricPattern()
{
    RunSewingCommand([](PatternEditor& editor) { editor.DuplicateGraphicsToSymmetricPattern(); });
    Refresh();
}

void QtView2D::OnDuplicateButtonToSymmetricPattern(bool headToHead)
{
    RunSewingCommand([headToHead](PatternEditor& editor) { editor.DuplicateButtonsToSymmetricPattern(headToHead); });
    Refresh();
}

void QtView2D::OnDuplicateButtonToSymmetricPattern_HeadToHead()
{
    OnDuplicateButtonToSymmetricPattern(true);
}

void QtView2D::OnDuplicateButtonToSymmetricPattern_HeadToHole()
{
    OnDuplicateButtonToSymmetricPattern(false);
}

template <typename Type, typename Value>
void QtView2D::SelectAllWithSame(Type* reference, Value (Type::*getter)() const)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();

    // Selecting may register elements; the walk goes over the registry as
    // it stood.
    std::vector<Element*> registered;
    for (const auto& [id, element] : UIDElement::GetInstance()->Elements())
        if (element != nullptr)
            registered.push_back(element);
    const Value wanted = (reference->*getter)();
    const int code = static_cast<Element*>(reference)->GetType();
    for (Element* element : registered) {
        auto* candidate = dynamic_cast<Type*>(element);
        if (candidate != nullptr && element->GetType() == code && (candidate->*getter)() == wanted)
            element->Select();
    }

    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    if (!IsSameSelection(before, after) && m_PatternEditor != nullptr)
        m_PatternEditor->AddUndo(new UnReSelection(m_PatternEditor, std::move(before), std::move(after)));
    library->RedrawViews();
}

namespace {

Pattern* CurrentPattern(PatternEditor* editor)
{
    return editor != nullptr ? dynamic_cast<Pattern*>(editor->GetCurrentShape()) : nullptr;
}

Shape2D* CurrentShape(PatternEditor* editor)
{
    return editor != nullptr ? editor->GetCurrentShape() : nullptr;
}

SeamLinePairGroup* CurrentSeamGroup(PatternEditor* editor)
{
    return editor != nullptr ? editor->GetCurrentSeamGroupIfValid() : nullptr;
}

} // namespace

void QtView2D::OnSelectAllWithSameParticleDistance()
{
    if (Pattern* pattern = CurrentPattern(m_PatternEditor))
        SelectAllWithSame(pattern, &Pattern::GetEdgeLength);
}

void QtView2D::OnSelectAllWithSameLayer()
{
    if (Pattern* pattern = CurrentPattern(m_PatternEditor))
        SelectAllWithSame(pattern, &Pattern::GetLayer);
}

void QtView2D::OnSelectAllWithSameFabric()
{
    if (Pattern* pattern = CurrentPattern(m_PatternEditor))
        SelectAllWithSame(static_cast<FabricShape2D*>(pattern), &FabricShape2D::GetFabricConst);
}

void QtView2D::OnSelectAllShapeWithSameFoldStrength()
{
    if (Shape2D* shape = CurrentShape(m_PatternEditor))
        SelectAllWithSame(shape, &Shape2D::GetFoldStrength);
}

void QtView2D::OnSelectAllShapeWithSameFoldAngle()
{
    if (Shape2D* shape = CurrentShape(m_PatternEditor))
        SelectAllWithSame(shape, &Shape2D::GetAngle);
}

void QtView2D::OnSelectAllShapeWithSameFoldRendering()
{
    if (Shape2D* shape = CurrentShape(m_PatternEditor))
        SelectAllWithSame(shape, &Shape2D::IsRenderFolded);
}

void QtView2D::OnSelectAllSeamWithSameFoldStrength()
{
    if (SeamLinePairGroup* group = CurrentSeamGroup(m_PatternEditor))
        SelectAllWithSame(group, &SeamLinePairGroup::GetFoldStrength);
}

void QtView2D::OnSelectAllSeamWithSameFoldAngle()
{
    if (SeamLinePairGroup* group = CurrentSeamGroup(m_PatternEditor))
        SelectAllWithSame(group, &SeamLinePairGroup::GetFoldAngle);
}

} // namespace Quilvane
