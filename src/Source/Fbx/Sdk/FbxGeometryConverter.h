#pragma once

class FbxManager;
class FbxScene;
class FbxNodeAttribute;

// Splits polygons into triangles (a fan from the first corner for convex
// polygons, ear clipping for concave ones), with their layer elements, so
// that every polygon has three corners.
class FbxGeometryConverter {
public:
    explicit FbxGeometryConverter(FbxManager* manager) : manager(manager) {}
    // Every mesh of the scene; replace is accepted for the callers' sake
    // (meshes are triangulated in place). False when a mesh could not be.
    bool Triangulate(FbxScene* scene, bool replace, bool legacy = false);
    // Returns the triangulated attribute (the same object), null when it is no mesh.
    FbxNodeAttribute* Triangulate(FbxNodeAttribute* attribute, bool replace, bool legacy = false);

private:
    FbxManager* manager;
};
