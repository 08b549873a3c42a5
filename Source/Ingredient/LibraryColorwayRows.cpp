// The per-colourway rows of the document: capturing the current rows into a
// colourway, putting a colourway's rows back, removing them, and keeping the
// colourway entries pointed at the rows the holders keep.
#include <unordered_set>

#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/FabricShape2D.h"
#include "Source/PatternEditor/Material2D.h"

namespace Quilvane {

namespace {

using Row = ColorwayInfoList::Row;

// A new row holding a deep copy of the fabric's given row (a fresh row when
// the fabric has none).
Row CopyOfRow(const ColorwayInfo* source)
{
    // The result is never null, and it shares nothing with the fabric's own row pointer, so a
    // snapshot can keep it while the fabric's row is edited or removed.
    auto row = std::make_shared<ColorwayInfo>();
    if (source != nullptr)
        row->CopyFrom(*source, true);
    return row;
}

// The shape's grain line of the colourway, its first one when it has no
// entry for it, an empty one when it has none.
GrainLineInfo GrainLineOf(const FabricShape2D& shape, int index)
{
    // With two grain lines, index 1 gives the second, while 5 or -1 falls through to the first.
    if (index >= 0 && index < shape.GetGrainLineCount())
        return shape.GetAt(index);
    return shape.GetGrainLineCount() > 0 ? shape.GetAt(0) : GrainLineInfo();
}

// The snapshot's row of the owner, looked up in every fabric list; empty
// when the snapshot holds none.
Row FindRowOfOwner(const Coordination& snapshot, uint32_t owner)
{
    // Each row list is paired with its owner list by position: entry i of one belongs to entry i
    // of the other. The order here is also the search order.
    const std::pair<const Coordination::ColorList*, const std::vector<uint32_t>*> lists[] = {
        {&snapshot.fabricRows, &snapshot.fabricRowOwners},
        {&snapshot.graphicRows, &snapshot.graphicRowOwners},
        {&snapshot.buttonHeadStyleRows, &snapshot.buttonHeadStyleRowOwners},
        {&snapshot.buttonHoleStyleRows, &snapshot.buttonHoleStyleRowOwners},
    };
    for (const auto& [rows, owners] : lists) {
        for (size_t i = 0; i < rows->size() && i < owners->size(); ++i) {
            // An owner whose row is empty does not count as a match; the search goes on through
            // the remaining entries and lists.
            if ((*owners)[i] == owner && (*rows)[i])
                return (*rows)[i];
        }
    }
    return nullptr;
}

} // namespace

// Makes another colourway current without an undo step or a rebuild of the style lists. An index
// outside the list is refused and changes nothing.
bool Library::SwitchColorwayQuietly(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= colorways.size())
        return false;
    // SetCurrentColorway refuses to work without a pattern editor, so a run without one only
    // stores the index below and applies no materials.
    if (GetPatternEditor() != nullptr)
        return SetCurrentColorway(static_cast<unsigned int>(index), false, false);
    currentColorwayIndex = index;
    return true;
}

void Library::CollectColorwayFabrics(std::vector<Fabric*>& out) const
{
    // Seeding the set with what the caller already has in the list means repeated calls add no
    // duplicates. The entries are plain pointers and keep no fabric alive.
    std::unordered_set<const Fabric*> seen(out.begin(), out.end());
    auto add = [&](Fabric* fabric) {
        if (fabric != nullptr && seen.insert(fabric).second)
            out.push_back(fabric);
    };
    for (const std::shared_ptr<Fabric>& fabric : listedFabrics)
        add(fabric.get());
    std::vector<FabricShape2D*> pieces;
    CollectAllFabricPieces(pieces);
    for (const FabricShape2D* piece : pieces) {
        if (piece->HasFabric())
            add(piece->GetFabricConst().get());
    }
    for (const ButtonHeadStyle* style : listedButtonStyles) {
        if (style != nullptr)
            add(style->GetFabric().get());
    }
    for (const ButtonHoleStyle* style : listedButtonHoleStyles) {
        if (style != nullptr)
            add(style->GetFabric().get());
    }
}

// Takes a snapshot of the current row of each fabric, list by list, plus one grain line per shape.
// Unlike CollectColorwayFabrics it does not drop duplicates: a fabric that is listed and also used
// by a button style is captured once in each list, both times under the same ID.
Coordination Library::CaptureColorway() const
{
    Coordination snapshot;
    auto capture = [](const Fabric* fabric, Coordination::ColorList& rows, std::vector<uint32_t>& owners) {
        if (fabric == nullptr)
            return;
        // The row and its owner are pushed together, which keeps the two vectors parallel for
        // FindRowOfOwner. The owner is stored as an ID, so the snapshot holds no pointer to the
        // fabric.
        rows.push_back(CopyOfRow(fabric->GetCurrentColorwayInfo()));
        owners.push_back(fabric->GetID());
    };
    for (const std::shared_ptr<Fabric>& fabric : listedFabrics)
        capture(fabric.get(), snapshot.fabricRows, snapshot.fabricRowOwners);
    std::vector<FabricShape2D*> pieces;
    CollectAllFabricPieces(pieces);
    for (const FabricShape2D* piece : pieces) {
        if (piece->HasFabric())
            capture(piece->GetFabricConst().get(), snapshot.graphicRows, snapshot.graphicRowOwners);
    }
    for (const ButtonHeadStyle* style : listedButtonStyles) {
        if (style != nullptr)
            capture(style->GetFabric().get(), snapshot.buttonHeadStyleRows, snapshot.buttonHeadStyleRowOwners);
    }
    for (const ButtonHoleStyle* style : listedButtonHoleStyles) {
        if (style != nullptr)
            capture(style->GetFabric().get(), snapshot.buttonHoleStyleRows, snapshot.buttonHoleStyleRowOwners);
    }
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (const FabricShape2D* shape : shapes) {
        snapshot.grainLines.push_back(GrainLineOf(*shape, currentColorwayIndex));
        snapshot.grainLineOwners.push_back(shape->GetID());
    }
    // The snapshot is numbered as if appended: with two colourways present (0 and 1) it gets index
    // 2. The colourway list itself is not changed.
    snapshot.SetIndex(static_cast<int>(colorways.size()));
    return snapshot;
}

// Puts the snapshot's rows back into the fabrics and shapes at the given position. The entries in
// the colourway list are not touched; RebuildColorways is what points them at the rows the fabrics
// hold afterwards.
void Library::RestoreColorwayRow(int row, const Coordination& snapshot)
{
    // Each fabric gets exactly one row even when several lists reach it, so
    // that every holder keeps one row per colourway.
    std::vector<Fabric*> holders;
    CollectColorwayFabrics(holders);
    for (Fabric* fabric : holders) {
        // The row found is the snapshot's own shared row, not a copy.
        Row entry = FindRowOfOwner(snapshot, fabric->GetID());
        // A fabric the snapshot does not know, such as one added after the capture, still needs a
        // row here. It gets a copy of its first row, or a fresh one when it has no rows.
        if (!entry)
            entry = CopyOfRow(fabric->GetRowCount() > 0 ? fabric->GetColorwayInfo(0).get() : nullptr);
        fabric->InsertRow(row, std::move(entry));
    }
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (FabricShape2D* shape : shapes) {
        // A shape missing from the snapshot gets its own first grain line, or an empty one, so
        // that it also gains an entry at this position.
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

// The counterpart of RestoreColorwayRow: takes one position out of the fabrics and shapes.
// Collecting the fabrics without duplicates matters here, because a fabric reached twice would
// lose two rows. The colourway list keeps its entry.
void Library::RemoveColorwayEntry(int index)
{
    std::vector<Fabric*> holders;
    CollectColorwayFabrics(holders);
    for (Fabric* fabric : holders)
        fabric->RemoveRow(index);
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (FabricShape2D* shape : shapes) {
        // A shape may hold fewer grain lines than there are colourways, and then it has nothing to
        // remove.
        if (index >= 0 && index < shape->GetGrainLineCount())
            shape->RemoveAt(index);
    }
}

// Refills each colourway from the holders. The rows are shared with the fabrics rather than
// copied, unlike in CaptureColorway, so an edit to a fabric's row shows in the colourway too.
void Library::RebuildColorways()
{
    std::vector<FabricShape2D*> pieces;
    CollectAllFabricPieces(pieces);
    std::vector<FabricShape2D*> shapes;
    CollectAllPatternsInto(shapes);
    for (size_t c = 0; c < colorways.size(); ++c) {
        Coordination& colorway = colorways[c];
        const int index = static_cast<int>(c);
        // Grain lines are values: the colourway's are read back from the
        // shapes, as StoreColorwayGrainLines does.
        colorway.Clear();
        auto take = [index](const Fabric* fabric, Coordination::ColorList& rows, std::vector<uint32_t>& owners) {
            // A fabric with two rows gives one to colourways 0 and 1 and is left out of colourway
            // 2, owner included, so rows and owners stay parallel.
            if (fabric == nullptr || index >= fabric->GetRowCount())
                return;
            rows.push_back(fabric->GetColorwayInfo(index));
            owners.push_back(fabric->GetID());
        };
        for (const std::shared_ptr<Fabric>& fabric : listedFabrics)
            take(fabric.get(), colorway.fabricRows, colorway.fabricRowOwners);
        for (const FabricShape2D* piece : pieces) {
            if (piece->HasFabric())
                take(piece->GetFabricConst().get(), colorway.graphicRows, colorway.graphicRowOwners);
        }
        for (const ButtonHeadStyle* style : listedButtonStyles) {
            if (style != nullptr)
                take(style->GetFabric().get(), colorway.buttonHeadStyleRows, colorway.buttonHeadStyleRowOwners);
        }
        for (const ButtonHoleStyle* style : listedButtonHoleStyles) {
            if (style != nullptr)
                take(style->GetFabric().get(), colorway.buttonHoleStyleRows, colorway.buttonHoleStyleRowOwners);
        }
        for (const FabricShape2D* shape : shapes) {
            // No fallback to the first grain line here: a shape without an entry for this
            // colourway is left out.
            if (index < shape->GetGrainLineCount()) {
                colorway.grainLines.push_back(shape->GetAt(index));
                colorway.grainLineOwners.push_back(shape->GetID());
            }
        }
    }
}

} // namespace Quilvane
