#include "Source/PatternEditor/UnRe/UnReChangeArrangement.h"

#include <algorithm>
#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"

namespace Quilvane {

UnReChangeArrangement::UnReChangeArrangement(Editor2D* editor, const QString& text,
                                             const ElementVector<Arrangement*>& listBefore,
                                             std::vector<Arrangement*> addedPoints, std::vector<SelectedElement> before,
                                             std::vector<SelectedElement> after)
    : UnReFunctionAvatar(editor, text)
    , otherList(listBefore)
    , addedPoints(std::move(addedPoints))
    , selectionBefore(std::move(before))
    , selectionAfter(std::move(after))
{
    // The kept list only names the points; their owners delete them.
    otherList.SetOwnsItems(false);
}

UnReChangeArrangement::~UnReChangeArrangement()
{
    ElementVector<Arrangement*>& points = Library::GetInstance()->GetArrangements();
    for (Arrangement* point : addedPoints) {
        if (point == nullptr)
            continue;
        // Only the first occurrence, and without letting the list delete it.
        auto found = std::find(points.begin(), points.end(), point);
        if (found != points.end())
            points.erase(found);
        delete point;
    }
}

void UnReChangeArrangement::UndoChange(Editor2D*)
{
    Exchange(selectionBefore);
}

void UnReChangeArrangement::RedoChange(Editor2D*)
{
    Exchange(selectionAfter);
}

void UnReChangeArrangement::Exchange(const std::vector<SelectedElement>& selection)
{
    Library* library = Library::GetInstance();
    ElementVector<Arrangement*>& points = library->GetArrangements();
    // Items and owns flag change places; nothing is deleted.
    ElementVector<Arrangement*> current(std::move(points));
    points = std::move(otherList);
    otherList = std::move(current);

    MainFrameBase* frame = library->GetMainFrame();
    if (frame != nullptr)
        frame->Repaint3DWidget();
    library->ClearSelection();
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
    if (frame != nullptr) {
        Element* first = selection.empty() ? nullptr : selection.front().GetElement();
        std::vector<Element*> shown;
        if (first != nullptr)
            shown.push_back(first);
        frame->ShowElementProperties(shown);
        frame->RebuildArrangementPointList(first);
    }
    if (AvatarManagerBase* avatar = library->GetAvatar())
        avatar->SetShowArrangementPoint(true);
}

} // namespace Quilvane
