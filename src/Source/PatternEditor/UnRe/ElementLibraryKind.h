#pragma once

#include <cstdint>
#include <vector>

#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

class Element;
class SelectedElement;
class PatternEditor;
class PuckeringProperty;
class Shape2D;
class TopStitchStyleProperty;
template <class T>
class ElementPointerLibrary;

// A style pointer kept by an undo record, with the style's registry ID:
// Get gives null once the style was destroyed (a purge, or the document
// cleared while the record still exists), so a record never touches a freed
// style. T must be complete where Get is used.
template <class T>
class LiveElementPointer {
public:
    LiveElementPointer(T* element = nullptr) : element(element), id(element ? IdOf(element) : 0) {}

    T* Get() const
    {
        if (!element || UIDElement::GetInstance()->Find(id) != static_cast<const Element*>(element))
            return nullptr;
        return element;
    }
    // The pointer as given, for comparisons only.
    T* Raw() const { return element; }

private:
    // Through T, so that the call is looked up where T is complete.
    static uint32_t IdOf(const T* item) { return item->GetID(); }

    T* element;
    uint32_t id;
};

// What differs between the two style kinds of the library lists, for the
// list operations and their undo records: the type code (which is also the
// code of the library list a refresh addresses), the Library's store and
// listed view, the reset of a style, its preview and the lines that carry it.
template <class T>
struct ElementLibraryKind;

template <>
struct ElementLibraryKind<TopStitchStyleProperty> {
    static constexpr int kTypeCode = 42;
    // Null while the Library has no store of the kind.
    static ElementPointerLibrary<TopStitchStyleProperty>* Store();
    static ElementPointerLibrary<TopStitchStyleProperty>& ListedView();
    static void RebuildListedView();
    // Back to the Library's default preset.
    static void Reset(TopStitchStyleProperty& style);
    static void UpdatePreview(TopStitchStyleProperty& style);
    // The thick lines and seam stitches of the styles are laid again.
    static void RefreshLinesUsing(const std::vector<TopStitchStyleProperty*>& styles);
    // The shapes that carry such a line or seam stitch, each once.
    static std::vector<Shape2D*> ShapesUsing(const std::vector<TopStitchStyleProperty*>& styles);
    // Every colourway's stitch lists are refilled from the listed styles.
    static void ResetColorwayLists();
};

template <>
struct ElementLibraryKind<PuckeringProperty> {
    static constexpr int kTypeCode = 62;
    static ElementPointerLibrary<PuckeringProperty>* Store();
    static ElementPointerLibrary<PuckeringProperty>& ListedView();
    static void RebuildListedView();
    // Back to the Library's first puckering preset.
    static void Reset(PuckeringProperty& style);
    static void UpdatePreview(PuckeringProperty& style);
    static void RefreshLinesUsing(const std::vector<PuckeringProperty*>& styles);
    static std::vector<Shape2D*> ShapesUsing(const std::vector<PuckeringProperty*>& styles);
    // Colourways keep nothing of puckering styles.
    static void ResetColorwayLists() {}
};

// The refresh every record of a list change ends with: the listed view of
// T is rebuilt from the store, the main frame rebuilds the library list of
// T's code, and for topstitch styles the colourways follow the styles.
template <class T>
void RefreshElementLibraryList(PatternEditor* editor);

// The pattern editor's transient tool state goes back to rest; nothing
// without an editor.
void ResetElementLibraryEditor(PatternEditor* editor);

// The main frame shows the element as the list's selection (null: shows
// nothing); nothing without an editor or main frame.
void ShowCurrentElementInMainFrame(PatternEditor* editor, Element* element);
// The main frame shows the element's property page; nothing when either is
// null.
void ShowEditorElementProperties(PatternEditor* editor, Element* element);

// Applies every entry of the selection in order (entries of destroyed
// elements are skipped), without clearing what is selected already.
void ApplySelectionEntries(const std::vector<SelectedElement>& selection);
// The element of the first entry while it exists; null for an empty
// selection.
Element* FirstSelectedElement(const std::vector<SelectedElement>& selection);
// Clears (or sets) the default mark of the element of every entry.
void SetDefaultOfSelectionEntries(const std::vector<SelectedElement>& selection, bool isDefault);

} // namespace Quilvane
