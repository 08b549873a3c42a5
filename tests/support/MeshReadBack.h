#pragma once

// What an independent mesh reader makes of a written mesh file: its
// triangle count, material count and the box around every vertex placed
// by its node's transform.

#include <algorithm>
#include <cstddef>
#include <string>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace QuilvanixTest {

struct MeshReadBack {
    bool read = false;
    std::string error;
    size_t faces = 0;
    size_t meshes = 0;
    size_t materials = 0;
    bool hasNormals = false;
    bool hasTexCoords = false;
    aiVector3D lowest{0, 0, 0};
    aiVector3D highest{0, 0, 0};
};

namespace detail {

inline void AddNode(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent, MeshReadBack& out, bool& any)
{
    const aiMatrix4x4 world = parent * node.mTransformation;
    for (unsigned int m = 0; m < node.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
        out.faces += mesh.mNumFaces;
        ++out.meshes;
        out.hasNormals = out.hasNormals || mesh.HasNormals();
        out.hasTexCoords = out.hasTexCoords || mesh.HasTextureCoords(0);
        for (unsigned int v = 0; v < mesh.mNumVertices; ++v) {
            const aiVector3D p = world * mesh.mVertices[v];
            if (!any) {
                out.lowest = out.highest = p;
                any = true;
            }
            for (int a = 0; a < 3; ++a) {
                out.lowest[a] = std::min(out.lowest[a], p[a]);
                out.highest[a] = std::max(out.highest[a], p[a]);
            }
        }
    }
    for (unsigned int c = 0; c < node.mNumChildren; ++c)
        AddNode(scene, *node.mChildren[c], world, out, any);
}

} // namespace detail

// Faces are counted as the reader keeps them (triangles stay triangles).
inline MeshReadBack ReadMeshBack(const std::string& path)
{
    MeshReadBack out;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    if (scene == nullptr || scene->mRootNode == nullptr) {
        out.error = importer.GetErrorString();
        return out;
    }
    out.read = true;
    out.materials = scene->mNumMaterials;
    bool any = false;
    detail::AddNode(*scene, *scene->mRootNode, aiMatrix4x4(), out, any);
    return out;
}

} // namespace QuilvanixTest
