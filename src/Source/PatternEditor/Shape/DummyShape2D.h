#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

class KqVariantMap;

// Kinds of dummy shape; any other stored value behaves as DummyPlain.
enum DummyShapeType : int {
    DummyPlain = 1,
    DummyPointMarker = 3,
    DummyChalk = 4,
    DummyReferenceOfPattern = 5,
    DummyReferenceOfShape = 6,
};

// A flat shape on a pattern that is drawn, edited and saved like any Shape2D
// but takes no part in the simulation: reference drawings and internal
// lines, chalk lines drawn on the 3D garment, point markers and reference
// lines (outline copies kept beside a pattern). Element type 31; never a
// hole, never drawn folded, and its outline may be a two-line open shape.
class DummyShape2D : public Shape2D {
public:
    // Kind 1, empty outline, no owner.
    DummyShape2D();
    // The outline through the positions (kinds as Shape2D::BuildFromPoints).
    DummyShape2D(const std::vector<vec2>& positions, const std::vector<int>& kinds, Transformer2D* owner, int kind,
                 bool closed, bool centre);
    // Every position a corner.
    DummyShape2D(const std::vector<vec2>& positions, Transformer2D* owner, int kind, bool closed, bool centre);
    // A reference line: the outline copy of a pattern or shape. Kind 5 from
    // a pattern or a kind-5 dummy, 6 from a plain shape or a kind-6 dummy
    // (which also give their transform); anything else a plain dummy.
    DummyShape2D(const Shape2D& source, Transformer2D* owner);
    DummyShape2D(const DummyShape2D&) = delete;
    DummyShape2D& operator=(const DummyShape2D&) = delete;
    ~DummyShape2D() override;

    int GetDummyType() const { return enDummyType; }
    void SetDummyType(int type) { enDummyType = type; }
    int GetLayerForDXF() const { return iLayerForDXF; }
    void SetLayerForDXF(int layer) { iLayerForDXF = layer; }

    // The shape base's colour, then the chalk colour for kind 4 and the
    // reference-line colour for kinds 5 and 6.
    void ApplyKindColour();
    // With an owner pattern, every straight outline line rebuilds its chalk
    // points every 3 mm.
    void RefreshChalkPoints();

    // "mapShape2D", "enDummyType", "iLayerForDXF".
    void Save(KqVariantMap& map) override;
    // Owner as parent (and owner pattern when it is one), the shape base
    // from "mapShape2D" when present, the kind (int values only) and the
    // layer, then colour, line-shape flag and chalk refresh. False when the
    // shape record was refused (the shape is left as it was).
    bool LoadDummy(const KqVariantMap& map, int version, Transformer2D* owner, const QString& folder);
    // The binary form of the older garment stream: the shape base
    // (Shape2D::ReadLegacy), the kind and, from kDummyStreamLayerVersion,
    // the layer; then as LoadDummy. False when the stream is cut or the
    // shape refused, or for the text form, which this reader does not take.
    bool ReadLegacyDummy(FILE* file, int version, Transformer2D* owner, const QString& folder);

    // The colours the colour settings give to chalk shapes and reference
    // lines.
    static vec3 GetChalkColor();
    static vec3 GetReferenceLineColor();
    static void SetKindColors(const vec3& chalk, const vec3& referenceLine);

private:
    // Reset to type 31 with the owner and the kind, as every constructor
    // starts.
    void InitDummy(Transformer2D* owner, int kind);

    int32_t enDummyType = DummyPlain;
    int32_t iLayerForDXF = 0;
};

// A list of dummy shapes; it owns nothing (the owner's twin list does).
class DummyShape2DList : public std::vector<DummyShape2D*> {
public:
    // One map value per dummy, appended.
    void Save(KqVariantArray& list) const;
    // A new dummy for every element that is a map; other elements are
    // skipped. The caller owns the new dummies.
    void Load(const KqVariantArray& list, int version, Transformer2D* owner, const QString& folder);
    // The older garment stream's list: a count (the line "DummyShapeCount:
    // %d" in the text form), then the dummies, each appended; the caller
    // owns them, those read before a failure included. False when the count
    // does not fit the stream or a dummy is refused.
    bool ReadLegacy(FILE* file, int version, Transformer2D* owner, const QString& folder);
};

} // namespace Quilvane
