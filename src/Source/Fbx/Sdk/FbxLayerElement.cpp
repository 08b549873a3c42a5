/*
 * Resolves a mesh item to a direct array entry: the mapping mode picks which number counts, and
 * the reference mode decides whether it goes through the index array.
 */
#include "Source/Fbx/Sdk/FbxLayerElement.h"

int FbxLayerElement::DirectIndexOf(int controlPoint, int polygonVertex, int polygon) const
{
    int item = -1;
    switch (mappingMode) {
    case eByControlPoint: item = controlPoint; break;
    case eByPolygonVertex: item = polygonVertex; break;
    case eByPolygon: item = polygon; break;
    case eAllSame: item = 0; break;
    default: return -1;
    }
    if (item < 0)
        return -1;
    if (referenceMode == eDirect)
        return item;
    return item < indexArray.GetCount() ? indexArray.GetAt(item) : -1;
}
