#pragma once

// The whole object model of the FBX layer; the file reading and writing
// (FbxImporter, FbxExporter, FbxStream) build on it.

#include "Source/Fbx/Sdk/FbxAnimation.h"
#include "Source/Fbx/Sdk/FbxAxisSystem.h"
#include "Source/Fbx/Sdk/FbxCamera.h"
#include "Source/Fbx/Sdk/FbxDeformer.h"
#include "Source/Fbx/Sdk/FbxGeometryConverter.h"
#include "Source/Fbx/Sdk/FbxLayerElement.h"
#include "Source/Fbx/Sdk/FbxManager.h"
#include "Source/Fbx/Sdk/FbxMath.h"
#include "Source/Fbx/Sdk/FbxMesh.h"
#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/Sdk/FbxObject.h"
#include "Source/Fbx/Sdk/FbxRootNodeUtility.h"
#include "Source/Fbx/Sdk/FbxScene.h"
#include "Source/Fbx/Sdk/FbxStatus.h"
#include "Source/Fbx/Sdk/FbxString.h"
#include "Source/Fbx/Sdk/FbxSurfaceMaterial.h"
#include "Source/Fbx/Sdk/FbxSystemUnit.h"
#include "Source/Fbx/Sdk/FbxTexture.h"
#include "Source/Fbx/Sdk/FbxTime.h"
