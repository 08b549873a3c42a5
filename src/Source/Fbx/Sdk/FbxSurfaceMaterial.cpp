/*
 * Builds the material classes. Constructors run from the base outwards, so the most derived one
 * has the last word on ShadingModel.
 */
#include "Source/Fbx/Sdk/FbxSurfaceMaterial.h"

FBX_OBJECT_IMPLEMENT_CREATE(FbxSurfaceMaterial)
FBX_OBJECT_IMPLEMENT_CREATE(FbxSurfaceLambert)
FBX_OBJECT_IMPLEMENT_CREATE(FbxSurfacePhong)

FbxSurfaceMaterial::FbxSurfaceMaterial(FbxManager& manager, const char* name) : FbxObject(manager, name) {}

FbxSurfaceLambert::FbxSurfaceLambert(FbxManager& manager, const char* name) : FbxSurfaceMaterial(manager, name)
{
    ShadingModel.Set(FbxString("Lambert"));
}

FbxSurfacePhong::FbxSurfacePhong(FbxManager& manager, const char* name) : FbxSurfaceLambert(manager, name)
{
    // Replaces the "Lambert" that the base constructor has just set.
    ShadingModel.Set(FbxString("Phong"));
}
