#pragma once

#include <vector>

#include "Source/Fbx/Sdk/FbxMath.h"
#include "Source/Fbx/Sdk/FbxString.h"

// An array of a layer element (direct values or indices).
template <class T>
class FbxLayerElementArrayTemplate {
public:
    int GetCount() const { return int(values.size()); }
    void SetCount(int count) { values.resize(count < 0 ? 0 : size_t(count)); }
    // Returns the new item's index.
    int Add(const T& value)
    {
        values.push_back(value);
        return int(values.size()) - 1;
    }
    // T{} for an index out of range.
    T GetAt(int index) const { return index >= 0 && index < GetCount() ? values[size_t(index)] : T{}; }
    T operator[](int index) const { return GetAt(index); }
    // Grows the array when index is past its end; false for a negative index.
    bool SetAt(int index, const T& value)
    {
        if (index < 0)
            return false;
        if (index >= GetCount())
            values.resize(size_t(index) + 1);
        values[size_t(index)] = value;
        return true;
    }
    void Clear() { values.clear(); }
    std::vector<T>& Values() { return values; }
    const std::vector<T>& Values() const { return values; }

private:
    std::vector<T> values;
};

// Per-mesh data beside the positions (normals, UVs, material indices), with
// the way it maps to the mesh and is referenced.
class FbxLayerElement {
public:
    enum EType : int {
        eUnknown = 0,
        eNormal,
        eBiNormal,
        eTangent,
        eMaterial,
        ePolygonGroup,
        eUV,
        eVertexColor,
        eSmoothing,
        eVertexCrease,
        eEdgeCrease,
        eHole,
        eUserData,
        eVisibility,
        eTextureDiffuse,
        eTextureDiffuseFactor,
        eTextureEmissive,
        eTextureEmissiveFactor,
        eTextureAmbient,
        eTextureAmbientFactor,
        eTextureSpecular,
        eTextureSpecularFactor,
        eTextureShininess,
        eTextureNormalMap,
        eTextureBump,
        eTextureTransparency,
        eTextureTransparencyFactor,
        eTextureReflection,
        eTextureReflectionFactor,
        eTextureDisplacement,
        eTextureDisplacementVector
    };
    enum EMappingMode : int {
        eNone = 0,
        eByControlPoint = 1,
        eByPolygonVertex = 2,
        eByPolygon = 3,
        eByEdge = 4,
        eAllSame = 5
    };
    enum EReferenceMode : int { eDirect = 0, eIndex = 1, eIndexToDirect = 2 };

    virtual ~FbxLayerElement() = default;
    void SetMappingMode(EMappingMode mode) { mappingMode = mode; }
    EMappingMode GetMappingMode() const { return mappingMode; }
    void SetReferenceMode(EReferenceMode mode) { referenceMode = mode; }
    EReferenceMode GetReferenceMode() const { return referenceMode; }
    void SetName(const char* n) { name = FbxString(n); }
    const char* GetName() const { return name.Buffer(); }

    FbxLayerElementArrayTemplate<int>& GetIndexArray() { return indexArray; }
    const FbxLayerElementArrayTemplate<int>& GetIndexArray() const { return indexArray; }

    // The entry of the direct array that an item (control point, polygon
    // vertex, polygon) refers to, -1 when it refers to none.
    int DirectIndexOf(int controlPoint, int polygonVertex, int polygon) const;

private:
    EMappingMode mappingMode = eNone;
    EReferenceMode referenceMode = eDirect;
    FbxString name;
    FbxLayerElementArrayTemplate<int> indexArray;
};

template <class T>
class FbxLayerElementTemplate : public FbxLayerElement {
public:
    FbxLayerElementArrayTemplate<T>& GetDirectArray() { return directArray; }
    const FbxLayerElementArrayTemplate<T>& GetDirectArray() const { return directArray; }

private:
    FbxLayerElementArrayTemplate<T> directArray;
};

class FbxLayerElementNormal : public FbxLayerElementTemplate<FbxVector4> {};
class FbxLayerElementUV : public FbxLayerElementTemplate<FbxVector2> {};
// Only the index array is used: the material slot of the node per item.
class FbxLayerElementMaterial : public FbxLayerElement {};
