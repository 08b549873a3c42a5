/*
 * Builds the byte streams of garment records for a given stream version, from small writers up to
 * a whole 2D garment. The writers append to the ByteLayout they are handed: Garment2DStream calls
 * WriteFabric and WriteTopStitch, which go down through rows, stitches and puckering to
 * LegacyMaterial. The same version must reach every level, because fields are added or dropped at
 * each. The bytes don't name their fields, so the order of calls is the format.
 */
#include "support/layouts/GarmentStreamLayout.h"

#include "Source/Common/LegacyStream.h"

namespace QuilvanixTest {

namespace {

// An empty texture name gives a material with no texture record at all. Otherwise the wrap and
// filter numbers are zeroed in place of the struct's defaults.
LegacyMaterialFields StreamMaterialFields(int kind, const std::string& texture)
{
    LegacyMaterialFields fields;
    fields.diffuse = Quilvane::vec4(0.0f, 0.0f, 0.0f, 0.0f);
    fields.shininess = 8.0f;
    fields.blendColor = Quilvane::vec4(0.0f, 0.0f, 0.0f, 0.0f);
    if (!texture.empty()) {
        LegacyTextureFields t;
        t.fileName = texture;
        t.kind = kind;
        for (uint32_t& number : t.wrapAndFilter)
            number = 0;
        t.size = Quilvane::vec2(10.0f, 10.0f);
        fields.textures.push_back(t);
    }
    return fields;
}

} // namespace

bool AtStreamSentinel(FILE* file)
{
    uint32_t value = 0;
    // A failed read gives false as well, so a stream that ends early counts as a mismatch.
    return Quilvane::ReadStreamUInt32(file, value) && value == kStreamSentinel;
}

void WriteStreamMaterial(ByteLayout& w, int version, int kind, const std::string& texture)
{
    w.Append(LegacyMaterial(version, StreamMaterialFields(kind, texture)));
}

void WriteFaceMaterial(ByteLayout& w, int version, const LegacyMaterialFields& material)
{
    // Version 216 writes neither part, 217 to 226 write three floats and a byte, and 227 onwards
    // just the byte.
    if (version >= 217) {
        if (version <= 226)
            w.F32(0.0f).F32(1.0f).F32(1.0f);
        w.U8(0);
    }
    w.Append(LegacyMaterial(version, material));
}

void WriteFaceMaterial(ByteLayout& w, int version, const std::string& texture, int kind)
{
    WriteFaceMaterial(w, version, StreamMaterialFields(kind, texture));
}

void WriteColorwayRowListHeader(ByteLayout& w, int version, uint32_t count)
{
    // Below 249 nothing records the count, so the rows that follow have no number in front;
    // WriteFabric then passes a single row.
    if (version >= 249) {
        if (version <= 268)
            w.U32(count).U32(0);
        else
            w.U32(0).U32(count);
    }
}

void WriteColorwayRows(ByteLayout& w, int version, const std::vector<std::string>& fronts, bool back, bool side)
{
    WriteColorwayRowListHeader(w, version, static_cast<uint32_t>(fronts.size()));
    for (const std::string& front : fronts) {
        WriteFaceMaterial(w, version, front);
        if (back)
            WriteFaceMaterial(w, version, "back.png");
        if (side)
            WriteFaceMaterial(w, version, "side.png");
    }
}

void WriteFabric(ByteLayout& w, int version, const FabricFields& f)
{
    w.Text(f.name);
    bool back = false;
    bool side = false;
    // The version decides how many materials follow: 216 has one flag byte and one face, 217 one
    // byte and three faces, and 249 two bytes and two rows of three faces, six materials in all.
    if (version >= 220) {
        w.U8(1).U8(1);
        back = side = true;
    } else if (version >= 217) {
        w.U8(1);
        back = side = true;
    } else {
        w.U8(1);
    }
    WriteColorwayRows(w, version,
                      version >= 249 ? std::vector<std::string>{"front.png", "front2.png"}
                                     : std::vector<std::string>{"front.png"},
                      back, side);
    StreamPhysicalFields physical;
    physical.name = f.name + " physical";
    physical.type = 2;
    physical.density = f.density;
    for (int i = 0; i < 6; ++i)
        physical.stiffness[i] = 1000.0f + static_cast<float>(i);
    physical.bucklingRatioU = f.bucklingU;
    physical.bucklingRatioV = f.bucklingV;
    physical.friction = 0.2f;
    physical.bucklingStiffnessU = 0.9f;
    physical.bucklingStiffnessV = 0.7f;
    physical.pressure = 3.0f;
    physical.thickness = f.thickness;
    physical.textureMapping[0] = 100.0f;
    physical.textureMapping[1] = 100.0f;
    physical.textureMapping[2] = 45.0f;
    WriteStreamPhysical(w, version, physical);
}

// At 206 both the pressure and the texture mapping are written; at 207 the pressure goes, while
// the mapping stays until 216.
void WriteStreamPhysical(ByteLayout& w, int version, const StreamPhysicalFields& p)
{
    w.Text(p.name).I32(p.type).F32(p.density);
    for (float stiffness : p.stiffness)
        w.F32(stiffness);
    w.F32(p.bucklingRatioU);
    if (version >= 225)
        w.F32(p.bucklingRatioV);
    w.F32(p.friction).F32(p.bucklingStiffnessU);
    if (version >= 225)
        w.F32(p.bucklingStiffnessV);
    if (version < 207)
        w.F32(p.pressure);
    if (version >= 266)
        w.F32(p.thickness);
    if (version >= 206 && version <= 216)
        w.F32(p.textureMapping[0]).F32(p.textureMapping[1]).F32(p.textureMapping[2]);
}

void WriteStitch(ByteLayout& w, int version, const StitchFields& s)
{
    if (version >= 212)
        w.Text("Single");
    // The row form goes through WriteColorwayRows, which gives the texture kind 0, while the older
    // form writes kind 1.
    if (version >= 254)
        WriteColorwayRows(w, version, {s.texture}, false, false);
    else
        WriteStreamMaterial(w, version, 1, s.texture);
    w.Text("Basic").F32(s.offset).F32(2.0f).F32(3.0f);
    if (version >= 215)
        w.F32(0.4f);
    w.U8(0);
    if (version >= 212) {
        w.F32(1.0f);
        if (version >= 216)
            w.I32(0);
        if (version >= 218)
            w.U8(1);
        // The eighteen numbers all differ, so a reader that skips or repeats one shows a shift in
        // the values.
        for (int i = 0; i < 18; ++i)
            w.I32(i + 100);
    }
    // Before 228 the enabled state isn't stored, so it has no effect on the bytes.
    if (version >= 228)
        w.F32(6.0f).U8(s.enabled ? 1 : 0);
    if (version >= 268) {
        // A normal map with its own material.
        w.I32(1).Text("normal.png").I32(5).F32(0.5f).I32(1);
        WriteFaceMaterial(w, version, "normal.png");
    }
}

// The name reaches the stream from 277 and the density from 279, while legacyWidth is written at
// every version. At 278 a reader can thus be expected to return the name but not the density.
void WritePuckering(ByteLayout& w, int version, const PuckeringFields& p)
{
    if (version >= 277)
        w.Text(p.name);
    w.Text("ruche.jpg").I32(2).F32(1.5f).Text("ruche.jpg");
    if (version >= 234)
        w.I32(3);
    if (version >= 236)
        w.I32(1);
    w.I32(0).I32(-7).I32(p.legacyWidth).F32(4.0f);
    if (version >= 279)
        w.I32(p.density);
    w.F32(1.0f);
    WriteFaceMaterial(w, version, "ruche.jpg");
}

void WriteTopStitch(ByteLayout& w, int version, const std::string& name, const std::string& preset,
                    const std::vector<StitchFields>& lines)
{
    w.Text(name).Text(preset).U32(static_cast<uint32_t>(lines.size()));
    for (const StitchFields& line : lines)
        WriteStitch(w, version, line);
    w.U32(1);
    WritePuckering(w, version, {"entry", 6, 40});
    // The embedded style's puckering has other numbers than the entry above (5 and 50 against 6
    // and 40), so the two can be told apart after reading.
    if (version <= 261) {
        w.Text("Allowance").I32(1).Text("").I32(0).I32(3).I32(0).I32(0).I32(0);
        if (version >= 233)
            w.F32(5.0f).F32(0.3f).F32(0.0f);
        WritePuckering(w, version, {"allowance", 5, 50});
    }
}

std::vector<StitchFields> FiveStitchLines(const std::string& texture)
{
    return {{texture, 0.0f, true},
            {texture, 2.0f, true},
            {texture, 4.0f, false},
            {texture, 6.0f, false},
            {texture, 8.0f, false}};
}

} // namespace QuilvanixTest

namespace QuilvanixTest {

// Values given for a section the version lacks are dropped silently: at version 201 the fabrics
// are left out, and at 227 the topstitch styles. Sections with nothing in them still write their
// zero counts, since a reader would otherwise take the next section's count for theirs.
ByteLayout Garment2DStream(int version, const Garment2DStreamFields& f)
{
    ByteLayout w;
    // Garment information: its texts from 267, the dialog flag from 270.
    if (version >= 267)
        w.U32(0);
    if (version >= 270)
        w.U8(0);
    // Colourways: the names, from 256 the current index.
    if (version > 248) {
        w.U32(0);
        if (version >= 256)
            w.U32(0);
    }
    if (version > 201) {
        w.U32(static_cast<uint32_t>(f.fabrics.size()));
        for (const FabricFields& fabric : f.fabrics)
            WriteFabric(w, version, fabric);
    }
    // Button-head and buttonhole style packages.
    if (version > 242)
        w.U32(0).U32(0);
    if (version > 227) {
        w.U32(static_cast<uint32_t>(f.topStitchStyles.size()));
        for (const std::string& name : f.topStitchStyles)
            WriteTopStitch(w, version, name, name + " preset", FiveStitchLines("stitch.png"));
    }
    if (version > 276)
        w.U32(0);
    // The pattern list: the size state from 91, the patterns, their
    // symmetric partners from 238.
    if (version >= 91)
        w.U32(0).U32(0);
    w.U32(f.patternCount);
    // The raw bytes get no length of their own, so patternCount must match the patterns encoded in
    // them; it also sets how many partner entries follow from 238.
    for (uint8_t byte : f.rawPatterns)
        w.U8(byte);
    if (version >= 238 && !f.rawPatterns.empty()) {
        for (uint32_t i = 0; i < f.patternCount; ++i)
            w.I32(-1);
    }
    // Seam pairs (twins from 275) or seam groups: none.
    w.U32(0);
    if (version > 93)
        w.U32(0); // sub-layers
    if (version > 234)
        w.U32(0); // pipings
    if (version > 236)
        w.U32(0); // tacks
    if (version >= 240 && version <= 262)
        w.U32(f.dummyShapeCount);
    if (version > 242)
        w.U32(0); // button arbiters
    if (version > 263)
        w.Vec2(f.uvGuideMin).Vec2(f.uvGuideMax).Bool(f.uvGuideLock);
    return w;
}

ByteLayout SampleGarment2DStream(int version)
{
    Garment2DStreamFields f;
    f.fabrics.push_back({"Shell", 0.0003f, 0.6f, 0.6f, 0.5f});
    f.topStitchStyles.push_back("Edge");
    f.uvGuideMin = Quilvane::vec2(10.0f, 20.0f);
    f.uvGuideMax = Quilvane::vec2(110.0f, 220.0f);
    f.uvGuideLock = true;
    // The sentinel comes straight after the version's last section, so a reader that takes too
    // much or too little misses it.
    return Garment2DStream(version, f).U32(kStreamSentinel);
}

} // namespace QuilvanixTest
