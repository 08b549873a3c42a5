// The fabric, topstitch and puckering lists of garment records: the writers
// append one value map per item, the readers restore the items in the
// Library and drop the copy of the default style that every fresh document
// already has.

#include "Source/Ingredient/Library/Library.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/ElementPointerLibrary.h"
#include "Source/Ingredient/Library/LibraryCounters.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

// The name under which older documents carry their default sewing style.
const QString kDefaultSewingStyleName = QStringLiteral("Default_Sewing_Style");

void AppendRecord(KqVariantArray& list, Element& item)
{
    KqVariantMap map;
    item.Save(map);
    KqVariantArrayAppendIfSet(list, KqVariantFromMap(map));
}

// Each fabric once: a fabric added twice stands twice in the fabric list,
// but a record that held it twice would read back as two fabrics.
void KeepEachFabricOnce(const FabricLibrary& collected, FabricLibrary& out)
{
    // Emptying the target first drops the fabrics left from an earlier save.
    out.Clear();
    for (const std::shared_ptr<Fabric>& fabric : collected) {
        // The search goes by pointer and the first occurrence keeps its place: A, B, A becomes A,
        // B. Two separate fabrics with equal content both stay.
        if (fabric && out.IndexOf(fabric.get()) < 0)
            out.push_back(fabric);
    }
}

// Keeps the order of the listed view but leaves out unlisted and unused styles, so a style's place
// in the record can be lower than its place in the view.
template <class Style>
void AppendListedUsedStyles(const ElementPointerLibrary<Style>& listed, KqVariantArray& list)
{
    for (Style* style : listed) {
        if (style && style->IsListed() && style->IsUsed())
            AppendRecord(list, *style);
    }
}

// Counts only entries marked as listed, so the result can be smaller than the size of the view: a
// listed style, a null and an unlisted style count as 1.
template <class Style>
int CountListed(const ElementPointerLibrary<Style>& listed)
{
    int count = 0;
    for (const Style* style : listed) {
        if (style && style->IsListed())
            ++count;
    }
    return count;
}

} // namespace

// The fabrics go through fabricsBeingWritten, which still holds them in record order after the
// return.
void Library::SaveFabricList(KqVariantArray& list)
{
    // The in-use marks are those the garment's usage scan left.
    FabricLibrary used;
    CollectUsedFabrics(used);
    KeepEachFabricOnce(used, *stores->fabricsBeingWritten);
    for (const std::shared_ptr<Fabric>& fabric : *stores->fabricsBeingWritten)
        AppendRecord(list, *fabric);
}

// Picks from the full store, in its order, the listed fabrics that are marked for saving, whether
// or not a pattern uses them.
void Library::SaveMarkedFabricList(KqVariantArray& list)
{
    FabricLibrary marked;
    for (const std::shared_ptr<Fabric>& fabric : *stores->fabrics) {
        if (fabric && fabric->IsListed() && fabric->IsMarkedForSaving())
            marked.push_back(fabric);
    }
    KeepEachFabricOnce(marked, *stores->fabricsBeingWritten);
    for (const std::shared_ptr<Fabric>& fabric : *stores->fabricsBeingWritten)
        AppendRecord(list, *fabric);
}

void Library::SavePatternFabricList(const PatternList& patterns, KqVariantArray& list)
{
    FabricLibrary used;
    CollectFabricsOfPatterns(used, patterns);
    KeepEachFabricOnce(used, *stores->fabricsBeingWritten);
    for (const std::shared_ptr<Fabric>& fabric : *stores->fabricsBeingWritten)
        AppendRecord(list, *fabric);
}

void Library::SaveTopStitchStyleList(KqVariantArray& list)
{
    AppendListedUsedStyles(*stores->listedTopStitchStyles, list);
}

void Library::SavePuckeringStyleList(KqVariantArray& list)
{
    AppendListedUsedStyles(*stores->listedPuckeringStyles, list);
}

// Restores the fabrics and reports in firstIndex where the first of them lands in the store.
// Merging into a library of three gives 3, so the record's fabric 0 is then found at index 3. New
// fabrics are appended to "loaded", which is not cleared.
void Library::LoadFabricList(const KqVariantArray& list, const QString& folder, int version, FabricLibrary& loaded,
                             bool merge, int& firstIndex)
{
    if (merge) {
        // Must be read before the loop, since every AddFabric raises the count.
        firstIndex = GetFabricCount();
    } else {
        firstIndex = 0;
        stores->fabrics->Clear();
        stores->listedFabrics->Clear();
        // The current fabric is a shared pointer of its own, so clearing the two lists alone would
        // keep an old fabric alive and current.
        stores->currentFabric.reset();
    }
    for (const KqVariant& item : list) {
        KqVariantMap map;
        if (item.Kind() != KQVARIANT_MAP || !item.toMap(map))
            continue;
        auto fabric = std::make_shared<Fabric>();
        fabric->LoadFromRecord(map, folder, version);
        loaded.push_back(fabric);
        // Loading records no undo step and leaves the selection alone, but each fabric becomes
        // current in turn, so the last one read stays current.
        AddFabric(fabric, false, false);
    }
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RebuildFabricList(true);
}

// Each style read either joins "loaded", the listed view and the store, all as the same pointer,
// or is deleted here as a copy of the default.
void Library::LoadTopStitchStyleList(const KqVariantArray& list, const QString& folder, int version,
                                     std::vector<TopStitchStyleProperty*>& loaded, bool merge)
{
    if (!merge) {
        // The document's styles go back to the default one, which the
        // Library holds a reference to.
        ResetTopStitchStyles();
        stores->listedTopStitchStyles->DeselectAll();
    } else if (!stores->topStitchStore) {
        // A merge can meet a library without a store, and the loop below needs one to append to.
        SetTopStitchStore(std::make_unique<TopStitchStylePropertyLibrary>(true));
    }
    // Where the record's style index 0 lands among the listed styles. In a
    // fresh load that drops the record's copy of the default style, index 0
    // is the document's own default.
    counters->topStitchIndexBase = merge ? CountListed(*stores->listedTopStitchStyles) : 0;

    bool first = true;
    for (const KqVariant& item : list) {
        KqVariantMap map;
        if (item.Kind() != KQVARIANT_MAP || !item.toMap(map))
            continue;
        auto* style = new TopStitchStyleProperty();
        style->LoadFromMap(map, folder, version);
        // Only the first item that is a map can be the default's copy, so the flag falls before
        // any test; items of other kinds do not use it up.
        const bool isFirst = first;
        first = false;

        if (isFirst && !merge) {
            const TopStitchStyleProperty* documentDefault =
                stores->listedTopStitchStyles->empty() ? nullptr : stores->listedTopStitchStyles->front();
            // The style counts as a copy if it equals the document's first style, or if it bears
            // the older default name and equals any listed style. The unsigned -1 is the search's
            // answer for not found. Without a main frame, nothing is dropped.
            const bool copyOfDefault =
                interfaceState->mainFrame &&
                ((documentDefault && *style == *documentDefault) ||
                 (style->GetName() == kDefaultSewingStyleName &&
                  stores->listedTopStitchStyles->IndexOfEqual(*style) != static_cast<unsigned int>(-1)));
            if (copyOfDefault) {
                delete style;
                continue;
            }
            // Counted before the style is appended. With only the default listed, the base becomes
            // 1 and record index 0 means the second style. Had the copy been dropped, the base
            // would stay 0 and record index 1 would mean that second style.
            counters->topStitchIndexBase = CountListed(*stores->listedTopStitchStyles);
        }
        loaded.push_back(style);
        stores->listedTopStitchStyles->push_back(style);
        stores->topStitchStore->push_back(style);
    }
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RebuildTopStitchStyleList();
}

// Follows the same course as the topstitch reader, but recognises the default's copy by equality
// alone, with no test of the name.
void Library::LoadPuckeringStyleList(const KqVariantArray& list, const QString& folder, int version,
                                     std::vector<PuckeringProperty*>& loaded, bool merge)
{
    if (!merge) {
        ResetPuckeringStyles();
        stores->listedPuckeringStyles->DeselectAll();
    } else if (!stores->puckeringStore) {
        SetPuckeringStore(std::make_unique<PuckeringPropertyLibrary>(true));
    }
    // Puckering indices count every entry of the listed view.
    counters->puckeringIndexBase = merge ? static_cast<int>(stores->listedPuckeringStyles->size()) : 0;

    bool first = true;
    for (const KqVariant& item : list) {
        KqVariantMap map;
        if (item.Kind() != KQVARIANT_MAP || !item.toMap(map))
            continue;
        auto* style = new PuckeringProperty();
        style->LoadFromMap(map, folder, version);
        const bool isFirst = first;
        first = false;

        // The emptiness check guards front(). With nothing listed the base stays 0, which is
        // already where the first style lands.
        if (isFirst && !merge && !stores->listedPuckeringStyles->empty()) {
            const PuckeringProperty* documentDefault = stores->listedPuckeringStyles->front();
            if (interfaceState->mainFrame && documentDefault && *style == *documentDefault) {
                delete style;
                continue;
            }
            // The size is taken before the push, so it is the index this first style is about to
            // receive.
            counters->puckeringIndexBase = static_cast<int>(stores->listedPuckeringStyles->size());
        }
        loaded.push_back(style);
        stores->listedPuckeringStyles->push_back(style);
        stores->puckeringStore->push_back(style);
    }
    // One rebuild after the loop covers all the styles; dropped copies never reach the panel.
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RebuildPuckeringStyleList();
}

} // namespace Quilvane
