/*
 * Backs a list panel whose rows stand for the styles of one element library, built for topstitches
 * and for puckerings. Rows are addressed by library position, and lookups go through ElementAt,
 * which gives null for a position outside the library. Most edits follow one path: record the
 * selection, the default and often a snapshot of the entries, change the library directly, record
 * the selection again, then push an undo record holding both sides. The order matters, because a
 * state read after the change can no longer serve as the old one. The change itself mostly happens
 * with or without a pattern editor; without one there is simply no undo step.
 */
#include "Dialog/KqElementListWidgetT.h"

#include <memory>
#include <type_traits>
#include <utility>

#include <QCoreApplication>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ViewDrops.h"
#include "Source/Ingredient/Element/ElementPointerLibrary.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Stitch/ElementLibraryEdits.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StyleAssignment.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"
#include "Source/PatternEditor/UnRe/UnReAddElement.h"
#include "Source/PatternEditor/UnRe/UnReDeleteElement.h"
#include "Source/PatternEditor/UnRe/UnReDeleteElementList.h"
#include "Source/PatternEditor/UnRe/UnReEditNameInObjectBrowser.h"
#include "Source/PatternEditor/UnRe/UnReFixElement.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReResetElementList.h"
#include "Source/PatternEditor/UnRe/UnReSelectionT.h"
#include "Source/PatternEditor/UnRe/UnReSetPuckeringProperty.h"
#include "Source/PatternEditor/UnRe/UnReSetTopStitchProperty.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/KqListWidget";
// These two codes are compared with typeCode at run time, apart from the compile-time type T. A
// list with any other code gets empty undo texts, no preset on a new style and no reset of the
// library editor.
constexpr int kTopStitchCode = 42;
constexpr int kPuckeringCode = 62;
// The rebuild level of the shapes whose lines carry a style loaded from a
// preset file.
constexpr int kLoadUpdateLevel = 4;

// Takes over the record and dereferences the editor unchecked, so callers test it for null first.
void Push(PatternEditor* editor, std::unique_ptr<UnReFunction> record)
{
    editor->AddUndo(std::move(record));
}

// A copy of the library's entries in order that owns nothing and adds to no
// store, as the add records keep it.
template <class T>
ElementPointerLibrary<T> Snapshot(const ElementPointerLibrary<T>& library)
{
    ElementPointerLibrary<T> snapshot(false, nullptr);
    // Only the pointers are copied, so the snapshot keeps which styles were listed and in what
    // order, not their values. A later change to a style shows through it.
    snapshot.assign(library.begin(), library.end());
    return snapshot;
}

} // namespace

// The library may be null: the methods then report an empty list or return without a change. The
// two flags tell the base list that its first row is special, which matches CreateFirstElement and
// the deletes, where the first style is kept as the fallback default.
template <class T>
KqElementListWidgetT<T>::KqElementListWidgetT(QWidget* container, const DialogContext& context,
                                              ElementPointerLibrary<T>* library)
    : KqListWidget(container, context.mainFrame)
    , document(context.library)
    , library(library)
{
    SetDocument(context.library);
    firstRowProtected = true;
    showDefaultMark = true;
}

template <class T>
KqElementListWidgetT<T>::~KqElementListWidgetT() = default;

// Looked up on each call rather than stored, and null without a document. Edits therefore have to
// treat a null editor as a normal case.
template <class T>
PatternEditor* KqElementListWidgetT<T>::Editor() const
{
    return document != nullptr ? document->GetPatternEditor() : nullptr;
}

// Null can mean a position outside the library or an empty entry inside it; callers handle both
// with the same check.
template <class T>
T* KqElementListWidgetT<T>::ElementAt(int position) const
{
    return IsInLibrary(position) ? (*library)[static_cast<std::size_t>(position)] : nullptr;
}

// With three styles, positions 0 to 2 pass while -1 and 3 fail. The null test has to stay first,
// since the size is read from the library.
template <class T>
bool KqElementListWidgetT<T>::IsInLibrary(int position) const
{
    return library != nullptr && position >= 0 && static_cast<std::size_t>(position) < library->size();
}

// Both texts are looked up in the KqListWidget translation context, whatever the element type.
// Code 42 gives the first, code 62 the second, and any other code an empty string.
template <class T>
QString KqElementListWidgetT<T>::UndoText(const char* topStitch, const char* puckering) const
{
    if (typeCode == kTopStitchCode)
        return QCoreApplication::translate("KqListWidget", topStitch);
    if (typeCode == kPuckeringCode)
        return QCoreApplication::translate("KqListWidget", puckering);
    return QString();
}

template <class T>
bool KqElementListWidgetT<T>::IsStyleCode() const
{
    return typeCode == kTopStitchCode || typeCode == kPuckeringCode;
}

// --- Reading the library. ---

template <class T>
int KqElementListWidgetT<T>::GetElementCount()
{
    // Counts every entry, including unlisted ones: deleting a style here only unlists it, so
    // positions stay stable and the count does not drop. IsElementListed tells the two apart.
    return library != nullptr ? static_cast<int>(library->size()) : 0;
}

template <class T>
bool KqElementListWidgetT<T>::IsElementListed(int position)
{
    const T* element = ElementAt(position);
    return element != nullptr && element->IsListed();
}

template <class T>
bool KqElementListWidgetT<T>::IsElementSelected(int position)
{
    const T* element = ElementAt(position);
    return element != nullptr && element->IsSelected();
}

template <class T>
bool KqElementListWidgetT<T>::IsElementDefault(int position)
{
    const T* element = ElementAt(position);
    return element != nullptr && element->IsDefault();
}

template <class T>
bool KqElementListWidgetT<T>::IsElementOnSelection(int position)
{
    const T* element = ElementAt(position);
    return element != nullptr && element->IsUsedBySelection();
}

template <class T>
bool KqElementListWidgetT<T>::IsElementInUse(int position)
{
    const T* element = ElementAt(position);
    return element != nullptr && element->IsUsed();
}

// Walks the whole library, unlisted entries included, and stops at the first hit.
template <class T>
bool KqElementListWidgetT<T>::IsAnyElementOnSelection()
{
    if (library == nullptr)
        return false;
    for (const T* element : *library) {
        if (element != nullptr && element->IsUsedBySelection())
            return true;
    }
    return false;
}

template <class T>
QString KqElementListWidgetT<T>::GetElementName(int position)
{
    const T* element = ElementAt(position);
    return element != nullptr ? element->GetName() : QString();
}

// A style without a preview gives a null pixmap, so the conversion from an image is skipped.
template <class T>
QPixmap KqElementListWidgetT<T>::GetElementThumbnail(int position)
{
    const T* element = ElementAt(position);
    if (element == nullptr || element->GetPreviewPixmap().isNull())
        return QPixmap();
    return QPixmap::fromImage(element->GetPreviewPixmap());
}

// Reads the selection from the library's styles, not from the selected rows as
// AppendSelectedItemElements does.
template <class T>
std::vector<Element*> KqElementListWidgetT<T>::GetSelectedElements()
{
    std::vector<Element*> elements;
    if (library == nullptr)
        return elements;
    // The records name the styles by ID, so one destroyed meanwhile is left
    // out rather than handed on dangling.
    for (const SelectedElement& record : CollectSelected(*library)) {
        if (Element* element = record.GetElement())
            elements.push_back(element);
    }
    return elements;
}

// Works from the rows' selection and keeps a style only if its own flag agrees. The result is
// appended to out and also returned as a copy, so entries already in out come back too.
template <class T>
std::vector<Element*> KqElementListWidgetT<T>::AppendSelectedItemElements(int /*unused*/, std::vector<Element*>& out)
{
    if (library == nullptr)
        return out;
    for (const int position : selection) {
        if (position < 0)
            continue;
        // A negative position is only skipped, but one past the end stops the walk. With three
        // styles and a selection of -1, 0, 2, 7, the styles at 0 and 2 are looked at and 7 ends
        // the loop.
        if (static_cast<std::size_t>(position) >= library->size())
            break;
        T* element = (*library)[static_cast<std::size_t>(position)];
        if (element != nullptr && element->IsSelected())
            out.push_back(element);
    }
    return out;
}

template <class T>
std::vector<Element*> KqElementListWidgetT<T>::GetSelectedItemElements(int /*unused*/)
{
    // Refreshing comes first so that the usage marks and row states are brought up to date before
    // the selection is read.
    RefreshItemStates();
    std::vector<Element*> elements;
    return AppendSelectedItemElements(0, elements);
}

// --- Refreshing the rows. ---

template <class T>
void KqElementListWidgetT<T>::RefreshList()
{
    if (library != nullptr) {
        // The marks are renewed before the rows are made, so that the new rows do not start from
        // the usage of an earlier state. RefreshItemStates does the same but keeps the existing
        // rows.
        library->MarkStylesOfSelection();
        library->MarkStylesInUse();
    }
    RebuildItems();
}

template <class T>
void KqElementListWidgetT<T>::RefreshItemStates()
{
    if (library != nullptr) {
        library->MarkStylesOfSelection();
        library->MarkStylesInUse();
    }
    UpdateItemStates();
}

template <class T>
void KqElementListWidgetT<T>::UpdateItemThumbnails()
{
    for (int row = 0; row < GetItemCount(); ++row) {
        KqListItemWidget* item = items[static_cast<std::size_t>(row)];
        if (item == nullptr)
            continue;
        // A row number is not a library position, so it is translated before the library is asked.
        // A fixed icon, where the position has one, wins over the style's own preview.
        const int position = GetItemElement(row);
        if (const char* const* xpm = GetElementIconData(position))
            item->SetThumbnailXpm(xpm);
        else
            item->SetThumbnail(GetElementThumbnail(position));
    }
}

template <class T>
void KqElementListWidgetT<T>::UpdateItemNames()
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (KqListItemWidget* item = items[static_cast<std::size_t>(row)])
            item->SetName(GetElementName(GetItemElement(row)));
    }
}

// --- Changing the library. ---

template <class T>
void KqElementListWidgetT<T>::CreateFirstElement()
{
    selection.clear();
    if (library == nullptr)
        return;
    kqAssert(library->empty(), kSource, 869);
    // The assertion states the precondition and this return enforces it: a library that already
    // has entries gets no second starting style and no extra reference.
    if (!library->empty())
        return;

    std::vector<T*> added;
    AddNewElement(*library, added);
    if (!added.empty()) {
        T* first = added.front();
        // The starting style is left unselected, so a fresh list opens without a selection.
        first->Deselect();
        // The first style is never deleted through the list; the extra
        // reference keeps it through every purge of the store.
        first->IncreaseReferCount();
        ElementLibraryKind<T>::UpdatePreview(*first);
    }
    RebuildItems();
}

// Adds a new style and returns the undo record for it without pushing it, so that the caller can
// push it alone or join it with others. The library must not be null. The new style comes back
// through element even when the result is null for lack of an editor, so callers have to check the
// two separately.
template <class T>
std::unique_ptr<UnReFunction> KqElementListWidgetT<T>::AddPreparedElement(bool takeOutsideSelection,
                                                                          const QString& text, T*& element)
{
    element = nullptr;
    std::vector<SelectedElement> before = CollectSelected(*library);
    T* oldDefault = library->FindDefault();
    // The selection elsewhere is only taken when the list has none of its own and the caller asks
    // for it. AddElement does; AssignToNewElement does not, and so leaves the selected lines
    // selected.
    if (before.empty() && takeOutsideSelection && document != nullptr) {
        // Adding from a list without selection records and drops what is
        // selected elsewhere, so that undo gives it back.
        document->CollectSelectedElements(before);
        document->ClearSelection();
    }
    // Must be taken before AddNewElement, or undo would get a list that already holds the new
    // style.
    const ElementPointerLibrary<T> snapshot = Snapshot(*library);

    std::vector<T*> added;
    AddNewElement(*library, added);
    T* newDefault = library->FindDefault();

    for (T* style : added) {
        // Decided at compile time because the two style types have different preset methods; the
        // branch not taken is never instantiated for T. The preset is chosen before the preview is
        // updated, so the preview shows the preset.
        if constexpr (std::is_same_v<T, TopStitchStyleProperty>) {
            if (typeCode == kTopStitchCode) {
                style->SelectMultiStitchPreset(0);
                style->UpdatePreviewPixmap(true);
                style->RefreshMultiStitch();
            }
        } else {
            if (typeCode == kPuckeringCode) {
                style->SelectPreset(0);
                ElementLibraryKind<T>::UpdatePreview(*style);
            }
        }
    }
    // Only the first added style is handed to the caller, while the record receives all of them.
    if (!added.empty())
        element = added.front();
    const std::vector<SelectedElement> after = CollectSelected(*library);

    PatternEditor* editor = Editor();
    if (editor == nullptr)
        return nullptr;
    return std::make_unique<UnReAddElement<T>>(editor, text, snapshot, added, oldDefault, newDefault, before, after);
}

// The library is already changed when the rows are rebuilt, and the record is pushed after that.
// Without an editor the style stays in the list with no way to undo it.
template <class T>
void KqElementListWidgetT<T>::AddElement()
{
    if (library == nullptr)
        return;
    T* element = nullptr;
    std::unique_ptr<UnReFunction> record =
        AddPreparedElement(true, UndoText("Add Topstitch", "Add Puckering"), element);
    RebuildItems();

    PatternEditor* editor = Editor();
    if (editor != nullptr && record != nullptr)
        Push(editor, std::move(record));
    if (IsStyleCode())
        ResetElementLibraryEditor(editor);
}

// Adds the styles loaded from the files as one undo step, however many there are. The rows are not
// rebuilt here; AddPresetFiles does that after the call.
template <class T>
void KqElementListWidgetT<T>::AddElementsFromFiles(QStringList& files)
{
    if (library == nullptr || files.isEmpty())
        return;
    // The first file's extension decides for the whole drop; the emptiness check above makes
    // reading it valid.
    if (!IsOpenableDropExtension(GetDropExtension(files.front())))
        return;
    // Files are ignored while the document shows a progress display.
    if (document != nullptr && document->IsProgressVisible())
        return;

    // The old state is read before loading, because the loader adds to the library itself and a
    // later snapshot would include the new styles.
    const std::vector<SelectedElement> before = CollectSelected(*library);
    T* oldDefault = library->FindDefault();
    const ElementPointerLibrary<T> snapshot = Snapshot(*library);

    // Loading comes first: a drop of files that all fail leaves the
    // selection and the default as they were.
    std::vector<T*> added;
    LoadAndAddElements(*library, files, added);
    if (added.empty())
        return;

    const std::vector<SelectedElement> after = CollectSelected(*library);
    T* newDefault = library->FindDefault();
    if (PatternEditor* editor = Editor())
        Push(editor, std::make_unique<UnReAddElement<T>>(editor, UndoText("Add Topstitch", "Add Puckering"), snapshot,
                                                         added, oldDefault, newDefault, before, after));
}

template <class T>
void KqElementListWidgetT<T>::DropFiles(QStringList& files)
{
    if (!files.isEmpty())
        AddElementsFromFiles(files);
}

// Replaces the values of the style shown in a row with those of a file, keeping the style object
// itself so that lines using it follow the change.
template <class T>
void KqElementListWidgetT<T>::LoadFileIntoElement(QString file, int row)
{
    if (!IsOpenableDropExtension(GetDropExtension(file)))
        return;
    if (typeCode != ElementLibraryKind<T>::kTypeCode)
        return;

    // The file is read into a temporary, so a failed load leaves the row's style untouched.
    T loaded;
    bool ok = false;
    if constexpr (std::is_same_v<T, TopStitchStyleProperty>)
        ok = loaded.LoadPreset(file);
    else
        ok = loaded.LoadFromFile(file);
    T* target = ElementAt(GetItemElement(row));
    if (!ok || target == nullptr)
        return;

    std::vector<std::unique_ptr<T>> backups;
    // The full copy and the old name are taken before the assignment overwrites them; they are all
    // that undo has to go back to.
    backups.push_back(std::make_unique<T>(*target));
    const QString oldName = target->GetName();
    // Assignment keeps the target's identity, references and list flags.
    *target = loaded;
    // The name is set as a step of its own, and the lines are refreshed only once the style holds
    // its new values and preview.
    target->SetName(loaded.GetName());
    ElementLibraryKind<T>::UpdatePreview(*target);
    ElementLibraryKind<T>::RefreshLinesUsing({target});

    PatternEditor* editor = Editor();
    if (editor == nullptr)
        return;
    std::unique_ptr<UnReFunction> load;
    if constexpr (std::is_same_v<T, TopStitchStyleProperty>)
        load = std::make_unique<UnReSetTopStitchProperty>(
            editor, QCoreApplication::translate("KqListWidget", "Load Topstitch"),
            std::vector<TopStitchStyleProperty*>{target}, std::move(backups), kLoadUpdateLevel);
    else
        load = std::make_unique<UnReSetPuckeringProperty>(
            editor, QCoreApplication::translate("KqListWidget", "Load Puckering"),
            std::vector<PuckeringProperty*>{target}, std::move(backups), kLoadUpdateLevel);
    // If a style named A loads a file that also gives A, the load record is pushed alone. If the
    // file gives B, the load and the rename from A to B are joined into one step under the load's
    // text.
    if (target->GetName() == oldName) {
        Push(editor, std::move(load));
        return;
    }
    // The value records leave the name alone, so the step carries the
    // rename beside them and undo gives the row its old name back.
    auto step = std::make_unique<UnReMultipleOperations>(editor, load->GetText());
    step->Add(std::move(load));
    step->Add(std::make_unique<UnReEditNameInObjectBrowser>(editor, target, oldName, target->GetName()));
    Push(editor, std::move(step));
}

template <class T>
void KqElementListWidgetT<T>::CopyElements(std::vector<int> positions)
{
    if (library == nullptr)
        return;
    // Selection, default and snapshot are all read before DeselectAll and AddCopies, since both
    // change what these would return.
    const std::vector<SelectedElement> before = CollectSelected(*library);
    T* oldDefault = library->FindDefault();
    const ElementPointerLibrary<T> snapshot = Snapshot(*library);

    library->DeselectAll();
    std::vector<T*> added;
    AddCopies(*library, positions, added);
    const std::vector<SelectedElement> after = CollectSelected(*library);
    T* newDefault = library->FindDefault();

    PatternEditor* editor = Editor();
    if (editor != nullptr)
        Push(editor, std::make_unique<UnReAddElement<T>>(editor, UndoText("Copy Topstitch", "Copy Puckering"), snapshot,
                                                         added, oldDefault, newDefault, before, after));
    if (IsStyleCode())
        ResetElementLibraryEditor(editor);
}

// Sets no flag itself. The record receives the live library, a snapshot of its entries and the
// chosen style, so without an editor the request does nothing.
template <class T>
void KqElementListWidgetT<T>::SetDefaultElement(int position)
{
    PatternEditor* editor = Editor();
    T* element = ElementAt(position);
    if (element == nullptr || editor == nullptr)
        return;
    Push(editor, std::make_unique<UnReFixElement<T>>(editor, UndoText("Set Default Topstitch", "Set Default Puckering"),
                                                     Snapshot(*library), library, element));
    if (IsStyleCode())
        ResetElementLibraryEditor(editor);
}

// Unlists the style rather than destroying it, so the pointer in the undo record stays usable and
// the positions of the other styles do not move.
template <class T>
void KqElementListWidgetT<T>::DeleteElement(int position)
{
    T* element = ElementAt(position);
    if (element == nullptr)
        return;
    const std::vector<SelectedElement> before = CollectSelected(*library);
    if (document != nullptr)
        document->ClearSelection();

    // Kept so that undo can restore the flag as it was instead of assuming that the style was
    // listed.
    const bool wasListed = element->IsListed();
    element->Unlist();
    // With styles 0, 1 and 2 and the default on 2, deleting 2 makes 0 selected and default.
    // Deleting 1 leaves the default where it is.
    if (element->IsDefault()) {
        T* first = library->front();
        if (first != nullptr) {
            first->SelectUnlessLinkedSelected();
            first->MarkDefault();
        }
    }
    const std::vector<SelectedElement> after = CollectSelected(*library);

    if (PatternEditor* editor = Editor())
        Push(editor, std::make_unique<UnReDeleteElement<T>>(editor, UndoText("Delete Topstitch", "Delete Puckering"),
                                                            element, wasListed, before, after));
}

template <class T>
void KqElementListWidgetT<T>::DeleteElements(std::vector<int> positions)
{
    if (library == nullptr)
        return;
    // All positions are checked before anything changes, so the call is all or nothing: with three
    // styles, positions 1 and 5 delete neither.
    for (const int position : positions) {
        if (!IsInLibrary(position))
            return;
    }
    std::vector<T*> elements;
    for (const int position : positions) {
        T* element = ElementAt(position);
        kqAssert(element != nullptr, kSource, 1041);
        if (element != nullptr)
            elements.push_back(element);
    }
    if (elements.empty())
        return;

    const std::vector<SelectedElement> before = CollectSelected(*library);
    // Runs parallel to elements: flag i belongs to style i. Each flag has to be read before its
    // style is unlisted, or it would always be false.
    std::vector<bool> listedFlags;
    for (T* element : elements) {
        listedFlags.push_back(element->IsListed());
        element->Unlist();
    }
    kqAssert(listedFlags.size() == elements.size(), kSource, 1060);

    // Whatever went, the first style takes over the default: it is the one
    // row the list never deletes.
    if (T* first = library->front()) {
        first->SelectUnlessLinkedSelected();
        first->MarkDefault();
    }
    const std::vector<SelectedElement> after = CollectSelected(*library);

    if (PatternEditor* editor = Editor())
        Push(editor,
             std::make_unique<UnReDeleteElementList<T>>(editor, UndoText("Delete Topstitch", "Delete Puckering"),
                                                        elements, listedFlags, before, after));
}

template <class T>
void KqElementListWidgetT<T>::DeleteSelectedItems()
{
    OnDeleteAllSelectedItem(-1);
}

// The backups are filled by the same call that resets, so they hold the values from before.
// Nothing is recorded when no style was reset or the returned index is negative.
template <class T>
void KqElementListWidgetT<T>::ResetElement(int position)
{
    if (!IsInLibrary(position))
        return;
    std::vector<std::unique_ptr<T>> backups;
    std::vector<T*> targets;
    const int resetIndex = BackUpAndReset(*library, position, backups, targets);
    if (targets.empty() || resetIndex < 0)
        return;
    if (PatternEditor* editor = Editor())
        Push(editor,
             std::make_unique<UnReResetElementList<T>>(editor, UndoText("Reset Topstitch", "Reset Puckering"),
                                                       std::vector<int>{resetIndex}, std::move(backups), targets));
}

// The default mark follows the selection in both directions. This is a bare state change without
// an undo record; SelectElements is the one that records.
template <class T>
void KqElementListWidgetT<T>::SetElementSelected(int position, bool on)
{
    T* element = ElementAt(position);
    if (element == nullptr)
        return;
    if (on) {
        element->SelectUnlessLinkedSelected();
        element->MarkDefault();
    } else {
        element->Deselect();
        element->UnmarkDefault();
    }
}

// Applies a click's new selection and records it. With before 2, after 0 and 1, old default 2,
// clicked 1 and select on, style 2 is recorded and deselected, 0 and 1 become selected, and 1
// becomes the default.
template <class T>
void KqElementListWidgetT<T>::SelectElements(std::vector<int> before, std::vector<int> after, int oldDefault,
                                             int clicked, bool select)
{
    if (library == nullptr)
        return;
    std::vector<SelectedElement> beforeRecords;
    for (const int position : before) {
        if (!IsInLibrary(position))
            break;
        if (const T* element = ElementAt(position))
            beforeRecords.emplace_back(element);
    }
    // The records must be complete before this point, because both branches wipe the selection
    // they describe.
    if (!beforeRecords.empty()) {
        library->DeselectAll();
    } else if (document != nullptr) {
        // A click while no row is selected records and drops a selection
        // made elsewhere (lines in the 2D window), so undo gives it back.
        document->CollectSelectedElements(beforeRecords);
        document->ClearSelection();
    }
    // Every default mark goes before the clicked style gets its own, so two styles cannot both
    // keep it. If clicked lies outside the library, none is marked and the record gets null as the
    // new default.
    ClearDefaults(*library);

    std::vector<SelectedElement> afterRecords;
    for (const int position : after) {
        T* element = ElementAt(position);
        if (element == nullptr)
            continue;
        afterRecords.emplace_back(element);
        if (select)
            element->SelectUnlessLinkedSelected();
        else
            element->Deselect();
    }
    T* clickedElement = ElementAt(clicked);
    if (clickedElement != nullptr)
        clickedElement->MarkDefault();

    PatternEditor* editor = Editor();
    // The old default is still found here, because it is looked up by position and not by the mark
    // cleared above.
    if (editor != nullptr) {
        auto record = std::make_unique<UnReSelectionT<T>>(editor, std::move(beforeRecords), std::move(afterRecords),
                                                          ElementAt(oldDefault), clickedElement);
        record->SetRefreshColorwayList(true);
        Push(editor, std::move(record));
    }
    if (MainFrameBase* frame = document != nullptr ? document->GetMainFrame() : nullptr)
        frame->RefreshColorwayList();
    if (IsStyleCode())
        ResetElementLibraryEditor(editor);
}

// Gives the style to the lines found by CollectLinesToAssign. An empty record is not pushed, but
// the row states and the views are refreshed either way, since the lines' use of styles may have
// changed.
template <class T>
void KqElementListWidgetT<T>::AssignElement(int position)
{
    T* style = ElementAt(position);
    if (style == nullptr)
        return;
    PatternEditor* editor = Editor();
    std::unique_ptr<UnReFunction> record = AssignStyleToLines<T>(
        editor, UndoText("Assign Topstitch", "Assign Puckering"), CollectLinesToAssign<T>(), style);
    if (editor != nullptr && record != nullptr)
        Push(editor, std::move(record));
    RefreshItemStates();
    if (document != nullptr)
        document->RedrawViews();
}

template <class T>
void KqElementListWidgetT<T>::AssignToNewElement()
{
    if (library == nullptr || !IsStyleCode())
        return;
    // Collected first: the lines are what the new style is for, and without
    // any there is nothing to make it for.
    const std::vector<ThickParametricLine*> lines = CollectLinesToAssign<T>();
    if (lines.empty())
        return;

    T* style = nullptr;
    // Passing false keeps the selection outside the list as it is, where AddElement would record
    // and clear it.
    std::unique_ptr<UnReFunction> add = AddPreparedElement(false, UndoText("Add Topstitch", "Add Puckering"), style);
    if (style == nullptr)
        return;
    PatternEditor* editor = Editor();
    const QString text = UndoText("Assign to New Topstitch", "Assign to New Puckering");
    std::unique_ptr<UnReFunction> assign = AssignStyleToLines<T>(editor, text, lines, style);
    RefreshList();
    if (editor == nullptr)
        return;
    // One step: undo takes the style off the lines, then out of the list.
    auto step = std::make_unique<UnReMultipleOperations>(editor, text);
    // The style is added to the step before its assignment, matching the order in which the
    // changes were made; undo relies on running them backwards.
    if (add != nullptr)
        step->Add(std::move(add));
    if (assign != nullptr)
        step->Add(std::move(assign));
    Push(editor, std::move(step));
    ResetElementLibraryEditor(editor);
}

template <class T>
void KqElementListWidgetT<T>::RenameElement(int position, QString& name)
{
    T* element = ElementAt(position);
    if (element == nullptr)
        return;
    // The record must be built before SetName, because it reads the old name from the style
    // itself.
    if (PatternEditor* editor = Editor())
        Push(editor, std::make_unique<UnReEditNameInObjectBrowser>(editor, element, element->GetName(), name));
    element->SetName(name);
    ShowSelectionInPropertyEditor();
}

template <class T>
void KqElementListWidgetT<T>::ShowSelectionInPropertyEditor()
{
    if (mainFrame != nullptr)
        ShowElementsInPropertyEditor(mainFrame, GetSelectedElements());
}

// --- Main-window requests. ---

template <class T>
void KqElementListWidgetT<T>::AddPresetFiles(QStringList files)
{
    // The list is refreshed even if no file could be loaded, which also renews the usage marks.
    AddElementsFromFiles(files);
    RefreshList();
}

template <class T>
void KqElementListWidgetT<T>::ShowListSelection()
{
    if (mainFrame != nullptr)
        mainFrame->ShowProperties(GetSelectedElements());
}

// The method bodies live in this source file, so each element type has to be instantiated here or
// its users fail to link. A third type would also need its own branches, because the compile-time
// checks treat anything that is not a topstitch as a puckering.
template class KqElementListWidgetT<TopStitchStyleProperty>;
template class KqElementListWidgetT<PuckeringProperty>;

} // namespace Quilvane
