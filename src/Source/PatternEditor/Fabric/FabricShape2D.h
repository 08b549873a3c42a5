#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Material/UVTransformer.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Mesh/Mesh2D.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"
#include "Source/PatternEditor/Shape/GrainLineInfo.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

class Fabric;
class KqVariantMap;
class Line;
class MatMesh;
class MatShape;
class Material;

// A flat shape cut from a fabric: the common base of every piece that is
// simulated or textured as cloth (patterns, prints, button styles). It holds
// a shared reference to its fabric, the cloth mesh in 2D (Mesh2D) and 3D
// (Mesh3D), one grain line per colourway and the UV layout of the piece.
//
// The 3D mesh part answers with the 2D mesh's vertex count and triangles
// while the piece has no 3D triangles of its own, so every walk over the 3D
// mesh goes through GetVertexCount and GetTriangleIndices.
//
// renderShape and the MatShape point at each other; whichever dies first
// clears the other's pointer.
// Adds 360 to a negative angle, then removes the whole multiples of 360 of
// its integer part: [0, 360) for angles above −360.
float NormalizeAngle360(float degrees);

class Library;

// What a piece's record names outside the piece while pieces are written:
// the fabric list whose positions "iFabricIndex" stores, and the feature
// switch that writes the UV transform. The walk over a garment's pieces
// takes it from the document once and hands it to every piece.
struct PieceWriteStores {
    const FabricLibrary& fabrics;
    bool uvTransform = false;
    // While a garment is written, its written fabric list (the one the
    // stored indices name); otherwise the document's fabrics.
    static PieceWriteStores OfLibrary(const Library& library);
};

class FabricShape2D : public Shape2D, public Mesh2D, public Mesh3D, public GrainLineInfoList, public UVTransformer {
public:
    // ResetMembers, the Library's current fabric, then the colourway grain
    // lines (one entry per colourway).
    FabricShape2D();
    // Initialize with the flags.
    FabricShape2D(bool copyKind, bool printKind, bool buttonKind, bool noDefaultFabric, bool withoutOwnFabric);
    FabricShape2D(const FabricShape2D&) = delete;
    FabricShape2D& operator=(const FabricShape2D&) = delete;
    // Clears the render shape's pointer to this piece, frees vertexUVs.
    ~FabricShape2D() override;

    // ResetMembers, stores the flags, then the fabric by kind: a private
    // "PT_FABRIC" for a print (unless withoutOwnFabric), a private
    // "BTN_FABRIC" for a button style, else the Library's current fabric
    // unless noDefaultFabric.
    void Initialize(bool copyKind, bool printKind, bool buttonKind, bool noDefaultFabric, bool withoutOwnFabric);
    // Releases the fabric and sets every own member to its start value; the
    // UV rectangle members are left alone.
    void ResetMembers();

    // --- Kinds and placement on the fabric. ---
    bool IsCopyKind() const { return copyKindFlag; }
    bool IsPrintKind() const { return printKind; }
    bool IsButtonKind() const { return buttonKind; }
    bool HasNoDefaultFabric() const { return noDefaultFabric; }
    bool IsWithoutOwnFabric() const { return withoutOwnFabric; }
    bool IsZipperTeeth() const { return zipperTeeth; }
    void MarkZipperTeeth() { zipperTeeth = true; }
    // Pieces without a fabric of the Library's list: left out of fabric
    // assignment.
    bool IsSpecialKind() const { return noDefaultFabric || withoutOwnFabric; }
    bool NeedsFabricPlacement() const { return needsFabricPlacement; }
    void SetNeedsFabricPlacement(bool value) { needsFabricPlacement = value; }
    vec2 GetPlacedGrainTranslation() const { return placedGrainTranslation; }
    void SetPlacedGrainTranslation(const vec2& value) { placedGrainTranslation = value; }
    float GetPlacedGrainAngle() const { return placedGrainAngle; }
    void SetPlacedGrainAngle(float value) { placedGrainAngle = value; }

    // --- Fabric reference. ---
    // A null fabric is a programming error. A pattern with a built
    // simulation mesh then takes the fabric's physical values
    // (OnFabricAssigned).
    void SetFabric(const std::shared_ptr<Fabric>& newFabric);
    // The fabric (asserted set).
    virtual std::shared_ptr<Fabric> GetFabric();
    virtual std::shared_ptr<Fabric> GetFabricConst() const;
    // True when a fabric is set (no assertion).
    bool HasFabric() const { return fabric != nullptr; }
    // Position of the fabric in the Library's fabric list; -1 when absent.
    int GetFabricIndex() const;

    // Called by SetFabric on a pattern piece whose garment has a built
    // simulation mesh; a pattern applies the fabric's physical properties.
    virtual void OnFabricAssigned();

    // --- Texture size of a face (0 front, 1 back, 2 side) at the shape: the
    // fabric's face material in the current colourway, (1, 1) without a
    // fabric or without a texture of the kind; setting it without either
    // changes nothing. ---
    vec2 GetFaceTextureSize(unsigned int face) const { return GetFaceTextureSizeOfKind(face, kTextureBaseColor); }
    vec2 GetFaceTextureSizeOfKind(unsigned int face, int kind) const;
    float GetFaceTextureWidth(unsigned int face, int kind = kTextureBaseColor) const
    {
        return GetFaceTextureSizeOfKind(face, kind).x;
    }
    float GetFaceTextureHeight(unsigned int face, int kind = kTextureBaseColor) const
    {
        return GetFaceTextureSizeOfKind(face, kind).y;
    }
    void SetFaceTextureSize(unsigned int face, const vec2& size)
    {
        SetFaceTextureSizeOfKind(face, size, kTextureBaseColor);
    }
    void SetFaceTextureSizeOfKind(unsigned int face, const vec2& size, int kind);
    void SetFaceTextureWidth(unsigned int face, float width, int kind = kTextureBaseColor);
    void SetFaceTextureHeight(unsigned int face, float height, int kind = kTextureBaseColor);

    // --- Render shape. ---
    MatShape* GetRenderMesh() const { return renderShape; }
    // Sets both sides of the link (and unlinks the previous render shape).
    void SetRenderMesh(MatShape* shape);

    // --- Grain line in use: entry 0 for a button style (one grain for all
    // colourways), else the current colourway's entry. ---
    int GetGrainEntryIndex() const;
    float GetGrainAngle() const;
    vec2 GetGrainTranslation() const;
    float GetGrainAngleNormalized() const;
    // Stores the angle brought into [0, 360).
    void SetGrainAngle(float degrees);
    void SetGrainTranslation(const vec2& translation);
    // The angle of the entry in use turns by delta; the current colourway's
    // translation turns about the world pivot.
    void RotateGrain(float delta, const vec2& pivot);
    // As RotateGrain, the translation turning the other way under a
    // mirroring world matrix.
    void RotateGrainMirrored(float delta, const vec2& pivot);
    void RotateGrainTranslation(float delta, const vec2& pivot);
    void RotateGrainTranslationMirrored(float delta, const vec2& pivot);

    // --- Render meshes of the faces (0 front, 1 back, 2 side): null
    // without a render shape or without meshes. GetMatMesh answers the only
    // mesh for any face; GetFaceRenderMesh answers null for a face other
    // than 0 when there is a single mesh. ---
    MatMesh* GetMatMesh(const unsigned int& face) override;
    MatMesh* GetFaceRenderMesh(unsigned int face);

    // --- Mass and area. ---
    // Mesh area times the fabric's density (mass per mm²).
    float GetMass();
    // The fabric's density becomes mass / mesh area.
    void SetMass(float mass);
    // The mass in grams; setting it changes the density of the fabric, and
    // so the weight of every piece cut from it.
    float GetWeight() const;
    void SetWeight(float weight);

    // --- Mesh queries. ---
    // The 2D mesh position w0·P0 + w1·P1 + w2·P2 of the triangle's corners.
    vec2 GetTrianglePoint2D(uint32_t triangle, float w0, float w1, float w2) const;
    // The same over the 3D positions (corners from GetTriangleIndices).
    vec3 GetTrianglePoint3D(uint32_t triangle, float w0, float w1, float w2) const;
    // The first outline line whose mesh-vertex list holds the vertex and the
    // position in that list; null and -1 when none does.
    Line* FindMeshPointOnLines(uint32_t vertex, int& position);
    // The parallel value (mesh-point ratio) of that position; false when no
    // line holds the vertex or the line has no value for it.
    bool GetMeshPointLineValue(uint32_t vertex, float& value);
    // Empties out, then the selected FabricShape2D children of the parent
    // transformer, in child order.
    void CollectSelectedSiblings(std::vector<Element*>& out) override;

    // --- Transforms. ---
    // Rotation by the world rotation angle and the world translation; scale
    // and mirroring dropped.
    mat3 GetRigidWorldTransform() const;
    // m3LtoUV · inverse world · inverse rigid world transform.
    mat3 GetUVMatrix() const;
    // Maps the render shape's coordinates to the face's texture: the inverse
    // of T(p) · R(face texture angle + grain angle) · Sc(face texture size),
    // p the grain translation through the world matrix and the rigid world
    // transform. The identity without a fabric, without a material on that
    // face or with a texture of no extent.
    mat3 GetFaceTextureMatrix(unsigned int face) const;

    // --- UV layout (UV editor). ---
    // Stores the corners and the size of the shape's bounding rectangle.
    void SetUVRectangle(const vec2& minCorner, const vec2& maxCorner);
    // One UV pair per 2D mesh vertex from the rectangle members.
    void ComputeVertexUVs();
    // Null before ComputeVertexUVs.
    const vec2* GetVertexUVs() const { return vertexUVs.empty() ? nullptr : vertexUVs.data(); }
    vec2 GetMinCornerRatio() const { return v2minCornerRatio; }
    vec2 GetMaxCornerRatio() const { return v2maxCornerRatio; }
    vec2 GetBoxLength() const { return v2Boxlength; }

    // --- Copying and mirroring. ---
    // Shares the source's fabric, copies its grain lines and, with meshes,
    // its 2D mesh (placed by the offset, mirrored when asked) and 3D
    // positions: along the source's normals by distance, else mirrored about
    // centre2D, else moved by offset3D. The 3D triangle list is not copied.
    void CopyFabricParts(FabricShape2D& source, bool mirror, const vec3& offset3D, const vec2& centre2D,
                         const vec2& origin2D, bool withMeshes, bool alongNormals, float distance);
    // The 2D mesh and the 3D mesh become copies of other's (empty for null).
    void CopyMeshesFrom(FabricShape2D* other);
    // Flips by (−1, 1) about the point, then MirrorMesh.
    void FlipHorizontal(const vec2& point, const vec2& offset2D);

    // --- Virtual operations of fabric shapes. ---
    // Appends every material of the fabric's colourways not yet listed.
    virtual void CollectMaterials(std::vector<Material*>& materials);
    virtual uint32_t GetTriangleCount3D() const;
    virtual void RestorePlacedGrain();
    // Sum of the 2D triangle areas, at least 1e-5; 0 without positions.
    virtual float GetMeshArea() const;
    virtual void SetOpacity(float alpha);
    virtual void ApplyFaceTexture(int face, const QString& baseTexture);
    virtual void UpdateTextureCoordinates(int face);
    // Mirrors the 2D mesh and the 3D positions about the centre.
    virtual void MirrorMesh(const vec2& centre2D, const vec2& offset2D);
    // A new array (owned by the caller) of one pair per 2D mesh vertex: a
    // copy of the coordinates held; null when there are none.
    virtual vec2* CreateTextureCoordinates(int face);
    // The 2D mesh's change hook stays reachable beside the per-face one.
    using Mesh2D::UpdateTextureCoordinates;

    // --- Mesh3D overrides: without 3D triangles of its own the piece
    // answers with its 2D mesh. ---
    uint32_t GetVertexCount() const override;
    const uint32_t* GetTriangleIndices() const override;

    // --- Record (FabricShape2DRecord.cpp). ---
    // The fabric-shape record: fabric index or private fabric, grain lines,
    // 2D mesh, UV layout; Save names the document's fabrics.
    void Save(KqVariantMap& map) override;
    void SaveFabricShape(KqVariantMap& map, const PieceWriteStores& stores) const;
    // Reads the record. fabricIndex receives "iFabricIndex" when readIndex
    // is set (unchanged when absent).
    void LoadFabricShape(const KqVariantMap& map, int version, const QString& folder, uint32_t& fabricIndex,
                         bool readIndex);
    // Assigns the fabric of a stored index from the fabrics read with the
    // garment; an index that names none of them (0xFFFFFFFF included) gives
    // the first with a warning, and without any the fabric stays as it is.
    // False when the index was not in the list.
    bool AssignFabricFromIndex(uint32_t fabricIndex, const FabricLibrary& fabrics);
    // The old binary stream of the version: before fabrics (below 202) the
    // shape's material or face-material rows go into its fabric; from 202 the
    // stored fabric index (with readIndex), the grain lines and, for prints
    // and buttons from 211, the private fabric. False, with a warning and the
    // shape unchanged, when the stream ends early, holds a count it cannot or
    // is of the text form.
    bool LoadLegacy(FILE* file, int version, const QString& folder, uint32_t& fabricIndex, bool readIndex);

    // --- 3D mesh (FabricShape2DMesh3D.cpp) ---
    // One flat 2D triangle per triangle of the OBJ mesh (FlattenTriangle,
    // 2D triangles 0, 1, 2, …), then Mesh3D::BuildFromObjMesh.
    void BuildMeshesFromObjGroup(const ObjLoader& loader, const ObjMesh& mesh);
    // The given 2D mesh and all OBJ triangles as the 3D mesh. False (nothing
    // changed) when the triangle counts differ.
    bool BuildMeshesFromObjAndMesh2D(const ObjLoader& loader, const Mesh2D& mesh2D);
    // BuildMeshesFromObjGroup over every mesh (only the simulation meshes
    // with simulationOnly) together, then Mesh3D::BuildFromObjLoader.
    void BuildMeshesFromObjMeshes(const ObjLoader& loader, bool simulationOnly);
    // One unit normal per vertex: the sum of the adjacent triangles' cross
    // products, (1, 0, 0) when shorter than 1e-5.
    void ComputeVertexNormals(std::vector<vec3>& normals) const;
    // The nearest triangle hit by the ray (−1 for none) with its barycentric
    // point (w0, w1, w2) and ray parameter.
    int IntersectRay(const vec3& origin, const vec3& direction, vec3& barycentric, float& t) const;
    // IntersectRay, else the triangle edge nearest to the ray (in front of
    // the origin; with a camera, within 8 pixels).
    int IntersectRayOrEdge(const vec3& origin, const vec3& direction, vec3& barycentric, float& t,
                           const Camera* camera) const;
    // The 3D window's pick: pins of a pattern snap within 7 mm of the ray;
    // other pieces are picked on their pattern's draped mesh.
    int PickMesh(const vec3& origin, const vec3& direction, Mesh3DHit& hit);
    int Pick(const vec3& origin, const vec3& direction, Mesh3DHit& hit) override;
    using Shape2D::Pick;
    // --- end 3D mesh ---

protected:
    std::shared_ptr<Fabric> fabric;
    bool copyKindFlag = false;
    bool printKind = false;
    bool buttonKind = false;
    bool noDefaultFabric = false;
    bool zipperTeeth = false;
    // Not owned.
    MatShape* renderShape = nullptr;
    bool needsFabricPlacement = true;
    bool withoutOwnFabric = false;
    // One pair per 2D mesh vertex after ComputeVertexUVs; empty before.
    std::vector<vec2> vertexUVs;
    vec2 v2minCornerRatio{0.0f, 0.0f};
    vec2 v2maxCornerRatio{1.0f, 1.0f};
    vec2 v2Boxlength{1.0f, 1.0f};
    vec2 placedGrainTranslation{0.0f, 0.0f};
    float placedGrainAngle = 0.0f;

    // Material caches
public:
    // After a colourway switch: drops what the piece keeps of its fabric's
    // materials; nothing is kept here.
    virtual void RefreshMaterialCaches() {}
};

} // namespace Quilvane
