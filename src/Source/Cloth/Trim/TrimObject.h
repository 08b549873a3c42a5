#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Pattern/PatternAnchors.h"

namespace Quilvane {

class Camera;
class KqVariantMap;
class MatShape;
class ObjLoader;
class PatternList;
class Transformer3D;

// A rigid 3D trim (an ornament, a label, a buckle) placed on the garment;
// the garment container holds and deletes it. Its render shape hangs below
// a 3D node of its own, which carries the trim's placement and its glue to
// a pattern triangle. The trim itself is never simulated.
class TrimObject : public Element, public PatternAnchors {
public:
    static constexpr const char* kGarmentListKey = "listTrimObject";
    static constexpr const char* kNameKey = "qsTrimName";
    static constexpr const char* kNodeKey = "mapTF3D";
    // Sizes outside (kMinSize, kMaxSize) millimetres are refused.
    static constexpr float kMinSize = 1.0f;
    static constexpr float kMaxSize = 10000.0f;

    // Named "Trim", without shape.
    TrimObject();
    // The loaded meshes below a new node named "Trim" without parent.
    explicit TrimObject(const ObjLoader& loader);
    // A copy of the render shape below a copy of the node that carries it
    // (under the same parent); the trim name stays empty.
    explicit TrimObject(const MatShape& source);
    TrimObject(const TrimObject&) = delete;
    TrimObject& operator=(const TrimObject&) = delete;
    // Deletes the node with its subtree, then the shape once nothing else
    // holds it.
    ~TrimObject() override;

    // A copy of the other's shape below a copy of its node, attached under
    // the other's parent with keepParent, else unattached; the trim name is
    // the other's up to its first ".". Scale and lockAspectRatio stay.
    void CopyFrom(const TrimObject& other, bool keepParent);
    // Replaces the shape with the loaded meshes below node; the trim name
    // becomes the file's base name up to its first ".".
    void SetMesh(Transformer3D* node, const ObjLoader& loader);
    // Clears the pointers without freeing anything.
    void Reset();

    // The render object that draws the trim in 3D; null while it has none
    // (it then adds nothing to boxes and camera fitting).
    virtual MatShape* GetTrimShape() const { return shape; }
    // Whether a mesh of the trim's render shape is selected; false without
    // one.
    virtual bool IsAnyMeshSelected() const;
    // The node that carries the trim's render shape, and its glue; null
    // while the shape hangs below no 3D node.
    virtual Transformer3D* GetTransformer3D() const;
    // This trim, with kind 1, when shape is its render shape; else null and
    // kind untouched.
    virtual TrimObject* FindByMatShape(const MatShape* matShape, int& kind);
    // Appends the shape and its name; with visibleOnly only while both the
    // node and the shape are shown.
    virtual void CollectMatShapes(std::vector<MatShape*>& shapes, std::vector<QString>& names, bool visibleOnly);
    virtual void CollectMatShapesUnique(std::set<MatShape*>& shapes, std::set<QString>& names, bool visibleOnly);
    // Gives every vertex of the shape, keyed (shapeCounter, vertex), the
    // next running index, then counts the shape.
    virtual void AssignExportVertexIndices(std::map<std::pair<int, int>, int>& indices,
                                           std::map<std::pair<int, int>, bool>& used, int& shapeCounter,
                                           int& nextIndex);
    // "qsTrimName" (an empty name first becomes "Trim_" and the element ID)
    // and the node's record as "mapTF3D", without "mapGlueData" when asked.
    virtual void Save(KqVariantMap& map, bool withoutGlue);
    using Element::Save;
    // Reads a record of Save; the glue names its pattern from patternOffset
    // in patterns. False, and no shape kept, for a node record that holds
    // no render shape first.
    virtual bool Load(const KqVariantMap& map, const PatternList* patterns, int patternOffset, const QString& folder);
    using Element::Load;

    // A new trim like this one, of the kind, with its own 3D object made
    // (the paste of copied trims); null for a trim that cannot be copied.
    // The caller owns it.
    virtual TrimObject* CopyForPaste(int32_t kind) const;

    // --- Element operations answered by the node and the meshes. ---
    void SetVisible(bool visible) override;
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;
    bool IsGlued() const override;
    vec3 GetCenter() const override;

    const QString& GetTrimName() const { return trimName; }
    void SetTrimName(const QString& name) { trimName = name; }
    Element* GetGluedPattern() const override;
    bool IsTransformerVisible() const;
    float GetScale() const { return scale; }
    bool GetLockAspectRatio() const { return lockAspectRatio; }
    void SetLockAspectRatio(bool on) { lockAspectRatio = on; }
    // The shape's world box, maximum corner first; (-FLT_MAX, +FLT_MAX)
    // while empty.
    std::pair<vec3, vec3> GetBoundingBox() const;
    void CollectTextureFiles(std::set<QString>& files) const;
    // The least fitting clearance of the camera over every vertex; 3000
    // without a mesh.
    float GetMinCameraClearance(const Camera& camera) const;

    // --- Sizes in the display unit, rounded down to 0.001: the extent of
    // the shape along its own axis 0, 1 or 2. ---
    float GetSizeX() const { return GetDisplayedSize(0); }
    float GetSizeY() const { return GetDisplayedSize(1); }
    float GetSizeZ() const { return GetDisplayedSize(2); }
    // The size of that axis becomes the given one (all three in proportion
    // with lockAspectRatio); a size that would leave the allowed range, or
    // an axis without extent, changes nothing.
    void SetSizeX(float size) { SetDisplayedSize(0, size); }
    void SetSizeY(float size) { SetDisplayedSize(1, size); }
    void SetSizeZ(float size) { SetDisplayedSize(2, size); }
    // The extent in millimetres, unrounded; 0 without a shape.
    float GetExtent(int axis) const;

    // Scales about pivot by factor along axis 0, 1 or 2, or uniformly for
    // any other axis, the mesh with deformMesh, else the node. Refused
    // (scale 1, nothing changed) when an axis would leave (kMinSize,
    // kMaxSize); a uniform scale is refused whole when any axis would, and
    // axes without extent are not tested. GetScale tells the factor applied.
    void SetScale(const vec3& pivot, float factor, bool deformMesh, int axis);
    // The mesh vertices about the world pivot: kind 0, 1, 2 along that local
    // axis, any other uniformly.
    void ScaleMesh(const vec3& pivot, float factor, int kind);
    // The node about the pivot: kind 0, 1, 2 along that world axis, any other
    // uniformly.
    void ScaleTransformer(const vec3& pivot, float factor, int kind);
    // Stands the trim centred on the vertical axis with its bottom at y = 0.
    void ResetPosition();

private:
    float GetDisplayedSize(int axis) const;
    void SetDisplayedSize(int axis, float size);
    // Takes a render shape made for this trim below node and lists it in
    // the document.
    void AdoptShape(MatShape* made, Transformer3D* node);
    // Lets go of the shape; the document deletes it once nothing holds it.
    void ReleaseShape();

    bool lockAspectRatio = false;
    float scale = 1.0f;
    MatShape* shape = nullptr;
    QString trimName;
};

// After a simulation step: every glued trim's node follows its triangle.
void FollowGluedTrims(const std::vector<TrimObject*>& trims);

} // namespace Quilvane
