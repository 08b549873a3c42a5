#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/IRenderable.h"

namespace Quilvane {

class Camera;
class glShader;
class IndexBuffer;
class KqVariantMap;
class ObjMesh;
class Shape;
class VertexBuffers;

// One index list of a Shape: per-corner indices into the Shape's Sources
// for positions, normals, colours and any number of texture-coordinate
// sets. Normals, colours and texture coordinates may share the position
// indices ("refer to positions"); a unified mesh addresses every attribute
// through the position indices alone.
class IndexedMesh : public IRenderable {
public:
    // OpenGL primitive codes.
    enum PrimitiveType : uint32_t {
        Lines = 1,
        LineStrip = 3,
        Triangles = 4,
        TriangleStrip = 5,
        TriangleFan = 6,
        Quads = 7,
        Polygon = 9,
    };

    // Empty, no owner (used by loading).
    IndexedMesh();
    // Asserts an owner.
    IndexedMesh(Shape* owner, uint32_t primitiveType);
    // Polygons of an OBJ group: type 9 (4 when all faces are triangles),
    // positions from source 0, normals sharing them from source 1.
    IndexedMesh(Shape* owner, const ObjMesh& group);
    // One index for every attribute: positions of source 0, normals of
    // source 1 sharing them and, withSets, every texture-coordinate source
    // of the owner sharing them too; unified.
    IndexedMesh(Shape* owner, uint32_t primitiveType, uint32_t count, const uint32_t* indices, bool withSets);
    IndexedMesh(Shape* owner, uint32_t primitiveType, uint32_t count, const uint32_t* indices, bool withSets,
                uint32_t quadEntries, const uint32_t* quadIndices, bool quadMesh);
    ~IndexedMesh() override;
    IndexedMesh(const IndexedMesh&) = delete;
    IndexedMesh& operator=(const IndexedMesh&) = delete;

    // --- Names and persistence. ---
    std::string GetName() const { return name; }
    void SetName(const std::string& text) { name = text; }
    // "IndexedMesh", "baPositionIndex" and the other keys of the record.
    void Save(KqVariantMap& map) const;
    // Reads the keys that are present. Index arrays must hold exactly index
    // count entries (quads: quad count × 4); a wrong length, or an index past
    // the count of the Source it addresses, rejects the record: the mesh is
    // left empty and false is returned.
    bool Load(const KqVariantMap& map, int version, Shape* owner);

    // --- Buffer hand-off. ---
    VertexBuffers* GetVertexBuffers() const { return vertexBuffers; }
    void CreateVertexBuffers();
    void DeleteVertexBuffers();
    bool HasVertexBuffers() const { return vertexBuffers != nullptr; }
    void InvalidateVertexBuffers() { buffersDirty = true; }
    // Copies the owner's eight buffers into the slots while dirty.
    void AttachShapeBuffers();
    bool AreBuffersDirty() const { return buffersDirty; }
    IndexBuffer* GetQuadIndexBuffer() const { return quadIndexBuffer; }
    IndexBuffer* GetTriangleIndexBuffer() const { return triangleIndexBuffer; }
    void SetQuadIndexBuffer(IndexBuffer* buffer);
    void SetTriangleIndexBuffer(IndexBuffer* buffer);

    // --- Array setters (an index count of 0 is an assertion failure). ---
    void SetIndexCount(uint32_t n) { indexCount = n; }
    uint32_t GetIndexCount() const { return indexCount; }
    // indices of index count entries; null leaves them zero.
    void SetPositionIndices(int source, const uint32_t* indices);
    void SetPositionIndices(int source, const std::vector<uint32_t>& indices);
    void SetNormalIndices(int source, const uint32_t* indices);
    void SetNormalIndices(int source, const std::vector<uint32_t>& indices);
    void SetColorIndices(int source, const uint32_t* indices);
    void AddTexCoordSet(int source, uint32_t textureSet, const uint32_t* indices);
    void AddTexCoordSet(int source, const std::vector<uint32_t>& indices);
    void AddTexCoordSetSharingPositions(int source, uint32_t textureSet);
    void ShareNormalIndices(int source);
    void ShareColorIndices(int source);
    // Writes count two-float values into the set's data from firstVertex on
    // (never past the stream).
    void SetTexCoordsAt(uint32_t n, const float* values, int set, uint32_t firstVertex);
    void ReleaseArrays();

    // --- Queries. ---
    uint32_t GetPrimitiveType() const { return primitiveType; }
    void SetPrimitiveType(uint32_t type) { primitiveType = type; }
    static const char* GetTypeName(uint32_t type);
    const char* GetTypeName() const { return GetTypeName(primitiveType); }
    uint32_t GetPrimitiveCount() const;
    uint32_t GetFaceCount() const;
    Shape* GetOwner() const { return owner; }
    void SetOwner(Shape* shape) { owner = shape; }

    const std::vector<uint32_t>& GetPositionIndices() const { return positionIndices; }
    std::vector<uint32_t>& GetPositionIndices() { return positionIndices; }
    // The position indices while normals (colours) refer to them.
    const std::vector<uint32_t>& GetNormalIndices() const
    {
        return normalRefersToPositions ? positionIndices : normalIndices;
    }
    const std::vector<uint32_t>& GetColorIndices() const
    {
        return colorRefersToPositions ? positionIndices : colorIndices;
    }
    size_t GetTexCoordSetCount() const { return texCoordSources.size(); }
    const std::vector<uint32_t>& GetTexCoordIndices(size_t set) const;
    bool NormalRefersToPositions() const { return normalRefersToPositions; }
    bool ColorRefersToPositions() const { return colorRefersToPositions; }
    bool TexCoordRefersToPositions() const { return texCoordRefersToPositions; }

    int GetPositionSource() const { return positionSource; }
    int GetNormalSource() const { return normalSource; }
    int GetColorSource() const { return colorSource; }
    const std::vector<int>& GetTexCoordSources() const { return texCoordSources; }
    const std::vector<uint32_t>& GetTexSets() const { return texSets; }
    // The data of the addressed Sources of the owner (null when the index is
    // negative or past the source count).
    const float* GetPositionData() const;
    const float* GetNormalData() const;
    const float* GetColorData() const;
    const float* GetTexCoordData(size_t set) const;

    const std::vector<uint32_t>& GetPolygonLengths() const { return polygonLengths; }
    void SetPolygonLengths(std::vector<uint32_t> lengths) { polygonLengths = std::move(lengths); }
    uint32_t GetQuadCount() const { return quadCount; }
    const std::vector<uint32_t>& GetQuadIndices() const { return quadIndices; }
    bool IsQuadMesh() const { return quadMesh; }
    bool IsUnified() const { return unified; }

    // --- Geometry (building and welding). ---
    // Strips, fans and polygons become triangles; true when the mesh is
    // triangles afterwards.
    bool Triangulate();
    // Every attribute addressed by the position indices.
    void UnifyIndices();
    // Swaps the second and third index of every triangle.
    void FlipWinding();

    // --- Drawing (IndexedMeshDraw.cpp, render layer) and picking
    // (IndexedMeshPick.cpp). ---
    // count indices from indices + first, through the vertex buffers (three
    // position components) when there are any, else from the client arrays;
    // the second form through the given index buffer. Not overrides of the
    // render interface: the model library holds no drawing code.
    void DrawElements(unsigned int mode, int first, int count, const uint32_t* indices);
    void DrawElements(unsigned int mode, int first, int count, const uint32_t* indices, IndexBuffer* buffer);
    // The list with its normals, colours and texture sets; positions only.
    // withMaterialTextures places the fabric's base-colour, roughness and
    // normal textures along the piece's grain first.
    void Draw(bool withMaterialTextures, glShader* shader = nullptr);
    void DrawGeometryOnly(bool noQuads);
    // Face culling from the owner's cull mode (none without an owner).
    void ApplyCulling() const;
    // The nearest triangle under the ray (positions taken through matrix),
    // with hit = (u, v, t): the point p0 + u·(p1 − p0) + v·(p2 − p0) at ray
    // parameter t. When no face is hit, the triangle of the edge nearest to
    // the ray in front of its origin (with a camera, only within 8 pixels).
    // −1 for no hit and for lists that are not triangles.
    int Pick(const vec3& rayOrigin, const vec3& rayDirection, const mat4& matrix, vec3& hit,
             const Camera* camera) const;

private:
    friend class Shape;

    // Draws the owner's pattern as its quads and leftover triangles when it
    // was converted to quads (index buffers made on first use); false
    // otherwise.
    bool DrawPatternQuads();
    // Places the textures of the first face of the piece's fabric that has
    // any along the piece's grain (a pattern's or print's cloth only).
    void BindFabricTextures(glShader* shader);

    const float* DataOf(int source) const;
    void MakeName();
    void Clear();

    uint32_t primitiveType = Triangles;
    std::string name;
    bool normalRefersToPositions = false;
    bool colorRefersToPositions = false;
    bool texCoordRefersToPositions = false;
    uint32_t indexCount = 0;
    uint32_t quadCount = 0;
    std::vector<uint32_t> quadIndices;
    bool quadMesh = false;
    std::vector<uint32_t> positionIndices;
    int positionSource = -1;
    int normalSource = -1;
    int colorSource = -1;
    std::vector<int> texCoordSources;
    std::vector<uint32_t> normalIndices;
    std::vector<uint32_t> colorIndices;
    // One per set while the sets have their own indices; empty while they
    // refer to the positions.
    std::vector<std::vector<uint32_t>> texCoordIndices;
    std::vector<uint32_t> texSets;
    std::vector<uint32_t> polygonLengths;
    Shape* owner = nullptr;
    bool unified = false;
    VertexBuffers* vertexBuffers = nullptr;
    IndexBuffer* quadIndexBuffer = nullptr;
    IndexBuffer* triangleIndexBuffer = nullptr;
    bool buffersDirty = true;
};

} // namespace Quilvane
