/*
 * Defines what the header's create macro declares for the concrete textures.
 */
#include "Source/Fbx/Sdk/FbxTexture.h"

FBX_OBJECT_IMPLEMENT_CREATE(FbxFileTexture)
FBX_OBJECT_IMPLEMENT_CREATE(FbxLayeredTexture)
