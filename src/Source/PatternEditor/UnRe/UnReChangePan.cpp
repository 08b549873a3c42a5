#include "Source/PatternEditor/UnRe/UnReChangePan.h"

#include <algorithm>
#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Pan.h"

namespace Quilvane {

UnReChangePan::UnReChangePan(Editor2D* editor, const QString& text, const ElementVector<Pan*>& listBefore,
                             std::vector<Pan*> addedPans, std::vector<SelectedElement> before,
                             std::vector<SelectedElement> after)
    : UnReFunctionAvatar(editor, text)
    , otherList(listBefore)
    , addedPans(std::move(addedPans))
    , selectionBefore(std::move(before))
    , selectionAfter(std::move(after))
{
    // The kept list only names the pans; their owners delete them.
    otherList.SetOwnsItems(false);
}

UnReChangePan::~UnReChangePan()
{
    ElementVector<Pan*>& pans = Library::GetInstance()->GetPans();
    for (Pan* pan : addedPans) {
        if (pan == nullptr)
            continue;
        // Only the first occurrence, and without letting the list delete it.
        auto found = std::find(pans.begin(), pans.end(), pan);
        if (found != pans.end())
            pans.erase(found);
        delete pan;
    }
}

void UnReChangePan::UndoChange(Editor2D*)
{
    Exchange(selectionBefore);
}

void UnReChangePan::RedoChange(Editor2D*)
{
    Exchange(selectionAfter);
}

void UnReChangePan::Exchange(const std::vector<SelectedElement>& selection)
{
    Library* library = Library::GetInstance();
    ElementVector<Pan*>& pans = library->GetPans();
    // Items and owns flag change places; nothing is deleted.
    ElementVector<Pan*> current(std::move(pans));
    pans = std::move(otherList);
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
        frame->RebuildBoundingVolumeList(first);
    }
    if (AvatarManagerBase* avatar = library->GetAvatar())
        avatar->SetShowArrangementVolume(true);
}

} // namespace Quilvane
