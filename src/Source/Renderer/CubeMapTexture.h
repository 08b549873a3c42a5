#pragma once

#include <vector>

#include <QString>

#include "Source/Ingredient/Material/Texture.h"

namespace Quilvane {

// A texture that owns an OpenGL cube map made from six image files (one per
// face, in the order +X, −X, +Y, −Y, +Z, −Z), or from six lists of files, one
// file per mip level. Portable Float Map files (".pfm") go up as 32-bit float
// RGB, any other image as 8-bit RGB. A face file that cannot be read leaves
// that level empty, so the cube map is incomplete and samples black. Made and
// deleted with an OpenGL context current; the cube map stays bound on the
// active texture unit after construction.
class CubeMapTexture : public Texture {
public:
    // Level 0 of each face from its file, the other levels generated. Fewer
    // or more than six paths make no cube map (name 0).
    explicit CubeMapTexture(const std::vector<QString>& facePaths);
    // Face i takes its levels from list i, as many levels as the first list
    // holds; a shorter list or fewer or more than six lists make no cube map.
    explicit CubeMapTexture(const std::vector<std::vector<QString>>& faceLevelPaths);
    ~CubeMapTexture() override;

    uint32_t GetTextureName() const override { return textureName; }
    // Binds the cube map on the active texture unit.
    void Bind() const;

    // A Portable Float Map as RGB floats, the top row first. False, with the
    // outputs untouched, for a file that is missing, not a float map, or too
    // short for its header's size.
    static bool ReadPortableFloatMap(const QString& path, int& width, int& height, std::vector<float>& rgb);

private:
    // Generates and binds the name and sets the filters; false without a
    // context.
    bool Begin();
    void LoadFaceLevel(int face, int level, const QString& path);

    unsigned int textureName = 0;
    // The context the name belongs to; it is deleted only there.
    const void* context = nullptr;
};

} // namespace Quilvane
