#pragma once

#include <memory>
#include <vector>

#include "Source/Fbx/Sdk/FbxLayerElement.h"
#include "Source/Fbx/Sdk/FbxNode.h"

class FbxAnimCurve;
class FbxAnimLayer;
class FbxBlendShapeChannel;
class FbxDeformer;

// Control points (positions) and, with FbxGeometryBase as base of shapes,
// the layer elements.
class FbxGeometryBase : public FbxNodeAttribute {
public:
    FbxGeometryBase(FbxManager& manager, const char* name) : FbxNodeAttribute(manager, name) {}

    // n control points at the origin (the old ones are dropped).
    void InitControlPoints(int count);
    int GetControlPointsCount() const { return int(controlPoints.size()); }
    // Grows the list when index is past its end; a negative index is ignored.
    void SetControlPointAt(const FbxVector4& point, int index);
    FbxVector4 GetControlPointAt(int index) const; // origin when out of range
    FbxVector4* GetControlPoints() { return controlPoints.data(); }
    const FbxVector4* GetControlPoints() const { return controlPoints.data(); }
    std::vector<FbxVector4>& ControlPoints() { return controlPoints; }

    FbxLayerElementNormal* CreateElementNormal();
    FbxLayerElementUV* CreateElementUV(const char* uvSetName);
    FbxLayerElementMaterial* CreateElementMaterial();
    int GetElementNormalCount() const { return int(normals.size()); }
    int GetElementUVCount() const { return int(uvs.size()); }
    int GetElementMaterialCount() const { return int(materials.size()); }
    FbxLayerElementNormal* GetElementNormal(int index = 0) const;
    FbxLayerElementUV* GetElementUV(int index = 0) const;
    // By UV set name; the first UV element for a null or empty name.
    FbxLayerElementUV* GetElementUV(const char* uvSetName) const;
    FbxLayerElementMaterial* GetElementMaterial(int index = 0) const;
    void RemoveElementMaterial(FbxLayerElementMaterial* element);
    void GetUVSetNames(std::vector<FbxString>& names) const;

private:
    std::vector<FbxVector4> controlPoints;
    std::vector<std::unique_ptr<FbxLayerElementNormal>> normals;
    std::vector<std::unique_ptr<FbxLayerElementUV>> uvs;
    std::vector<std::unique_ptr<FbxLayerElementMaterial>> materials;
};

// Geometry with deformers (skins, blend shapes, vertex caches).
class FbxGeometry : public FbxGeometryBase {
public:
    FbxGeometry(FbxManager& manager, const char* name) : FbxGeometryBase(manager, name) {}

    // Returns the deformer's index among all deformers.
    int AddDeformer(FbxDeformer* deformer);
    bool RemoveDeformer(FbxDeformer* deformer);
    int GetDeformerCount() const { return int(deformers.size()); }
    int GetDeformerCount(int type) const; // type: FbxDeformer::EDeformerType
    FbxDeformer* GetDeformer(int index) const;
    // The index-th deformer of that type.
    FbxDeformer* GetDeformer(int index, int type) const;

    // The weight curve (DeformPercent) of channel channelIndex of blend shape
    // blendShapeIndex in a layer; null when either is absent (or the curve is
    // and create is false).
    FbxAnimCurve* GetShapeChannel(int blendShapeIndex, int channelIndex, FbxAnimLayer* layer, bool create = false);
    FbxBlendShapeChannel* GetBlendShapeChannel(int blendShapeIndex, int channelIndex) const;

    void ForEachReference(const std::function<void(FbxObject*)>& visit) const override;
    void ForgetObject(FbxObject* other) override;

private:
    std::vector<FbxDeformer*> deformers;
};

// A polygon mesh. Polygons are corner lists into the control points; the
// polygon vertices are numbered over all polygons in order.
class FbxMesh : public FbxGeometry {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxMesh)
    FbxMesh(FbxManager& manager, const char* name) : FbxGeometry(manager, name) {}
    EType GetAttributeType() const override { return eMesh; }

    // Starts a polygon; material is its slot (appended to the material
    // element when that maps by polygon, -1: none given).
    void BeginPolygon(int material = -1, int texture = -1, int group = -1, bool legacy = true);
    // Appends a corner; textureUVIndex >= 0 is appended to the index array of
    // every UV element that maps by polygon vertex through indices.
    void AddPolygon(int controlPointIndex, int textureUVIndex = -1);
    // Ends the polygon; a polygon without corners is dropped.
    void EndPolygon();

    int GetPolygonCount() const { return int(polygonStarts.size()); }
    // -1 for a polygon index out of range.
    int GetPolygonSize(int polygon) const;
    // Control point of a corner, -1 when out of range.
    int GetPolygonVertex(int polygon, int position) const;
    // First polygon vertex of a polygon, -1 when out of range.
    int GetPolygonVertexIndex(int polygon) const;
    int GetPolygonVertexCount() const { return int(polygonVertices.size()); }
    const int* GetPolygonVertices() const { return polygonVertices.data(); }
    std::vector<int>& PolygonVertices() { return polygonVertices; }
    std::vector<int>& PolygonStarts() { return polygonStarts; }

    // UV of a corner from the named UV set (first set for an empty name).
    // False when there is no such set or the corner refers to no UV.
    bool GetPolygonVertexUV(int polygon, int position, const char* uvSetName, FbxVector2& uv, bool& unmapped) const;
    bool GetPolygonVertexNormal(int polygon, int position, FbxVector4& normal) const;
    // The UV index of a corner in the first UV set, -1 when none.
    int GetTextureUVIndex(int polygon, int position,
                          FbxLayerElement::EType type = FbxLayerElement::eTextureDiffuse) const;
    // Sets it in the first UV set (made by polygon vertex and index-to-direct when absent).
    void SetTextureUVIndex(int polygon, int position, int uvIndex, FbxLayerElement::EType type);

    bool IsTriangleMesh() const;
    // Empties polygons (control points and elements stay).
    void ResetPolygons();

private:
    std::vector<int> polygonStarts;
    std::vector<int> polygonVertices;
    bool inPolygon = false;
};

// A target shape of a blend-shape channel: the control points of the
// deformed mesh.
class FbxShape : public FbxGeometryBase {
public:
    FBX_OBJECT_DECLARE_CREATE(FbxShape)
    FbxShape(FbxManager& manager, const char* name) : FbxGeometryBase(manager, name) {}
    EType GetAttributeType() const override { return eShape; }
    FbxBlendShapeChannel* GetBlendShapeChannel() const { return channel; }

    void SetBlendShapeChannel(FbxBlendShapeChannel* c) { channel = c; }
    void ForgetObject(FbxObject* other) override;

private:
    FbxBlendShapeChannel* channel = nullptr;
};
