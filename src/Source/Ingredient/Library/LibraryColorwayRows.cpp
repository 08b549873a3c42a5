// The per-colourway rows of the document: capturing the current rows into a
// colourway, putting a colourway's rows back, removing them, and keeping the
// colourway entries pointed at the rows the holders keep.
#include <algorithm>
#include <unordered_set>

#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

using Row = ColorwayInfoList::Row;

// A new row holding a deep copy of the fabric's given row (a fresh row when
// the fabric has none).
Row CopyOfRow(const ColorwayInfo* source)
{
    auto row = std::make_shared<ColorwayInfo>();
    // Copying into a new row keeps a snapshot apart from the fabric: later edits of the fabric's
    // row do not reach it.
    if (source != nullptr)
        row->CopyFrom(*source, true);
    return row;
}

// The swatches of a copied colour record: its front material, and for a
// record with two rows (a zipper's) its back material too.
void RebuildRecordSwatches(const ColorwayInfo& record, bool twoRows)
{
    const Material2D* row = record.GetMaterial2D();
    if (row == nullptr)
        return;
    CreateMaterialSwatchPixmap(row->GetFace(kFaceFront));
    // The back material is tested first, so a two-row record without one gets only its front
    // swatch.
    if (twoRows && row->GetFaceRaw(kFaceBack) != nullptr)
        CreateMaterialSwatchPixmap(row->GetFaceRaw(kFaceBack));
}

// The shape's grain line of the colourway, its first one when it has no
// entry for it, an empty one when it has none.
GrainLineInfo GrainLineOf(const FabricShape2D& shape, int index)
{
    // With two grain lines, index 1 gives the second, while 5 or -1 gives the first.
    if (index >= 0 && index < shape.GetGrainLineCount())
        return shape.GetAt(index);
    return shape.GetGrainLineCount() > 0 ? shape.GetAt(0) : GrainLineInfo();
}

// The snapshot's row of the owner, looked up in every fabric list; empty
// when the snapshot holds none.
Row FindRowOfOwner(const Coordination& snapshot, uint32_t owner)
{
    // Rows and owners are parallel lists: entry i of one belongs to entry i of the other. A fabric
    // reached through several lists is captured once in each, but every copy comes from the same
    // current row, so taking the first match loses nothing.
    const std::pair<const Coordination::ColorList*, const std::vector<uint32_t>*> lists[] = {
        {&snapshot.fabricRows, &snapshot.fabricRowOwners},
        {&snapshot.graphicRows, &snapshot.graphicRowOwners},
        {&snapshot.buttonHeadStyleRows, &snapshot.buttonHeadStyleRowOwners},
        {&snapshot.buttonHoleStyleRows, &snapshot.buttonHoleStyleRowOwners},
        {&snapshot.zipperRows, &snapshot.zipperRowOwners},
        {&snapshot.stitchThreadRows, &snapshot.stitchThreadRowOwners},
    };
    for (const auto& [rows, owners] : lists) {
        // Stops at the shorter of the two lists, so a snapshot with unequal lengths is never read
        // past its end. An empty row does not count as a match and the search goes on.
        for (size_t i = 0; i < rows->size() && i < owners->size(); ++i) {
            if ((*owners)[i] == owner && (*rows)[i])
                return (*rows)[i];
        }
    }
    return nullptr;
}

// The snapshot's material row of the owner; empty when it holds none.
Material2DList::Row FindMaterialRowOfOwner(const Coordination::MaterialList& rows, const std::vector<uint32_t>& owners,
                                           uint32_t owner)
{
    // The caller names the one list to search, because a zipper's slider and puller rows carry the
    // same owner ID and a search across both could return the wrong part's row.
    for (size_t i = 0; i < rows.size() && i < owners.size(); ++i) {
        if (owners[i] == owner && rows[i])
            return rows[i];
    }
    return nullptr;
}

// Row `row` of the list: the snapshot's own for the owner, else a copy of
// the list's first row (an owner made after the capture).
void InsertMaterialRow(Material2DList& list, int row, const Coordination::MaterialList& rows,
                       const std::vector<uint32_t>& owners, uint32_t owner)
{
    Material2DList::Row entry = FindMaterialRowOfOwner(rows, owners, owner);
    // The fallback is copied, not shared, so that editing the new colourway leaves the first one
    // alone. It is taken before the insert, while row 0 is still the list's old first row.
    if (!entry)
        entry = Material2DList::CopyOf(list.GetRowCount() > 0 ? list.GetRow(0).get() : nullptr);
    list.InsertRow(row, std::move(entry));
}

} // namespace

// Without pattern editor items there are no zippers to find and the vector is left as it was.
void Library::CollectColorwayZippers(std::vector<Zipper*>& out) const
{
    ClothItems* items = GetPatternEditorItems();
    if (items == nullptr)
        return;
    // Seeded with what the caller already collected, so a vector passed in twice gains no
    // duplicates.
    std::unordered_set<const Zipper*> seen(out.begin(), out.end());
    for (Zipper* zipper : items->GetKindItems<Zipper>()) {
        if (zipper != nullptr && seen.insert(zipper).second)
            out.push_back(zipper);
    }
}

// Capture, restore, removal and rebuild all take their stitches from here, so they agree on which
// stitches carry colourway rows. A stitch shared by several listed styles is added once, at its
// first place.
void Library::CollectColorwayStitches(std::vector<StitchProperty*>& out) const
{
    std::unordered_set<const StitchProperty*> seen(out.begin(), out.end());
    for (const TopStitchStyleProperty* style : *stores->listedTopStitchStyles) {
        const MultiStitchProperty* preset = style != nullptr ? style->GetMultiStitch() : nullptr;
        if (preset == nullptr)
            continue;
        // Stitches of a preset beyond the per-style limit take no part in colourways.
        const int count = std::min(preset->GetStitchCount(), kStitchEntriesPerStyle);
        for (int p = 0; p < count; ++p) {
            StitchProperty* stitch = preset->GetStitch(p);
            if (stitch != nullptr && seen.insert(stitch).second)
                out.push_back(stitch);
        }
    }
}

// Returns false and changes nothing for an index outside the colourway list. The check also guards
// the cast below, where -1 would become a huge unsigned number.
bool Library::SwitchColorwayQuietly(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= stores->colorways->size())
        return false;
    if (GetPatternEditor() != nullptr)
        return SetCurrentColorway(static_cast<unsigned int>(index), false, false);
    // Without a pattern editor only the index is recorded; no rows are touched.
    stores->currentColorwayIndex = index;
    return true;
}

// Gathers each fabric once from listed fabrics, fabric pieces, button and buttonhole styles,
// stitch threads and zippers. The single mention matters to RestoreColorwayRow and
// RemoveColorwayEntry, which insert or remove one row per entry. The pointers are borrowed; the
// holders keep the fabrics alive.
void Library::CollectColorwayFabrics(std::vector<Fabric*>& out) const
{
    std::unordered_set<const Fabric*> seen(out.begin(), out.end());
    auto add = [&](Fabric* fabric) {
        if (fabric != nullptr && seen.insert(fabric).second)
            out.push_back(fabric);
    };
    for (const std::shared_ptr<Fabric>& fabric : *stores->listedFabrics)
        add(fabric.get());
    std::vector<FabricShape2D*> pieces;
    CollectAllFabricPieces(pieces);
    for (const FabricShape2D* piece : pieces) {
        if (piece->HasFabric())
            add(piece->GetFabricConst().get());
    }
    for (const ButtonHeadStyle* style : stores->listedButtonStyles) {
        if (style != nullptr)
            add(style->GetFabricConst().get());
    }
    for (const ButtonHoleStyle* style : stores->listedButtonHoleStyles) {
        if (style != nullptr)
            add(style->GetFabricConst().get());
    }
    std::vector<StitchProperty*> stitches;
    CollectColorwayStitches(stitches);
    for (const StitchProperty* stitch : stitches)
        add(stitch->GetFabric().get());
    std::vector<Zipper*> zippers;
    CollectColorwayZippers(zippers);
    for (const Zipper* zipper : zippers)
        add(zipper->GetFabric().get());
}

// Builds a self-contained copy of the current rows without changing the document. Rows are stored
// with the ID of their owner, and RestoreColorwayRow finds them by that ID, so the order of the
// lists may change between the two calls.
Coordination Library::CaptureColorway() const
{
    Coordination snapshot;
    // Row and owner are added together, or neither when there is no fabric, which keeps the two
    // lists parallel. A fabric used by two pieces is recorded twice, which the lookup by ID
    // tolerates.
    auto capture = [](const Fabric* fabric, Coordination::ColorList& rows, std::vector<uint32_t>& owners,
                      bool twoRows = false) {
        if (fabric == nullptr)
            return;
        rows.push_back(CopyOfRow(fabric->GetCurrentColorwayInfo()));
        owners.push_back(fabric->GetID());
        RebuildRecordSwatches(*rows.back(), twoRows);
    };
    for (const std::shared_ptr<Fabric>& fabric : *stores->listedFabrics)
        capture(fabric.get(), snapshot.fabricRows, snapshot.fabricRowOwners);
    std::vector<FabricShape2D*> pieces;
    CollectAllFabricPieces(pieces);
    for (const FabricShape2D* piece : pieces) {
        if (piece->HasFabric())
            capture(piece->GetFabricConst().get(), snapshot.graphicRows, snapshot.graphicRowOwners);
    }
    for (const ButtonHeadStyle* style : stores->listedButtonStyles) {
        if (style != nullptr)
            capture(style->GetFabricConst().get(), snapshot.buttonHeadStyleRows, snapshot.buttonHeadStyleRowOwners);
    }
    for (const ButtonHoleStyle* style : stores->listedButtonHoleStyles) {
        if (style != nullptr)
            capture(style->GetFabricConst().get(), snapshot.buttonHoleStyleRows, snapshot.buttonHoleStyleRowOwners);
    }
    auto captureMaterial = [](const Material2DList& list, uint32_t owner, Coordination::MaterialList& rows,
                              std::vector<uint32_t>& owners) {
        rows.push_back(Material2DList::CopyOf(list.GetCurrent()));
        owners.push_back(owner);
    };
    std::vector<StitchProperty*> stitches;
    CollectColorwayStitches(stitches);
    for (const StitchProperty* stitch : stitches) {
        // A stitch leaves two records: its material under the stitch's ID, and its thread under
        // the ID of the thread's fabric. A stitch without a thread fabric adds only the first, so
        // the two pairs of lists can differ in length.
        captureMaterial(stitch->GetMaterials(), stitch->GetID(), snapshot.stitchRows, snapshot.stitchRowOwners);
        capture(stitch->GetFabric().get(), snapshot.stitchThreadRows, snapshot.stitchThreadRowOwners);
    }
    std::vector<Zipper*> zippers;
    CollectColorwayZippers(zippers);
    for (const Zipper* zipper : zippers) {
        // Only zippers ask for the back swatch as well. Slider and puller below are both filed
        // under the zipper's ID, in separate lists.
        capture(zipper->GetFabric().get(), snapshot.zipperRows, snapshot.zipperRowOwners, true);
        captureMaterial(zipper->GetSliderMaterials(), zipper->GetID(), snapshot.sliderRows, snapshot.sliderRowOwners);
        captureMaterial(zipper->GetPullerMaterials(), zipper->GetID(), snapshot.pullerRows, snapshot.pullerRowOwners);
    }
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (const FabricShape2D* shape : shapes) {
        // Every shape gets an entry, even one with no grain line for the current colourway,
        // because GrainLineOf falls back to the first or an empty one.
        snapshot.grainLines.push_back(GrainLineOf(*shape, stores->currentColorwayIndex));
        snapshot.grainLineOwners.push_back(shape->GetID());
    }
    // The snapshot takes the position after the last colourway: with three in the list, numbered 0
    // to 2, it gets 3.
    snapshot.SetIndex(static_cast<int>(stores->colorways->size()));
    return snapshot;
}

// Gives every holder a row at the same position, since row i of each holder belongs to colourway
// i; skipping one holder would shift its later colourways against the others. The document's
// colourway list is not touched here; its entries take up the holders' rows in RebuildColorways.
void Library::RestoreColorwayRow(int row, const Coordination& snapshot)
{
    // Each fabric gets exactly one row even when several lists reach it, so
    // that every holder keeps one row per colourway.
    std::vector<Fabric*> holders;
    CollectColorwayFabrics(holders);
    for (Fabric* fabric : holders) {
        // This is the snapshot's own row object, not a copy, so restoring one snapshot twice would
        // hand the same object out twice.
        Row entry = FindRowOfOwner(snapshot, fabric->GetID());
        if (!entry)
            entry = CopyOfRow(fabric->GetRowCount() > 0 ? fabric->GetColorwayInfo(0).get() : nullptr);
        // A fabric unknown to the snapshot, such as one added after the capture, gets a copy of
        // its first row, or a fresh row if it has none, and so still ends up with a row for this
        // colourway.
        fabric->InsertRow(row, std::move(entry));
    }
    std::vector<StitchProperty*> stitches;
    CollectColorwayStitches(stitches);
    for (StitchProperty* stitch : stitches)
        InsertMaterialRow(stitch->GetMaterials(), row, snapshot.stitchRows, snapshot.stitchRowOwners, stitch->GetID());
    std::vector<Zipper*> zippers;
    CollectColorwayZippers(zippers);
    for (Zipper* zipper : zippers) {
        InsertMaterialRow(zipper->GetSliderMaterials(), row, snapshot.sliderRows, snapshot.sliderRowOwners,
                          zipper->GetID());
        InsertMaterialRow(zipper->GetPullerMaterials(), row, snapshot.pullerRows, snapshot.pullerRowOwners,
                          zipper->GetID());
    }
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (FabricShape2D* shape : shapes) {
        // The shape's first grain line is the fallback, replaced below when the snapshot has an
        // entry under the shape's ID.
        GrainLineInfo grainLine = GrainLineOf(*shape, 0);
        for (size_t i = 0; i < snapshot.grainLines.size() && i < snapshot.grainLineOwners.size(); ++i) {
            if (snapshot.grainLineOwners[i] == shape->GetID()) {
                grainLine = snapshot.grainLines[i];
                break;
            }
        }
        shape->InsertAt(row, grainLine);
    }
}

// The counterpart of RestoreColorwayRow: takes the same row from every kind of holder. The
// colourway list and the current index are left as they are.
void Library::RemoveColorwayEntry(int index)
{
    std::vector<Fabric*> holders;
    // Collected without duplicates because removal by index is not repeatable: taking row 1 twice
    // from rows A, B, C would remove B and then C.
    CollectColorwayFabrics(holders);
    for (Fabric* fabric : holders)
        fabric->RemoveRow(index);
    std::vector<StitchProperty*> stitches;
    CollectColorwayStitches(stitches);
    for (StitchProperty* stitch : stitches)
        stitch->GetMaterials().RemoveRow(index);
    std::vector<Zipper*> zippers;
    CollectColorwayZippers(zippers);
    for (Zipper* zipper : zippers) {
        zipper->GetSliderMaterials().RemoveRow(index);
        zipper->GetPullerMaterials().RemoveRow(index);
    }
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (FabricShape2D* shape : shapes) {
        // A shape may hold fewer grain lines than there are colourways, so the index is checked
        // for each one.
        if (index >= 0 && index < shape->GetGrainLineCount())
            shape->RemoveAt(index);
    }
}

// Points every colourway entry at the rows the holders keep now. Unlike CaptureColorway it shares
// the rows instead of copying them, so a change made to a fabric's row shows in its colourway too.
// The holders are collected once, before the loop, since they are the same for every colourway.
void Library::RebuildColorways()
{
    std::vector<FabricShape2D*> pieces;
    CollectAllFabricPieces(pieces);
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    std::vector<Zipper*> zippers;
    CollectColorwayZippers(zippers);
    for (size_t c = 0; c < stores->colorways->size(); ++c) {
        Coordination& colorway = (*stores->colorways)[c];
        const int index = static_cast<int>(c);
        // Grain lines are values: the colourway's are read back from the
        // shapes, as StoreColorwayGrainLines does.
        colorway.Clear();
        auto take = [index](const Fabric* fabric, Coordination::ColorList& rows, std::vector<uint32_t>& owners) {
            // A fabric with too few rows is left out, not filled up: one with two rows appears in
            // colourways 0 and 1 but not in 2.
            if (fabric == nullptr || index >= fabric->GetRowCount())
                return;
            rows.push_back(fabric->GetColorwayInfo(index));
            owners.push_back(fabric->GetID());
        };
        for (const std::shared_ptr<Fabric>& fabric : *stores->listedFabrics)
            take(fabric.get(), colorway.fabricRows, colorway.fabricRowOwners);
        // A fabric used by several pieces is entered once per piece, each time with the same
        // shared row.
        for (const FabricShape2D* piece : pieces) {
            if (piece->HasFabric())
                take(piece->GetFabricConst().get(), colorway.graphicRows, colorway.graphicRowOwners);
        }
        for (const ButtonHeadStyle* style : stores->listedButtonStyles) {
            if (style != nullptr)
                take(style->GetFabricConst().get(), colorway.buttonHeadStyleRows, colorway.buttonHeadStyleRowOwners);
        }
        for (const ButtonHoleStyle* style : stores->listedButtonHoleStyles) {
            if (style != nullptr)
                take(style->GetFabricConst().get(), colorway.buttonHoleStyleRows, colorway.buttonHoleStyleRowOwners);
        }
        auto takeMaterial = [index](const Material2DList& list, uint32_t owner, Coordination::MaterialList& rows,
                                    std::vector<uint32_t>& owners) {
            if (index >= list.GetRowCount())
                return;
            rows.push_back(list.GetRow(index));
            owners.push_back(owner);
        };
        for (const Zipper* zipper : zippers) {
            take(zipper->GetFabric().get(), colorway.zipperRows, colorway.zipperRowOwners);
            takeMaterial(zipper->GetSliderMaterials(), zipper->GetID(), colorway.sliderRows, colorway.sliderRowOwners);
            takeMaterial(zipper->GetPullerMaterials(), zipper->GetID(), colorway.pullerRows, colorway.pullerRowOwners);
        }
        for (const FabricShape2D* shape : shapes) {
            // There is no fallback to the first grain line here, so a shape without an entry for
            // this colourway is absent from its list.
            if (index < shape->GetGrainLineCount()) {
                colorway.grainLines.push_back(shape->GetAt(index));
                colorway.grainLineOwners.push_back(shape->GetID());
            }
        }
    }
    // Fills the stitch and thread lists, which the loop above does not.
    ResetColorwayLists();
}

// Renews only the four stitch lists of each colourway and leaves the fabric, button, zipper and
// grain-line entries alone, so it can also run by itself when only the stitches have changed.
void Library::ResetColorwayLists()
{
    std::vector<StitchProperty*> stitches;
    CollectColorwayStitches(stitches);
    for (size_t c = 0; c < stores->colorways->size(); ++c) {
        Coordination& colorway = (*stores->colorways)[c];
        const int index = static_cast<int>(c);
        // Rows and owners are cleared together; clearing only one would pair new rows with old
        // IDs.
        colorway.stitchRows.clear();
        colorway.stitchRowOwners.clear();
        colorway.stitchThreadRows.clear();
        colorway.stitchThreadRowOwners.clear();
        for (const StitchProperty* stitch : stitches) {
            // Material and thread are tested separately, since a stitch may have a row for this
            // colourway in one and not in the other. Each list therefore has its own owners.
            if (index < stitch->GetMaterials().GetRowCount()) {
                colorway.stitchRows.push_back(stitch->GetMaterials().GetRow(index));
                colorway.stitchRowOwners.push_back(stitch->GetID());
            }
            const Fabric* fabric = stitch->GetFabric().get();
            if (fabric != nullptr && index < fabric->GetRowCount()) {
                colorway.stitchThreadRows.push_back(fabric->GetColorwayInfo(index));
                colorway.stitchThreadRowOwners.push_back(fabric->GetID());
            }
        }
    }
}

} // namespace Quilvane
