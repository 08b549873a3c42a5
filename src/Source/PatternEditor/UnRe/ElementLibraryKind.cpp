/*
 * Connects the generic list operations and undo records to the Library, the editor and the main
 * frame. The ElementLibraryKind specialisations forward each operation to the Library, style or
 * update call of their kind, so templates can treat topstitch and puckering styles alike.
 * RefreshElementLibraryList combines them into the update that follows a list change. The
 * remaining functions handle the editor's state, the main frame's views and saved selections, and
 * tolerate a null editor or destroyed elements.
 */
#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"

#include <algorithm>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"

namespace Quilvane {

namespace {

// The collectors list a shape once from each of their parts; the records
// mark each shape once.
std::vector<Shape2D*> WithoutRepeats(const std::vector<Shape2D*>& shapes)
{
    // Order of first appearance is kept, which a sorted set would not do: A, B, A, null gives A,
    // B. The linear search makes the cost grow with the square of the number of shapes.
    std::vector<Shape2D*> unique;
    for (Shape2D* shape : shapes) {
        if (shape && std::find(unique.begin(), unique.end(), shape) == unique.end())
            unique.push_back(shape);
    }
    return unique;
}

} // namespace

ElementPointerLibrary<TopStitchStyleProperty>* ElementLibraryKind<TopStitchStyleProperty>::Store()
{
    // Returned as a pointer that callers must test, whereas the listed view comes back as a
    // reference.
    return Library::GetInstance()->GetTopStitchStore();
}

ElementPointerLibrary<TopStitchStyleProperty>& ElementLibraryKind<TopStitchStyleProperty>::ListedView()
{
    return Library::GetInstance()->GetListedTopStitchStyles();
}

void ElementLibraryKind<TopStitchStyleProperty>::RebuildListedView()
{
    Library::GetInstance()->RebuildListedTopStitchStyles();
}

void ElementLibraryKind<TopStitchStyleProperty>::Reset(TopStitchStyleProperty& style)
{
    style.ResetStyle();
}

void ElementLibraryKind<TopStitchStyleProperty>::UpdatePreview(TopStitchStyleProperty& style)
{
    // Passing true makes the preset redraw its own preview first; otherwise the icon could be
    // composed from an outdated one.
    style.UpdatePreviewPixmap(true);
}

void ElementLibraryKind<TopStitchStyleProperty>::RefreshLinesUsing(const std::vector<TopStitchStyleProperty*>& styles)
{
    UpdateLinesUsingTopStitchStylesByCode(kUpdateCodeTopStitchStyles, styles);
}

std::vector<Shape2D*>
ElementLibraryKind<TopStitchStyleProperty>::ShapesUsing(const std::vector<TopStitchStyleProperty*>& styles)
{
    std::vector<Shape2D*> shapes;
    CollectShapesUsingTopStitchStyles(styles, shapes);
    // A shape with several matching lines can be collected several times, so the list is reduced
    // before callers mark shapes.
    return WithoutRepeats(shapes);
}

void ElementLibraryKind<TopStitchStyleProperty>::ResetColorwayLists()
{
    Library::GetInstance()->ResetColorwayLists();
}

ElementPointerLibrary<PuckeringProperty>* ElementLibraryKind<PuckeringProperty>::Store()
{
    return Library::GetInstance()->GetPuckeringStore();
}

ElementPointerLibrary<PuckeringProperty>& ElementLibraryKind<PuckeringProperty>::ListedView()
{
    return Library::GetInstance()->GetListedPuckeringStyles();
}

void ElementLibraryKind<PuckeringProperty>::RebuildListedView()
{
    Library::GetInstance()->RebuildListedPuckeringStyles();
}

void ElementLibraryKind<PuckeringProperty>::Reset(PuckeringProperty& style)
{
    style.ResetToFirstPreset();
}

void ElementLibraryKind<PuckeringProperty>::UpdatePreview(PuckeringProperty& style)
{
    style.UpdatePreviewPixmap();
}

void ElementLibraryKind<PuckeringProperty>::RefreshLinesUsing(const std::vector<PuckeringProperty*>& styles)
{
    UpdatePuckeringLinesByCode(kUpdateCodePuckeringStyles, styles);
}

std::vector<Shape2D*> ElementLibraryKind<PuckeringProperty>::ShapesUsing(const std::vector<PuckeringProperty*>& styles)
{
    std::vector<Shape2D*> shapes;
    CollectShapesUsingPuckeringStyles(styles, shapes);
    return WithoutRepeats(shapes);
}

// The order matters: the listed view is rebuilt from the store first, because the library list and
// the colourway lists are both filled from it. Refreshing them earlier would show the styles from
// before the change.
template <class T>
void RefreshElementLibraryList(PatternEditor* editor)
{
    constexpr int code = ElementLibraryKind<T>::kTypeCode;
    ElementLibraryKind<T>::RebuildListedView();
    RefreshLibraryListByCode(editor, code);
    // Does work for topstitch styles only; the puckering version is empty.
    ElementLibraryKind<T>::ResetColorwayLists();
}

// The template body is confined to this source file, so both kinds are instantiated here for
// callers elsewhere to link against.
template void RefreshElementLibraryList<TopStitchStyleProperty>(PatternEditor* editor);
template void RefreshElementLibraryList<PuckeringProperty>(PatternEditor* editor);

void ResetElementLibraryEditor(PatternEditor* editor)
{
    if (editor)
        editor->Reset();
}

void ShowCurrentElementInMainFrame(PatternEditor* editor, Element* element)
{
    // A null element is passed on deliberately, as it clears the shown selection. Only a missing
    // editor or frame stops the call.
    if (MainFrameBase* frame = editor ? editor->GetMainFrame() : nullptr)
        frame->SyncSelectionViews(element);
}

void ShowEditorElementProperties(PatternEditor* editor, Element* element)
{
    // Here a null element ends the call, so the property page keeps what it shows.
    if (!editor || !element)
        return;
    if (MainFrameBase* frame = editor->GetMainFrame())
        frame->ShowItemProperties(element);
}

void ApplySelectionEntries(const std::vector<SelectedElement>& selection)
{
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
}

Element* FirstSelectedElement(const std::vector<SelectedElement>& selection)
{
    // The result can be null for a selection that is not empty, when the first entry's element has
    // been destroyed; later entries are not tried.
    return selection.empty() ? nullptr : selection.front().GetElement();
}

void SetDefaultOfSelectionEntries(const std::vector<SelectedElement>& selection, bool isDefault)
{
    for (const SelectedElement& entry : selection) {
        // An entry can outlive its element, so each one is looked up again before it is touched.
        // All surviving elements get the same value; passing true for several entries marks every
        // one of them.
        if (Element* element = entry.GetElement())
            element->SetDefault(isDefault);
    }
}

} // namespace Quilvane
