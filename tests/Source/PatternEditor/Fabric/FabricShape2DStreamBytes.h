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
// The 2D mesh block is the one of Mesh2DStreamLayout.h (its 32 unused bytes
// zero here); the materials, face rows and the fabric record are those of the
// garment stream.

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/ColorwayTestBytes.h"
#include "support/layouts/GarmentStreamLayout.h"
#include "support/layouts/Mesh2DStreamLayout.h"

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
    Mesh2DStreamFields mesh{.unusedWord = 0};
    // From 211 (the reader takes it for prints and buttons).
    bool privateFabric = false;
    QByteArray privateFabricName = "Print cloth";
};

// A material of the diffuse colour without textures.
inline LegacyMaterialFields DiffuseMaterial(const Quilvane::vec3& diffuse)
{
    LegacyMaterialFields material;
    material.diffuse = Quilvane::vec4(diffuse.x, diffuse.y, diffuse.z, 1.0f);
    return material;
}

// One colourway row holding the front face only.
inline Bytes LegacyFrontRowsOfVersion(int version, const Quilvane::vec3& diffuse)
{
    Bytes b;
    WriteColorwayRowListHeader(b, version, 1);
    WriteFaceMaterial(b, version, DiffuseMaterial(diffuse));
    return b;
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
    StreamPhysicalFields physical;
    physical.name = "Cotton";
    physical.density = 0.2f;
    int i = 0;
    for (float stiffness : {30.0f, 30.0f, 10.0f, 0.5f, 0.5f, 0.1f})
        physical.stiffness[i++] = stiffness;
    physical.bucklingRatioU = physical.bucklingRatioV = 0.4f;
    physical.friction = 0.3f;
    physical.bucklingStiffnessU = physical.bucklingStiffnessV = 2.0f;
    physical.thickness = 0.5f;
    physical.textureMapping[0] = 100.0f;
    physical.textureMapping[1] = 100.0f;
    WriteStreamPhysical(b, version, physical);
    return b;
}

inline QByteArray FabricShapeStreamBytes(const FabricShapeStreamFields& f)
{
    Bytes b;
    const Mesh2DStreamFields& mesh = f.mesh;
    if (f.version < 82) {
        b.Append(LegacyMaterial(f.version, DiffuseMaterial(f.diffuse)));
        const uint32_t triangleCount = static_cast<uint32_t>(mesh.triangles.size() / 3);
        b.U32(static_cast<uint32_t>(mesh.rest.size())).U32(f.version <= 57 ? 3 * triangleCount : triangleCount);
        for (uint32_t index : mesh.triangles)
            b.U32(index);
        b.U8(f.materialFlag);
        for (size_t i = 0; i < mesh.rest.size(); ++i)
            b.F32(-1.0f).F32(-1.0f); // passed over
        for (int i = 0; i < 8; ++i)
            b.F32(0.0f);
        for (const Quilvane::vec2& p : mesh.rest)
            b.F32(p.x).F32(p.y);
        return b.ToByteArray();
    }
    if (f.version < 202)
        return b.Append(LegacyFrontRowsOfVersion(f.version, f.diffuse))
            .Append(Mesh2DStream(f.version, mesh))
            .ToByteArray();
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
    b.Append(Mesh2DStream(f.version, mesh));
    if (f.version >= 211 && f.privateFabric)
        b.Append(LegacyFabricOfVersion(f.version, f.privateFabricName, f.diffuse));
    return b.ToByteArray();
}

} // namespace QuilvanixTest
