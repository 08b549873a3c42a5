#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include <QString>

#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

class MatMesh;
class MatShape;
class Mesh2D;
class ObjLoader;
class ObjMesh;

// Where an OBJ file is read from for a curved pattern: its path and the
// factor its positions are multiplied by.
struct ObjFileDescription {
    QString path;
    float scale = 1.0f;
};

// A pattern whose 3D mesh is given (an imported OBJ group, a button's model)
// rather than simulated from a flat outline. Its 3D triangulation is its
// own, so it saves the 3D triangle list and the bending rest angles a plain
// pattern derives from its 2D mesh. Each 3D triangle has three 2D vertices
// of its own, laid flat by itself. It has no outline: most outline, line and
// drawing operations do nothing on it.
class CurvedPattern : public Pattern {
public:
    // The garment readers make curved patterns this way and then read them.
    CurvedPattern();
    // On a fabric shape of the given kind (the button head's form).
    explicit CurvedPattern(const FabricKind& kind);
    // Every mesh of the loader, laid flat triangle by triangle.
    explicit CurvedPattern(const ObjLoader& loader);
    // One group of the loader, with a render shape of its own.
    CurvedPattern(const ObjLoader& loader, const ObjMesh& group);
    // The OBJ file read from the description, with the given 2D mesh (one
    // with as many triangles as the file) in place of the flat layout.
    CurvedPattern(const ObjFileDescription& description, const Mesh2D& mesh2D);
    CurvedPattern(const CurvedPattern&) = delete;
    CurvedPattern& operator=(const CurvedPattern&) = delete;
    // Gives up the pattern's use of its render shape.
    ~CurvedPattern() override;

    // --- Builders. A mesh2D without vertices (or null) takes the flat
    // layout. ---
    // Nothing is built when the loader's faces cannot be triangulated.
    void BuildFromObj(const ObjLoader& loader, const Mesh2D* mesh2D);
    void BuildFromObjGroup(const ObjLoader& loader, const ObjMesh& group, const Mesh2D* mesh2D);

    // --- Vertices shared with the other curved patterns of a converted
    // garment (not saved). ---
    // The indices stored for the other pattern; an empty entry is made
    // when there was none.
    std::vector<uint32_t>& GetSharedVertexIndices(const CurvedPattern* other);
    // Stores a copy of the indices for the other pattern; the given vector
    // is emptied and released.
    void SetSharedVertexIndices(const CurvedPattern* other, std::vector<uint32_t>& indices);
    // The name the OBJ conversion uses.
    void SetSharedVertices(const CurvedPattern* other, std::vector<uint32_t>& indices)
    {
        SetSharedVertexIndices(other, indices);
    }
    // The cloth controller's question: the stored indices, empty for a
    // pattern never stored or one that is no curved pattern.
    std::vector<uint32_t> GetSharedVertices(const Pattern& other) const override;

    // --- Render shape queries: null and 0 without a render shape. ---
    MatShape* GetMatShape() const;
    // Positions and vertex count of the render shape's current mesh (also
    // null and 0 when its index is negative).
    const vec3* GetRenderPositions() const;
    uint32_t GetRenderVertexCount() const;
    // The own 3D positions and count, only while there is a render shape.
    const vec3* GetMeshPositions3D() const;
    uint32_t GetMeshVertexCount3D() const;
    // The render shape's mesh entry of the index and its index count.
    using FabricShape2D::GetRenderMesh;
    MatMesh* GetRenderMesh(unsigned int index) const;
    uint32_t GetRenderMeshCount(unsigned int index) const;

    // --- Class. ---
    bool IsCurvedPattern() const override { return true; }

    // --- Selection: the element's own flag and the selected mesh
    // vertices, without the shape's cascade over points and lines. ---
    bool IsSelected() const override;
    void Select() override;
    void Deselect() override;
    void DeselectPartial() override;

    // --- Mesh upkeep. ---
    // Lays flat again the triangles that touch sewn (linked) vertices.
    void OnShapeChangedHook() override;
    // The 2D mesh of a curved pattern is never a quad mesh.
    void SetQuadMesh(bool quad) override;
    void UpdateTextureCoordinates(int* option) override;
    void UpdateTextureCoordinates(int face) override;
    bool Locate(const vec2& point, int32_t& triangle, vec3& barycentric) override;

    // --- What a curved pattern has no use for: no outline, no lines, no
    // 2D drawing of its own. ---
    void Render() override {}
    bool IsOutlineValid() override { return true; }
    bool IsOutlineValid(bool /*bShowMessage*/, bool /*bIncludeSymmetric*/) override { return true; }
    bool UsesSurfaceOffset() const override { return false; }
    void MirrorMesh(const vec2& /*centre2D*/, const vec2& /*offset2D*/) override {}
    void ComputeTextureCoordinates(const BoundingRectangle& /*rectangle*/, const mat3& /*matrix*/) override {}
    void AssignMeshVerticesToLines() override {}
    void PlaceAtArrangement(bool /*flat*/) override {}
    void BindPinsToMesh(const mat3& /*transform*/) override {}
    void RebuildThickLines() override {}
    void RebuildThickLines2() override {}
    void UpdateInstructionLines() override {}
    Line* RemovePinAtVertex(uint32_t vertex, std::vector<Pin*>& previous) override;
    void DrawSymmetryLink2D() override {}
    void DrawInstanceLink2D() override {}
    void DrawPickedSurfacePoint2D() override {}
    void DrawSelectedVertexCells2D() override {}
    bool Remesh(bool /*keepShape*/, bool /*forcePlacement*/) override { return false; }
    void UpdateMeshAttachments(bool /*prints*/, bool /*stitches*/, bool /*puckering*/, bool /*seams*/) override {}
    void UpdateLineMeshPoints() override {}
    bool RebuildMeshAdjacency() override { return false; }
    void RebuildThickLineRegions() override {}
    void ApplyToAllLines() override {}

    // --- Record and old stream: the own keys or fields, then the
    // pattern's. ---
    bool LoadRecord(const KqVariantMap& map, int version, const PatternRecordOptions& options) override;
    using Pattern::SaveRecord;
    void SaveRecord(KqVariantMap& map, bool compactSteam, const PieceWriteStores& stores) override;
    bool ReadLegacyStream(FILE* file, int version, const PatternRecordOptions& options) override;
    // The own fields of the old stream, as ReadLegacyStream takes them.
    bool WriteLegacyCurvedFields(FILE* file) const;

    // The own record keys alone (read before and written before the
    // pattern's record). False when a stored value was refused (a vertex
    // count past the limit, a triangle naming a missing vertex, a rest angle
    // that is no number); the rest is read.
    bool ReadCurvedKeys(const KqVariantMap& map);
    void WriteCurvedKeys(KqVariantMap& map) const;
    // False, with nothing changed, for a cut or damaged stream.
    bool ReadLegacyCurvedFields(FILE* file);

private:
    // The pattern's rebuilt from an empty outline before a build.
    void ClearOutline();
    void FinishBuild();
    // Lowers the render shape's use count; the document drops it at 0.
    void ReleaseMatShape();
    // Drops the own triangles (false) when one names a vertex past the own
    // count; true when they fit.
    bool KeepTrianglesInsideVertices();
    // Every index below the own 3D vertex count.
    bool NamesOwnVertices(const std::vector<uint32_t>& corners) const;

    // Shared with the document's render-shape list through its use count.
    MatShape* matShape = nullptr;
    // Only looked up, never walked: the pointer order decides nothing, and
    // an entry of a pattern deleted since is never dereferenced.
    std::map<const CurvedPattern*, std::vector<uint32_t>> mapSharedVertexIndex;
};

} // namespace Quilvane
