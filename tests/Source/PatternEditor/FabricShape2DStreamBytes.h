#pragma once

// The older fabric-shape stream, built field by field from its layout for
// each stream version (the version is not in the bytes: the garment stream
// around the block gives it). The version numbers are written out here on
// purpose, so that the fixtures state the layout independently of the
// reader's named boundaries.
//
//   v < 82       the material; u32 vertex count; u32 triangle count (up to
//                57 the index count); the corner indices; the material's
//                flag byte; 8 bytes per vertex (passed over); 32 bytes; the
//                rest positions (2 floats per vertex)
//   82 ≤ v < 202 the face-material rows; the 2D mesh block
//   v ≥ 202      u32 fabric index (when the caller asks for it); up to 268
//                the grain translation and angle (and below 210 the front
//                texture size), from 269 the grain list; the 2D mesh block;
//                from 211, for prints and buttons, the private fabric
//
// The 2D mesh block: u32 vertex count, u32 triangle count, the corner
// indices, from 239 u32 quad count and 4 indices per quad; the texture
// coordinates, below 227 32 bytes; the rest positions.

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Simulation/MathTypes.h"
#include "ColorwayTestBytes.h"

namespace QuilvanixTest {

struct FabricShapeStreamFields {
    int version = 279;
    bool withIndex = true;
    uint32_t fabricIndex = 1;
    // The material (below 82) or the front face of the single row (82 to
    // 201): its diffuse colour.
    Quilvane::vec3 diffuse{0.5f, 0.25f, 0.125f};
    uint8_t materialFlag = 1;
    // 202 to 268.
    Quilvane::vec2 grainTranslation{3.0f, 4.0f};
    float grainAngle = 30.0f;
    Quilvane::vec2 textureSize{200.0f, 100.0f};
    // From 269: translation and angle per stored entry.
    std::vector<std::pair<Quilvane::vec2, float>> grainList{{{1.0f, 2.0f}, 15.0f}, {{5.0f, 6.0f}, 45.0f}};
    // The mesh: a 10 × 10 mm square in two triangles, and one quad over it
    // from 239.
    std::vector<Quilvane::vec2> rest{{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}, {0.0f, 10.0f}};
    std::vector<Quilvane::vec2> tex{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    std::vector<uint32_t> triangles{0, 1, 2, 0, 2, 3};
    std::vector<uint32_t> quads{0, 1, 2, 3};
    // From 211 (the reader takes it for prints and buttons).
    bool privateFabric = false;
    QByteArray privateFabricName = "Print cloth";
};

// A material in the byte form of the version (50 and up) without textures.
inline Bytes LegacyMaterialOfVersion(int version, const Quilvane::vec3& diffuse)
{
    Bytes b;
    for (int i = 0; i < 8; ++i)
        b.F32(0.0f); // ambient and an unused colour
    b.F32(diffuse.x).F32(diffuse.y).F32(diffuse.z).F32(1.0f);
    for (int i = 0; i < 20; ++i)
        b.F32(0.0f); // five unused colours
    b.F32(10.0f).F32(0.0f).U32(770).U32(771); // shininess, unused, blend factors
    for (int i = 0; i < 4; ++i)
        b.F32(1.0f); // blend colour
    b.U32(0);        // opaque mode
    if (version >= 74) {
        for (int i = 0; i < 6; ++i)
            b.F32(0.0f); // a colour and three unused values
    }
    b.U32(0); // textures
    if (version >= 203)
        b.F32(0.0f).U32(0).U32(0).U32(0).F32(1.0f); // render block
    return b;
}

// A face material of a colourway row (the aspect byte and, up to 226, the
// mapping from 217), then its material.
inline Bytes LegacyFaceMaterialOfVersion(int version, const Quilvane::vec3& diffuse)
{
    Bytes b;
    if (version >= 217) {
        if (version < 227)
            b.F32(0.0f).F32(1.0f).F32(1.0f); // angle and size
        b.U8(0);
    }
    return b.Append(LegacyMaterialOfVersion(version, diffuse));
}

// One colourway row holding the front face only (the row-list header from 249).
inline Bytes LegacyFrontRowsOfVersion(int version, const Quilvane::vec3& diffuse)
{
    Bytes b;
    if (version >= 269)
        b.U32(0).U32(1); // current index, count
    else if (version >= 249)
        b.U32(1).U32(0); // count, current index
    return b.Append(LegacyFaceMaterialOfVersion(version, diffuse));
}

// The fabric record of the garment stream (202 and up) with one front row.
inline Bytes LegacyFabricOfVersion(int version, const QByteArray& name, const Quilvane::vec3& diffuse)
{
    Bytes b;
    b.Text(name.toStdString());
    if (version >= 220)
        b.U8(0).U8(0); // back and side flags
    else
        b.U8(0); // one face flag from 217, the front aspect byte before
    b.Append(LegacyFrontRowsOfVersion(version, diffuse));
    // The physical block.
    b.Text("Cotton").U32(0);
    for (float value : {0.2f, 30.0f, 30.0f, 10.0f, 0.5f, 0.5f, 0.1f})
        b.F32(value); // density, stretch, shear, bending, damping
    const int perDirection = version >= 225 ? 2 : 1;
    for (int i = 0; i < perDirection; ++i)
        b.F32(0.4f); // buckling ratio
    b.F32(0.3f);     // friction
    for (int i = 0; i < perDirection; ++i)
        b.F32(2.0f); // buckling stiffness
    if (version < 207)
        b.F32(0.0f); // pressure
    if (version >= 266)
        b.F32(0.5f); // thickness
    if (version >= 206 && version < 217)
        b.F32(100.0f).F32(100.0f).F32(0.0f); // front texture mapping
    return b;
}

inline Bytes LegacyMeshBlockOfVersion(const FabricShapeStreamFields& f)
{
    Bytes b;
    const uint32_t triangleCount = static_cast<uint32_t>(f.triangles.size() / 3);
    b.U32(static_cast<uint32_t>(f.rest.size())).U32(f.version <= 57 ? 3 * triangleCount : triangleCount);
    for (uint32_t index : f.triangles)
        b.U32(index);
    if (f.version >= 239) {
        b.U32(static_cast<uint32_t>(f.quads.size() / 4));
        for (uint32_t index : f.quads)
            b.U32(index);
    }
    for (const Quilvane::vec2& t : f.tex)
        b.F32(t.x).F32(t.y);
    if (f.version < 227) {
        for (int i = 0; i < 8; ++i)
            b.F32(0.0f);
    }
    for (const Quilvane::vec2& p : f.rest)
        b.F32(p.x).F32(p.y);
    return b;
}

inline QByteArray FabricShapeStreamBytes(const FabricShapeStreamFields& f)
{
    Bytes b;
    if (f.version < 82) {
        b.Append(LegacyMaterialOfVersion(f.version, f.diffuse));
        const uint32_t triangleCount = static_cast<uint32_t>(f.triangles.size() / 3);
        b.U32(static_cast<uint32_t>(f.rest.size())).U32(f.version <= 57 ? 3 * triangleCount : triangleCount);
        for (uint32_t index : f.triangles)
            b.U32(index);
        b.U8(f.materialFlag);
        for (size_t i = 0; i < f.rest.size(); ++i)
            b.F32(-1.0f).F32(-1.0f); // passed over
        for (int i = 0; i < 8; ++i)
            b.F32(0.0f);
        for (const Quilvane::vec2& p : f.rest)
            b.F32(p.x).F32(p.y);
        return b.ToByteArray();
    }
    if (f.version < 202)
        return b.Append(LegacyFrontRowsOfVersion(f.version, f.diffuse)).Append(LegacyMeshBlockOfVersion(f)).ToByteArray();
    if (f.withIndex)
        b.U32(f.fabricIndex);
    if (f.version >= 269) {
        b.U32(static_cast<uint32_t>(f.grainList.size()));
        for (const auto& [translation, angle] : f.grainList)
            b.F32(translation.x).F32(translation.y).F32(angle);
    } else {
        b.F32(f.grainTranslation.x).F32(f.grainTranslation.y).F32(f.grainAngle);
        if (f.version < 210)
            b.F32(f.textureSize.x).F32(f.textureSize.y);
    }
    b.Append(LegacyMeshBlockOfVersion(f));
    if (f.version >= 211 && f.privateFabric)
        b.Append(LegacyFabricOfVersion(f.version, f.privateFabricName, f.diffuse));
    return b.ToByteArray();
}

} // namespace QuilvanixTest
