/*
 * Changes the listed button or buttonhole styles in the Library and makes each change undoable,
 * with a head flag choosing the kind throughout. Adding and setting the default follow one path: a
 * ListState is taken first, the Library is changed, then Record turns that state into an undo
 * record, or rebuilds the list when there is no pattern editor. Deleting leaves the whole step to
 * the Library. Assigning a new style joins the list change and the style change of the selected
 * items in one group, so that a single undo reverts both.
 */
#include "Source/Ingredient/Trim/ButtonStyleListEdits.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QFileInfo>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReChangeButtonStyleList.h"
#include "Source/PatternEditor/UnRe/UnReChangeStyle.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("ButtonStyleList", text);
}

QString KindText(bool head, const char* headText, const char* holeText)
{
    return Tr(head ? headText : holeText);
}

// Range assignment converts the derived pointers to base pointers. The result is a separate
// vector, so it still shows the old list after the Library's own has changed.
std::vector<ButtonStyleBase*> Listed(bool head)
{
    Library* library = Library::GetInstance();
    std::vector<ButtonStyleBase*> out;
    if (head)
        out.assign(library->GetListedButtonHeadStyles().begin(), library->GetListedButtonHeadStyles().end());
    else
        out.assign(library->GetListedButtonHoleStyles().begin(), library->GetListedButtonHoleStyles().end());
    return out;
}

ButtonStyleBase* Current(bool head)
{
    Library* library = Library::GetInstance();
    if (head)
        return library->GetCurrentButtonHeadStyle();
    return library->GetCurrentButtonHoleStyle();
}

void RebuildList(bool head)
{
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame()) {
        if (head)
            frame->RebuildButtonHeadStyleList();
        else
            frame->RebuildButtonHoleStyleList();
    }
}

// The state a record compares the change with, taken before it.
struct ListState {
    // Must be constructed before the first Library change of a step; built later, it would hold
    // the new list, default or selection as the old one and undo would have nothing to go back to.
    explicit ListState(bool head) : listed(Listed(head)), current(Current(head))
    {
        Library::GetInstance()->CollectSelectedElements(selection);
    }
    std::vector<ButtonStyleBase*> listed;
    ButtonStyleBase* current;
    std::vector<SelectedElement> selection;
};

std::unique_ptr<UnReChangeButtonStyleList> MakeRecord(PatternEditor* editor, const QString& text, bool head,
                                                      ListState state)
{
    return std::make_unique<UnReChangeButtonStyleList>(editor, text, head, state.listed, state.current,
                                                       std::move(state.selection));
}

// The record when a pattern editor takes it, else the rebuild it would ask.
void Record(const QString& text, bool head, ListState state)
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr) {
        RebuildList(head);
        return;
    }
    editor->AddUndo(MakeRecord(editor, text, head, std::move(state)));
}

// The casts are unchecked, so callers have to pass non-null styles of the kind that head names.
void TakeIntoList(bool head, const std::vector<ButtonStyleBase*>& styles)
{
    Library* library = Library::GetInstance();
    for (ButtonStyleBase* style : styles) {
        if (head)
            library->AddButtonHeadStyle(static_cast<ButtonHeadStyle*>(style), false, false);
        else
            library->AddButtonHoleStyle(static_cast<ButtonHoleStyle*>(style), false, false);
    }
    // Selecting waits until the old selection is cleared, and runs in the order given because the
    // last style selected ends up as the default: for A, B, C that is C.
    library->ClearSelection();
    for (ButtonStyleBase* style : styles)
        style->SelectUnlessLinkedSelected();
}

} // namespace

QString DefaultButtonStylePreset(bool head)
{
    return head ? QStringLiteral("Preset/Button/Basic_Button.btn") : QStringLiteral("Preset/Button/ButtonHole01.bth");
}

bool AddButtonStylesWithUndo(bool head, const std::vector<ButtonStyleBase*>& styles, const QString& text)
{
    // Null entries and styles of the other kind are dropped silently. With head true, {button A,
    // null, buttonhole B} adds just A; {null, buttonhole B} leaves nothing and returns false
    // before any state is taken.
    std::vector<ButtonStyleBase*> taken;
    for (ButtonStyleBase* style : styles) {
        if (style != nullptr && style->IsHeadStyle() == head)
            taken.push_back(style);
    }
    if (taken.empty())
        return false;
    ListState state(head);
    TakeIntoList(head, taken);
    Record(text, head, std::move(state));
    return true;
}

bool AddButtonStylesFromFiles(bool head, const QStringList& paths)
{
    // Holds the styles until all files have been read, so an early return frees those already
    // made. If the second of three files fails, the first style is deleted and the third file is
    // not opened.
    std::vector<std::unique_ptr<ButtonStyleBase>> read;
    for (const QString& path : paths) {
        std::unique_ptr<ButtonStyleBase> style(ReadButtonStyle(path, head, false));
        if (style == nullptr || style->IsHeadStyle() != head) {
            qCWarning(lcModel) << "Style file not added, nothing taken from the drop:" << path;
            return false;
        }
        read.push_back(std::move(style));
    }
    std::vector<ButtonStyleBase*> styles;
    for (const std::unique_ptr<ButtonStyleBase>& style : read)
        styles.push_back(style.get());
    // The loop above admits just non-null styles of this kind, so the filter in
    // AddButtonStylesWithUndo drops none of them and all may be released below. If the two checks
    // came to differ, a dropped style would be released without an owner. An empty path list also
    // ends here with false.
    if (!AddButtonStylesWithUndo(head, styles, KindText(head, "Add Button", "Add Buttonhole")))
        return false;
    // The store owns them now.
    for (std::unique_ptr<ButtonStyleBase>& style : read)
        style.release();
    return true;
}

bool DeleteButtonStylesWithUndo(bool head, const std::vector<ButtonStyleBase*>& styles)
{
    const std::vector<ButtonStyleBase*> listed = Listed(head);
    std::vector<ButtonHeadStyle*> heads;
    std::vector<ButtonHoleStyle*> holes;
    for (ButtonStyleBase* style : styles) {
        // The null test has to come first, since the kind test dereferences the style. A style no
        // longer listed is passed over, which keeps a stale selection from deleting it a second
        // time.
        if (style == nullptr || style->IsHeadStyle() != head ||
            std::find(listed.begin(), listed.end(), style) == listed.end())
            continue;
        if (head)
            heads.push_back(static_cast<ButtonHeadStyle*>(style));
        else
            holes.push_back(static_cast<ButtonHoleStyle*>(style));
    }
    if (heads.empty() && holes.empty())
        return false;
    Library* library = Library::GetInstance();
    // No ListState or Record is used here because the Library call makes the undo step itself;
    // recording here as well would give the user two steps for one deletion.
    if (head)
        library->DeleteButtonStyles(heads, nullptr);
    else
        library->DeleteButtonHoleStyles(holes, nullptr);
    return true;
}

void MakeDefaultButtonStyleWithUndo(ButtonStyleBase* style)
{
    // Choosing the present default again returns before Record, so it leaves no empty step on the
    // undo stack.
    if (style == nullptr || style->IsCurrentStyle())
        return;
    // The kind comes from the style itself, which is what makes the casts below valid.
    const bool head = style->IsHeadStyle();
    ListState state(head);
    Library* library = Library::GetInstance();
    if (head)
        library->SetCurrentButtonHeadStyle(static_cast<ButtonHeadStyle*>(style));
    else
        library->SetCurrentButtonHoleStyle(static_cast<ButtonHoleStyle*>(style));
    Record(KindText(head, "Set Default Button", "Set Default Buttonhole"), head, std::move(state));
}

bool AssignNewButtonStyle(bool head)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = library->GetPatternEditor();
    if (editor == nullptr)
        return false;
    // items and stylesBefore run in parallel: entry i of the second is the style that entry i of
    // the first had before the change. Both must be filled in the same pass, or undo would give
    // styles back to the wrong items.
    std::vector<Element*> items;
    std::vector<ButtonStyleBase*> stylesBefore;
    std::vector<ButtonHead*> buttons;
    std::vector<ButtonHole*> holes;
    if (head) {
        std::vector<Pattern*> patterns;
        library->GetSelectedButtonHeads(patterns);
        for (Pattern* pattern : patterns) {
            // The selection arrives as general patterns; those that are not button heads are
            // skipped and get no entry in any of the vectors.
            if (auto* button = dynamic_cast<ButtonHead*>(pattern)) {
                buttons.push_back(button);
                items.push_back(button);
                stylesBefore.push_back(button->GetHeadStyle());
            }
        }
    } else {
        library->GetSelectedButtonHoles(holes);
        // Nulls go before both loops over holes, this one and the later one that sets the style,
        // as each dereferences its entries.
        holes.erase(std::remove(holes.begin(), holes.end(), nullptr), holes.end());
        for (ButtonHole* hole : holes) {
            items.push_back(static_cast<PrintTexture*>(hole));
            stylesBefore.push_back(hole->GetHoleStyle());
        }
    }
    if (items.empty())
        return false;
    const QString preset = GetReadOnlyDataPath() + DefaultButtonStylePreset(head);
    if (!QFileInfo(preset).isFile())
        return false;
    // The returned pointer has no owner until TakeIntoList hands it to the Library, so a return
    // added between the two would have to delete the style.
    ButtonStyleBase* style = ReadButtonStyle(preset, head, false);
    if (style == nullptr)
        return false;
    style->SetName(library->MakeNewItemName(head ? kButtonHeadStyleType : kButtonHoleStyleType));

    const QString text = KindText(head, "Assign to New Button", "Assign to New Buttonhole");
    ListState state(head);
    TakeIntoList(head, {style});
    auto group = std::make_unique<UnReMultipleOperations>(editor, text);
    group->Add(MakeRecord(editor, text, head, std::move(state)));
    // Collected after TakeIntoList has selected the new style, unlike the selection inside state.
    // Giving the styles out is not meant to alter the selection, so the second record gets this
    // one list twice.
    std::vector<SelectedElement> selection;
    library->CollectSelectedElements(selection);
    // One of the two vectors is empty, depending on head, so just one of these loops does any
    // work.
    for (ButtonHead* button : buttons)
        button->SetStyle(static_cast<ButtonHeadStyle*>(style));
    for (ButtonHole* hole : holes)
        hole->SetStyle(static_cast<ButtonHoleStyle*>(style));
    // Added after the list record because the items can refer to the new style only once it is in
    // the list. For buttons b1 and b2 with styles A and B, it holds {A, B} beside {b1, b2} and the
    // one new style.
    group->Add(std::make_unique<UnReChangeStyle>(editor, text, head ? kButtonHeadStyleType : kButtonHoleStyleType,
                                                 stylesBefore, items, style, selection, selection));
    editor->AddUndo(std::move(group));
    RebuildList(head);
    library->RedrawViews();
    return true;
}

} // namespace Quilvane
