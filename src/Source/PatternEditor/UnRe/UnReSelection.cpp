#include "Source/PatternEditor/UnRe/UnReSelection.h"

#include <QCoreApplication>
#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

namespace Quilvane {

namespace {

// The type code of prints.
constexpr int kPrintType = 24;

// The patterns, shapes and prints of the selection, whose bounds the
// selection box follows.
std::vector<Shape2D*> ShapesOf(const std::vector<SelectedElement>& selection)
{
    std::vector<Shape2D*> shapes;
    for (const SelectedElement& entry : selection) {
        Element* element = entry.GetElement();
        if (!element)
            continue;
        const int type = element->GetType();
        if (type != ELEMENT_2D_PATTERN && type != ELEMENT_2D_SHAPE && type != kPrintType)
            continue;
        if (auto* shape = dynamic_cast<Shape2D*>(element))
            shapes.push_back(shape);
    }
    return shapes;
}

} // namespace

UnReSelection::UnReSelection(Editor2D* editor, std::vector<SelectedElement> before, std::vector<SelectedElement> after)
    : UnReSelection(editor, QCoreApplication::translate("UnReFunction", "Select"), std::move(before), std::move(after))
{
}

UnReSelection::UnReSelection(Editor2D* editor, const QString& text, std::vector<SelectedElement> before,
                             std::vector<SelectedElement> after)
    : UnReFunctionCloth(editor, text)
    , oldSelection(std::move(before))
    , newSelection(std::move(after))
{
    ShowNewSelection(editor);
}

void UnReSelection::ShowNewSelection(Editor2D* editor)
{
    ShowSelectionInViews(editor, newSelection);
    if (auto* patternEditor = dynamic_cast<PatternEditor*>(editor))
        patternEditor->RefitSelectionBoxAfterReselect(ShapesOf(oldSelection), ShapesOf(newSelection));
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame()) {
        RefreshListsAfterSelection(frame);
        frame->RefreshGradingTree();
    }
    refreshColorwayList = false;
}

void UnReSelection::UndoChange(Editor2D* editor)
{
    Restore(editor, oldSelection);
}

void UnReSelection::RedoChange(Editor2D* editor)
{
    Restore(editor, newSelection);
}

void UnReSelection::Restore(Editor2D* editor, const std::vector<SelectedElement>& selection)
{
    RestoreSelectionInViews(editor, selection);
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (!frame)
        return;
    RefreshListsAfterSelection(frame);
    if (Library::GetInstance()->GetPlayMode() == PlayModeAnimation)
        frame->RefreshAnimationEditor();
    if (refreshColorwayList)
        frame->RefreshColorwayItems();
}

} // namespace Quilvane
