#pragma once

#include <memory>
#include <vector>

#include <QStringList>

#include "Source/Ingredient/Element/ElementPointerLibrary.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/PatternEditor/UnRe/ElementLibraryKind.h"

namespace Quilvane {

// The edits a style library list makes to the listed view of one style kind
// (T is TopStitchStyleProperty or PuckeringProperty). The view's companion
// is the Library's store, which receives every style added here. After each
// addition exactly one style of the store carries the default mark: a mark
// left on a store entry beside the new one would make "the default" depend
// on which list is asked.

// The selected entries of the library, one record each, in library order.
template <class T>
std::vector<SelectedElement> CollectSelected(const ElementPointerLibrary<T>& library)
{
    std::vector<SelectedElement> records;
    library.CollectSelectionStates(records);
    return records;
}

// Clears the default mark of every entry of the library and of its store.
template <class T>
void ClearDefaults(ElementPointerLibrary<T>& library)
{
    for (T* item : library) {
        if (item != nullptr)
            item->UnmarkDefault();
    }
    if (SuperVector<T*>* store = library.GetCompanion()) {
        for (T* item : *store) {
            if (item != nullptr)
                item->UnmarkDefault();
        }
    }
}

// A new style with the next generated name, appended to the store and the
// library and to added; it becomes the only selected entry of the library
// and the only default.
template <class T>
void AddNewElement(ElementPointerLibrary<T>& library, std::vector<T*>& added)
{
    ClearDefaults(library);
    library.AddNew(added);
}

// Copies of the entries at the positions, in the order given, appended as
// AddNewElement appends; all copies are selected, the copy of the last
// position is the default.
template <class T>
void AddCopies(ElementPointerLibrary<T>& library, const std::vector<int>& positions, std::vector<T*>& added)
{
    ClearDefaults(library);
    library.CopyItems(positions, added);
}

// Reads one new style per preset file. Only when at least one loaded does
// the library change: its entries are deselected, every default mark is
// cleared, each loaded style is selected and appended to the library and the store (and to added), and the
// first loaded one becomes the default. A file that does not load is
// skipped; its reader has told the user why.
template <class T>
void LoadAndAddElements(ElementPointerLibrary<T>& library, const QStringList& files, std::vector<T*>& added)
{
    std::vector<T*> loaded;
    library.LoadPresets(files, loaded);
    if (loaded.empty())
        return;

    library.DeselectAll();
    ClearDefaults(library);
    added.clear();
    SuperVector<T*>* store = library.GetCompanion();
    for (T* item : loaded) {
        added.push_back(item);
        item->SelectUnlessLinkedSelected();
        library.push_back(item);
        if (store != nullptr)
            store->push_back(item);
    }
    loaded.front()->MarkDefault();
}

// Backs up every entry of the library (a copy each, in order, into backups)
// and resets the entry at position to its kind's preset; targets receives
// the live entries in the same order. Null entries count as positions but
// give neither a backup nor a target. Returns the index in targets of the
// entry that was reset, -1 when none was.
template <class T>
int BackUpAndReset(ElementPointerLibrary<T>& library, int position, std::vector<std::unique_ptr<T>>& backups,
                   std::vector<T*>& targets)
{
    int resetIndex = -1;
    int counter = 0;
    for (T* item : library) {
        if (item != nullptr) {
            backups.push_back(std::make_unique<T>(*item));
            if (counter == position) {
                ElementLibraryKind<T>::Reset(*item);
                resetIndex = static_cast<int>(targets.size());
            }
            targets.push_back(item);
        }
        ++counter;
    }
    return resetIndex;
}

} // namespace Quilvane
