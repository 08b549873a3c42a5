#pragma once

#include <memory>
#include <vector>

#include "Source/PatternEditor/Fabric/ColorwayRowList.h"
#include "Source/PatternEditor/Fabric/Material2D.h"

namespace Quilvane {

// One Material2D per colourway of the document, for trims and stitches that
// keep a material without a fabric (zipper sliders and pullers, stitch
// entries).
class Material2DList : public ColorwayRowList<Material2D> {
public:
    // One fresh row per colourway of the Library, at least one.
    Material2DList();
    Material2DList(const Material2DList&) = delete;
    Material2DList& operator=(const Material2DList&) = delete;

    // The current colourway's row; its first row when it has fewer rows.
    // Null without rows.
    Material2D* GetCurrent() const;
    // Brings the list to count rows (at least one): missing rows are deep
    // copies of the first, extra rows are dropped.
    void ResizeRows(int count);
    // A new row, a deep copy of the given one (a fresh row for null).
    static Row CopyOf(const Material2D* source);

    void CollectFaceMaterials(MaterialSet& out) const;

    // Material row records
    // "uiCurrentCoordinationIndex" and "listMaterial2D", one row record each.
    void Save(KqVariantMap& map) const;
    // Replaces every row with one row per colourway, by the rules of
    // ColorwayInfoList::Load.
    void Load(const KqVariantMap& map, const QString& folder, int version, bool back, bool side);
    // The older garment-stream form; false, with the rows unchanged, when
    // the stream ends early or states more rows than it can hold.
    bool LoadLegacy(FILE* file, const QString& folder, int version, bool back, bool side);
};

} // namespace Quilvane
