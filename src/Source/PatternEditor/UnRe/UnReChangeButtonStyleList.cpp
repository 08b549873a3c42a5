/*
 * Restores the list of button head or buttonhole styles together with the default style and the
 * selection. Unlike an exchanging record it keeps two fixed sides, before and after, and Apply
 * sets the Library to the one it is given. The constructor reads the after side from the Library,
 * so the record must be made once the change is done. Styles are kept as IDs, and the head flag
 * picks the kind throughout.
 */
#include "Source/PatternEditor/UnRe/UnReChangeButtonStyleList.h"

#include <algorithm>
#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

namespace Quilvane {

namespace {

// Copies the listed styles of one kind into a vector of the common base, so the ID helpers serve
// both kinds.
std::vector<ButtonStyleBase*> ListedStyles(bool head)
{
    Library* library = Library::GetInstance();
    std::vector<ButtonStyleBase*> out;
    if (head) {
        for (ButtonHeadStyle* style : library->GetListedButtonHeadStyles())
            out.push_back(style);
    } else {
        for (ButtonHoleStyle* style : library->GetListedButtonHoleStyles())
            out.push_back(style);
    }
    return out;
}

ButtonStyleBase* CurrentStyle(bool head)
{
    Library* library = Library::GetInstance();
    if (head)
        return library->GetCurrentButtonHeadStyle();
    return library->GetCurrentButtonHoleStyle();
}

// Null styles are left out, so positions in the result need not match those in the input.
std::vector<uint32_t> IdsOf(const std::vector<ButtonStyleBase*>& styles)
{
    std::vector<uint32_t> ids;
    for (ButtonStyleBase* style : styles) {
        if (style != nullptr)
            ids.push_back(style->GetID());
    }
    return ids;
}

ButtonStyleBase* StyleOf(uint32_t id)
{
    // ID 0 stands for no style and gives null, as does an ID whose element is gone or of another
    // type.
    return id == 0 ? nullptr : dynamic_cast<ButtonStyleBase*>(UIDElement::GetInstance()->Find(id));
}

void RebuildList(bool head)
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (frame == nullptr)
        return;
    if (head)
        frame->RebuildButtonHeadStyleList();
    else
        frame->RebuildButtonHoleStyleList();
}

} // namespace

UnReChangeButtonStyleList::UnReChangeButtonStyleList(Editor2D* editor, const QString& text, bool headKind,
                                                     const std::vector<ButtonStyleBase*>& listedBefore,
                                                     ButtonStyleBase* defaultBefore,
                                                     std::vector<SelectedElement> selectionBefore)
    : UnReFunctionCloth(editor, text)
    , head(headKind)
{
    before.listed = IdsOf(listedBefore);
    before.defaultId = defaultBefore != nullptr ? defaultBefore->GetID() : 0;
    before.selection = std::move(selectionBefore);
    // The caller passes in the before side; this one is what the Library holds now.
    after.listed = IdsOf(ListedStyles(head));
    ButtonStyleBase* defaultAfter = CurrentStyle(head);
    after.defaultId = defaultAfter != nullptr ? defaultAfter->GetID() : 0;
    Library::GetInstance()->CollectSelectedElements(after.selection);

    // Gathers the styles of both sides and both defaults, each once. Lists {3, 5} and {5, 8} with
    // defaults 3 and 0 give 0, 3, 5, 8 after sorting and removing repeats; 0 finds no style, so
    // three are held.
    std::vector<uint32_t> ids = before.listed;
    ids.insert(ids.end(), after.listed.begin(), after.listed.end());
    ids.push_back(before.defaultId);
    ids.push_back(after.defaultId);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (uint32_t id : ids) {
        // The holders belong to the record and go with it.
        if (ButtonStyleBase* style = StyleOf(id)) {
            held.push_back(std::make_unique<HeldElement>());
            held.back()->Set(style);
        }
    }
    RebuildList(head);
}

UnReChangeButtonStyleList::~UnReChangeButtonStyleList() = default;

void UnReChangeButtonStyleList::UndoChange(Editor2D* editor)
{
    Apply(editor, before);
}

void UnReChangeButtonStyleList::RedoChange(Editor2D* editor)
{
    Apply(editor, after);
}

void UnReChangeButtonStyleList::Apply(Editor2D* editor, const Side& side)
{
    Library* library = Library::GetInstance();
    // Styles known to either side but absent from the wanted one are unlisted. With {3, 5} before
    // and {5, 8} after, undo unlists 8 and redo unlists 3.
    for (const Side* other : {&before, &after}) {
        for (uint32_t id : other->listed) {
            ButtonStyleBase* style = StyleOf(id);
            if (style != nullptr && std::find(side.listed.begin(), side.listed.end(), id) == side.listed.end())
                style->Unlist();
        }
    }
    if (head) {
        // The new list follows the order of the side's IDs, so a style returns to its old
        // position; one that cannot be found is left out and the rest close up.
        ButtonHeadStyleLibrary listed(false);
        for (uint32_t id : side.listed) {
            if (auto* style = dynamic_cast<ButtonHeadStyle*>(StyleOf(id))) {
                style->List();
                listed.push_back(style);
            }
        }
        library->SetButtonHeadStyles(listed);
    } else {
        ButtonHoleStyleLibrary listed(false);
        for (uint32_t id : side.listed) {
            if (auto* style = dynamic_cast<ButtonHoleStyle*>(StyleOf(id))) {
                style->List();
                listed.push_back(style);
            }
        }
        library->SetButtonHoleStyles(listed);
    }
    // The default goes back after the selection, whose restoring may make
    // a selected style the default.
    RestoreSelectionInViews(editor, side.selection);
    // A default ID of 0, or one whose style is gone, passes null as the current style.
    if (head)
        library->SetCurrentButtonHeadStyle(dynamic_cast<ButtonHeadStyle*>(StyleOf(side.defaultId)));
    else
        library->SetCurrentButtonHoleStyle(dynamic_cast<ButtonHoleStyle*>(StyleOf(side.defaultId)));
    // The frame's list is rebuilt last, when list, selection and default are all set.
    RebuildList(head);
}

} // namespace Quilvane
