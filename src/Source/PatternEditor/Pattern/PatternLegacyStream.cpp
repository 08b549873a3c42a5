// One pattern of the older garment stream. Its fields follow one another
// without markers, so the first that is cut or cannot be followed ends the
// read; the caller then drops the pattern. Counts are bounded by the bytes
// left and vertex and triangle data never go past the arrays they fill.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <QtGlobal>

#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Pattern/PatternStreamVersions.h"

namespace Quilvane {

namespace {

// The least bytes of the entries whose counts the stream gives.
constexpr uint64_t kNotchPointBytes = 8;
// The binary reader skips the whole boundary block as count times this size, so it has to be the
// exact entry size and not only a lower bound.
constexpr uint64_t kBoundaryEntryBytes = 12;
constexpr uint64_t kStringBytes = 4;
// Only a floor for the count check: each set holds a physical property record and a triangle
// count, and the indices that follow are checked against that count separately.
constexpr uint64_t kTriangleSetBytes = 8;
// A text entry takes at least a digit and a blank per number.
constexpr uint64_t kTextNumberBytes = 2;
// Notches of the stream go onto outline lines within this many millimetres.
constexpr float kNotchSearchDistance = 5.0f;

// x' = m·(x, y, 1) for a 2D affine mat3 (translation in 6, 7).
vec2 TransformPoint2D(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// Logs why the read ended and returns false, so a reader can leave with one statement. The name
// logged is the one the pattern holds at that moment; in the binary form, refusals before the name
// field show the earlier name.
bool Refuse(const Pattern& pattern, int version, const char* what)
{
    qCWarning(lcModel, "Pattern stream (version %d), pattern \"%s\": %s", version, qUtf8Printable(pattern.GetName()),
              what);
    return false;
}

// count floats into values, whatever they hold; the caller checks them.
bool ReadRawFloats(FILE* file, float* values, int count)
{
    // A short read stops at the first missing value, and the values before it are already written,
    // so callers use the array only after true.
    for (int i = 0; i < count; ++i) {
        if (!ReadStreamRawFloat(file, values[i]))
            return false;
    }
    return true;
}

// Each string carries its own length, so a run of them cannot be passed with one fixed skip; each
// is read and dropped.
bool SkipStrings(FILE* file, int count)
{
    for (int i = 0; i < count; ++i) {
        QString ignored;
        if (!ReadLengthPrefixedString(file, ignored))
            return false;
    }
    return true;
}

// Sixteen values of the offset matrix in storage order; a matrix with a
// value that is not a number keeps the pattern's.
void AssignMatrix(const float (&values)[16], mat4& matrix)
{
    // All sixteen values are tested before the first is copied, so the matrix is either replaced
    // whole or left as it was.
    for (float value : values) {
        if (!std::isfinite(value))
            return;
    }
    std::copy(std::begin(values), std::end(values), &matrix[0]);
}

// Streams that kept the mesh themselves take the grain from the fabric's
// front base texture, when it has one.
void TakeGrainFromFrontTexture(Pattern& pattern)
{
    const std::shared_ptr<Fabric> fabric = pattern.GetFabric();
    const Texture* texture = fabric ? fabric->GetFaceBaseTexture(kFaceFront) : nullptr;
    if (!texture)
        return;
    // The translation is set last because turning the grain about a pivot can move it.
    // Pattern::SetGrainAngle also refreshes the solver's rest shape, so callers run this once the
    // rest positions and triangles are in place.
    pattern.SetFaceTextureSize(kFaceFront, texture->GetSize());
    pattern.SetGrainAngle(texture->GetAngle());
    pattern.SetGrainTranslation(texture->GetTranslation());
}

} // namespace

// Reads one pattern in the text or binary form, chosen by version, and completes it. On false the
// pattern may be partly filled and is fit only to be dropped. The derived data are built only
// after a full read, because they rely on vertex and triangle counts that agree.
bool Pattern::ReadLegacyStream(FILE* file, int version, const PatternRecordOptions& options)
{
    if (!file)
        return false;
    const bool read = version < kGarmentBinaryVersion ? ReadLegacyText(file, version, options)
                                                      : ReadLegacyBinary(file, version, options);
    // The lists own what was read, a refused pattern's included, so that
    // dropping the pattern frees it.
    AdoptReadLists();
    if (!read)
        return false;
    FinishLegacyStream();
    return true;
}

// Reads the text form field by field in stream order. Dynamics, shapes and notches go straight
// into the pattern, while the mesh is gathered in local arrays and moved into the members only
// after the last field has been read.
bool Pattern::ReadLegacyText(FILE* file, int version, const PatternRecordOptions& options)
{
    const QString& folder = options.folder;
    // The base class is named because this class's own ReadLegacyStream, with other parameters,
    // hides it. The fabric is passed since versions below 200 also fill its physical property.
    if (!PatternDynamicsProperties::ReadLegacyStream(file, version, GetFabric()))
        return Refuse(*this, version, "its dynamics are cut");
    if (version >= kPatternStreamDrapedLineVersion) {
        int draped = 0;
        float edge = fEdgeLength;
        if (ScanStreamText(file, "Draped: %d\n", {&draped}) != 1 ||
            ScanStreamText(file, "MeshResolution: %f\n", {&edge}) != 1)
            return Refuse(*this, version, "its mesh lines are cut");
        // Any nonzero number counts as draped. The edge length is raised to kMinEdgeLength when
        // the stream gives a smaller one.
        bDraped = draped != 0;
        fEdgeLength = std::max(edge, kMinEdgeLength);
    }
    if (version >= kPatternStreamThicknessLineVersion) {
        float thickness = fAdditionalRenderingThickness + 0.5f;
        if (ScanStreamText(file, "VisualThickness: %f\n", {&thickness}) != 1)
            return Refuse(*this, version, "its thickness line is cut");
        // The text form holds the thickness 0.5 larger than the field does: a line with 2.0 gives
        // 1.5 here.
        fAdditionalRenderingThickness = thickness - 0.5f;
    }
    if (std::shared_ptr<Fabric> fabric = GetFabric()) {
        FaceMaterial* front = fabric->GetFaceMaterialRaw(kFaceFront);
        if (front && !front->LoadFromLegacyFile(file, folder, version))
            return Refuse(*this, version, "its material is cut");
    }
    // The outline comes before the inner shapes in the stream, and the || keeps that order and
    // skips the second read when the first fails. Only the inner shapes take the caller's index
    // offset.
    if (!Shape2D::ReadLegacy(file, version, this, folder, 0) ||
        !listInnerShape.ReadLegacy(file, version, this, folder, static_cast<uint32_t>(options.shapeIndexOffset)))
        return Refuse(*this, version, "its shapes are cut or refused");
    if (version >= kPatternStreamTextDummyVersion && !listDummyShape.ReadLegacy(file, version, this, folder))
        return Refuse(*this, version, "its dummy shapes are cut or refused");
    if (version >= kPatternStreamTextPrintVersion) {
        int prints = 0;
        if (ScanStreamText(file, "PrintTextureCount: %d\n", {&prints}) != 1 || prints < 0)
            return Refuse(*this, version, "its print count is cut");
        // A count of zero lets the read go on. With any other, the next field cannot be found,
        // since the entries between are of a kind not read here.
        if (prints != 0)
            return Refuse(*this, version, "it holds prints, which this program does not read from the stream");
    }
    if (version >= kPatternStreamTextNotchVersion) {
        int count = 0;
        // Two numbers of at least two bytes each make four bytes per point, so a count of 1000
        // needs 4000 bytes left. A false count is refused before the loop starts.
        if (ScanStreamText(file, "NotchPointCount: %d\n", {&count}) != 1 || count < 0 ||
            !StreamCanHold(file, static_cast<uint64_t>(count), 2 * kTextNumberBytes))
            return Refuse(*this, version, "its notch points are cut");
        // World positions, brought into the pattern's own coordinates.
        const mat3 inverse = GetInverseWorldMatrix();
        std::vector<vec2> notches;
        for (int i = 0; i < count; ++i) {
            float x = 0.0f, y = 0.0f;
            if (ScanStreamText(file, "%f %f ", {&x, &y}) != 2)
                return Refuse(*this, version, "its notch points are cut");
            notches.push_back(TransformPoint2D(inverse, vec2(x, y)));
        }
        // The closing line break is looked for only after at least one point. Its result is not
        // tested, so a missing break does not refuse the pattern.
        if (count > 0)
            MatchStreamText(file, "\n");
        // Needs the outline lines, so it has to come after the shapes have been read.
        AttachNotchesAtPositions(notches, GetLineList(), kNotchSearchDistance);
    }
    // Read only to move past the line; the size in use is taken later from the fabric's front
    // texture, when there is one.
    float textureSize[2] = {0.0f, 0.0f};
    if (ScanStreamText(file, "InitTextureSize: %f %f\n", {&textureSize[0], &textureSize[1]}) != 2)
        return Refuse(*this, version, "its texture size is cut");

    int boundary = 0;
    if (ScanStreamText(file, "BoundaryPointCount: %d\n", {&boundary}) != 1 || boundary < 0 ||
        !StreamCanHold(file, static_cast<uint64_t>(boundary), 3 * kTextNumberBytes))
        return Refuse(*this, version, "its boundary points are cut");
    // The boundary entries are parsed and dropped, because text entries vary in length and cannot
    // be skipped by a byte count.
    for (int i = 0; i < boundary; ++i) {
        int shape = 0, line = 0;
        float parameter = 0.0f;
        if (ScanStreamText(file, "%d %d %f ", {&shape, &line, &parameter}) != 3)
            return Refuse(*this, version, "its boundary points are cut");
    }

    int vertices = 0;
    // A vertex is ten numbers, at least 20 bytes, so 500 vertices need 10000 bytes left. The test
    // stands before the arrays below are allocated, which keeps a damaged count from asking for a
    // huge block.
    if (ScanStreamText(file, "VertexCount: %d\n", {&vertices}) != 1 || vertices < 0 ||
        !StreamCanHold(file, static_cast<uint64_t>(vertices), 10 * kTextNumberBytes))
        return Refuse(*this, version, "its vertex count is cut or does not fit the stream");
    const uint32_t vertexCount = static_cast<uint32_t>(vertices);
    std::vector<int32_t> vertexInts(vertexCount, 0);
    std::vector<vec2> rest(vertexCount, vec2(0.0f, 0.0f));
    std::vector<vec3> placed(vertexCount, vec3(0.0f, 0.0f, 0.0f));
    for (uint32_t v = 0; v < vertexCount; ++v) {
        int value = 0;
        float f[9] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        if (ScanStreamText(file, "%d %f %f %f %f %f %f %f %f %f ",
                           {&value, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8]}) != 10)
            return Refuse(*this, version, "its vertices are cut");
        vertexInts[v] = value;
        // Of the nine floats, the first four are dropped, the fifth and sixth are the 2D rest
        // position and the last three the 3D position.
        rest[v] = vec2(f[4], f[5]);
        placed[v] = vec3(f[6], f[7], f[8]);
    }
    MatchStreamText(file, "\n");

    // The start index is read and dropped: the corners below are tested directly against this
    // pattern's own vertex count, without an offset.
    int start = 0, triangles = 0;
    if (ScanStreamText(file, "StartTriangleIndex: %d\n", {&start}) != 1 ||
        ScanStreamText(file, "TriangleCount: %d\n", {&triangles}) != 1 || triangles < 0 ||
        !StreamCanHold(file, static_cast<uint64_t>(triangles), 3 * kTextNumberBytes))
        return Refuse(*this, version, "its triangle count is cut or does not fit the stream");
    // The count is widened before the multiplication, so three times a large triangle count does
    // not overflow 32 bits.
    std::vector<uint32_t> corners(3 * static_cast<size_t>(triangles), 0);
    for (uint32_t& corner : corners) {
        int index = 0;
        if (ScanStreamText(file, "%d ", {&index}) != 1)
            return Refuse(*this, version, "its triangles are cut");
        // With 100 vertices, 0 to 99 pass and 100 or -1 refuses the whole pattern. Later code
        // indexes the vertex arrays with these corners.
        if (index < 0 || static_cast<uint32_t>(index) >= vertexCount)
            return Refuse(*this, version, "a triangle names a vertex the pattern does not have");
        corner = static_cast<uint32_t>(index);
    }
    MatchStreamText(file, "\n");

    if (version >= kPatternStreamTextArrangementVersion && !arrangement.ReadFromStream(file, version))
        return Refuse(*this, version, "its arrangement is cut");
    if (version >= kPatternStreamTextOffsetMatrixVersion) {
        float values[16];
        for (float& value : values) {
            if (ScanStreamText(file, "%f ", {&value}) != 1)
                return Refuse(*this, version, "its offset matrix is cut");
        }
        AssignMatrix(values, m4OffsetMatrix);
    }

    // From here on nothing more is read, so the mesh members are replaced together. The 2D count
    // is set before SetVertexCount, because the 3D mesh follows its size.
    uiVertexCount2D = vertexCount;
    baRest = std::move(rest);
    baTri = std::move(corners);
    uiTriangleCount = static_cast<uint32_t>(triangles);
    arrVertexIntLegacy = std::move(vertexInts);
    SetVertexCount(GetVertexCount());
    // The 3D mesh may have another size than the stream: with 80 own vertices and 100 read, only
    // the first 80 are placed. A position that is not finite leaves what SetVertexCount put there.
    for (uint32_t v = 0; v < std::min(GetOwnVertexCount(), vertexCount); ++v) {
        if (IsFinite(placed[v]))
            positions[v] = placed[v];
    }
    // Comes after the rest positions and triangles have been replaced, so that the voxels match
    // the new mesh.
    RebuildVoxels();
    TakeGrainFromFrontTexture(*this);
    return true;
}

// Reads the binary form, writing into the members as it goes. Two version tests steer it: ownMesh
// says that vertex and triangle counts are in this part of the stream, and ownRest that the 2D
// mesh is taken from here too. When only ownMesh holds, the 2D mesh is that of the fabric shape
// read first, and the stream's 2D data are read and dropped.
bool Pattern::ReadLegacyBinary(FILE* file, int version, const PatternRecordOptions& options)
{
    const QString& folder = options.folder;
    const bool ownMesh = version <= kPatternStreamLastOwnMeshVersion;
    const bool ownRest = version < kGarmentFabricVersion;

    if (version >= kGarmentFabricVersion) {
        uint32_t fabricIndex = 0;
        if (!FabricShape2D::LoadLegacy(file, version, folder, fabricIndex, true))
            return Refuse(*this, version, "its fabric shape is cut or refused");
        // Has to precede the dynamics, which are read with whatever GetFabric() returns at that
        // point.
        AssignStoredFabric(fabricIndex, options);
    }
    if (!PatternDynamicsProperties::ReadLegacyStream(file, version, GetFabric()))
        return Refuse(*this, version, "its dynamics are cut");
    if (!ReadNameFromFile(file, static_cast<unsigned int>(version)))
        return Refuse(*this, version, "its name is cut");
    float edge = fEdgeLength;
    float thickness = fAdditionalRenderingThickness;
    if (!ReadStreamBool(file, bDraped) || !ReadStreamRawFloat(file, edge) || !ReadStreamRawFloat(file, thickness))
        return Refuse(*this, version, "its mesh fields are cut");
    // Tested before the clamp because std::max returns a NaN given as its first argument, which
    // would then become the edge length.
    if (std::isfinite(edge))
        fEdgeLength = std::max(edge, kMinEdgeLength);
    // Earlier binary streams also hold the thickness 0.5 larger than the field: 1.5 becomes 1.0.
    // Later ones are taken as they are.
    if (version < kPatternStreamThicknessOffsetVersion)
        thickness -= 0.5f;
    AssignFinite(thickness, fAdditionalRenderingThickness);
    // The group number is read to keep the place in the stream and is not kept.
    uint32_t group = 0;
    if (version >= kPatternStreamGroupVersion && !ReadStreamUInt32(file, group))
        return Refuse(*this, version, "its group is cut");
    // The material record is in the stream whether or not the pattern has a front face material to
    // fill. Without one, Material() takes it, so that the shapes are read from the right place.
    if (ownRest) {
        std::shared_ptr<Fabric> fabric = GetFabric();
        FaceMaterial* front = fabric ? fabric->GetFaceMaterialRaw(kFaceFront) : nullptr;
        if (front ? !front->LoadFromLegacyFile(file, folder, version)
                  : !Material().LoadFromLegacyFile(file, folder, version))
            return Refuse(*this, version, "its material is cut");
    }
    if (!Shape2D::ReadLegacy(file, version, this, folder, 0) ||
        !listInnerShape.ReadLegacy(file, version, this, folder, static_cast<uint32_t>(options.shapeIndexOffset)))
        return Refuse(*this, version, "its shapes are cut or refused");
    if (!listDummyShape.ReadLegacy(file, version, this, folder))
        return Refuse(*this, version, "its dummy shapes are cut or refused");
    uint32_t prints = 0;
    if (!ReadStreamUInt32(file, prints))
        return Refuse(*this, version, "its print count is cut");
    if (prints != 0)
        return Refuse(*this, version, "it holds prints, which this program does not read from the stream");
    if (version < kPatternStreamNoNotchPointsVersion) {
        // Start and end of each notch in the pattern's own coordinates; the
        // start places it.
        uint32_t count = 0;
        // An entry is one point of two floats, 8 bytes, and the count is of points, not of
        // notches.
        if (!ReadStreamUInt32(file, count) || !StreamCanHold(file, count, kNotchPointBytes))
            return Refuse(*this, version, "its notch points are cut");
        std::vector<vec2> notches;
        for (uint32_t i = 0; i < count; ++i) {
            float xy[2] = {0.0f, 0.0f};
            if (!ReadRawFloats(file, xy, 2))
                return Refuse(*this, version, "its notch points are cut");
            // A count of 6 keeps points 0, 2 and 4 and so makes three notches; the odd ones are
            // read and dropped.
            if (i % 2 == 0)
                notches.push_back(vec2(xy[0], xy[1]));
        }
        AttachNotchesAtPositions(notches, GetLineList(), kNotchSearchDistance);
    }
    // As in the text form, the size is only read past.
    float textureSize[2] = {0.0f, 0.0f};
    if (!ReadRawFloats(file, textureSize, 2))
        return Refuse(*this, version, "its texture size is cut");
    if (version <= kPatternStreamLastBoundaryBlockVersion) {
        uint32_t count = 0;
        if (!ReadStreamUInt32(file, count) || !StreamCanHold(file, count, kBoundaryEntryBytes) ||
            !SkipStreamBytes(file, static_cast<uint32_t>(count * kBoundaryEntryBytes)))
            return Refuse(*this, version, "its boundary block is cut");
    }

    // Starts as the size of the 2D mesh already loaded and stays so for streams without a mesh of
    // their own.
    uint32_t vertexCount = uiVertexCount2D;
    if (ownMesh && !ReadStreamUInt32(file, vertexCount))
        return Refuse(*this, version, "its vertex count is cut");
    // Per vertex: an integer (below kPatternStreamNoVertexIntVersion), then
    // the 2D data, then the 3D position; from
    // kPatternStreamPositionsOnlyVersion only the 3D position.
    const bool positionsOnly = version >= kPatternStreamPositionsOnlyVersion;
    const bool vertexInt = version < kPatternStreamNoVertexIntVersion;
    // Gives 32 bytes with the integer, 28 without it and 12 for positions alone. The parentheses
    // around the inner choice are needed, or the 16 and 12 would be added only in its zero branch.
    const uint64_t vertexBytes = positionsOnly ? 12 : (vertexInt ? 4 : 0) + 16 + 12;
    if (ownRest) {
        // The 2D mesh comes from this stream: the 3D mesh follows its size.
        if (!StreamCanHold(file, vertexCount, vertexBytes))
            return Refuse(*this, version, "its vertex count does not fit the stream");
        uiVertexCount2D = vertexCount;
        baRest.assign(vertexCount, vec2(0.0f, 0.0f));
        baTex.clear();
    }
    // Sized to the 2D mesh, which may be smaller than the stream's vertex count; the loop below
    // therefore tests the index before storing.
    if (vertexCount != 0)
        arrVertexIntLegacy.assign(uiVertexCount2D, 0);
    SetVertexCount(GetVertexCount());
    const uint32_t placedCount = GetOwnVertexCount();
    // A positions-only stream has one entry for each of the pattern's own 3D vertices, the older
    // forms one for each vertex they counted. This has to be worked out after SetVertexCount,
    // which settles the 3D size.
    const uint32_t perVertex = positionsOnly ? placedCount : vertexCount;
    if (!StreamCanHold(file, perVertex, vertexBytes))
        return Refuse(*this, version, "its vertex data do not fit the stream");
    // Each entry is read in full even when none of it can be stored, since skipping part of one
    // would shift all the fields after it.
    for (uint32_t v = 0; v < perVertex; ++v) {
        int32_t value = 0;
        float flat[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        if (!positionsOnly) {
            if (vertexInt && !ReadStreamInt32(file, value))
                return Refuse(*this, version, "its vertices are cut");
            if (!ReadRawFloats(file, flat, 4))
                return Refuse(*this, version, "its vertices are cut");
        }
        if (!ReadRawFloats(file, xyz, 3))
            return Refuse(*this, version, "its vertices are cut");
        if (v < arrVertexIntLegacy.size())
            arrVertexIntLegacy[v] = value;
        // The first two of the four 2D values are dropped and the last two are the rest position.
        // A pair with a value that is not finite leaves the vertex at zero.
        if (ownRest && std::isfinite(flat[2]) && std::isfinite(flat[3]))
            baRest[v] = vec2(flat[2], flat[3]);
        // A stream with more vertices than the 3D mesh fills what it has.
        if (v < placedCount && std::isfinite(xyz[0]) && std::isfinite(xyz[1]) && std::isfinite(xyz[2]))
            positions[v] = vec3(xyz[0], xyz[1], xyz[2]);
    }

    if (ownMesh) {
        uint32_t start = 0, triangles = 0;
        // A triangle is three 32-bit corners, 12 bytes: 1000 triangles need 12000 bytes left
        // before the array is allocated. The start index is dropped, as in the text form.
        if (!ReadStreamUInt32(file, start) || !ReadStreamUInt32(file, triangles) || !StreamCanHold(file, triangles, 12))
            return Refuse(*this, version, "its triangles are cut or do not fit the stream");
        std::vector<uint32_t> corners(3 * static_cast<size_t>(triangles), 0);
        for (uint32_t& corner : corners) {
            if (!ReadStreamUInt32(file, corner))
                return Refuse(*this, version, "its triangles are cut");
            // The corners are tested only when they will be kept. Otherwise they are read just to
            // pass them, and the triangles of the fabric shape stay in use.
            if (ownRest && corner >= uiVertexCount2D)
                return Refuse(*this, version, "a triangle names a vertex the pattern does not have");
        }
        if (ownRest) {
            baTri = std::move(corners);
            uiTriangleCount = triangles;
        }
    }

    if (!arrangement.ReadFromStream(file, static_cast<uint32_t>(version)))
        return Refuse(*this, version, "its arrangement is cut");
    float matrix[16];
    if (!ReadRawFloats(file, matrix, 16))
        return Refuse(*this, version, "its offset matrix is cut");
    AssignMatrix(matrix, m4OffsetMatrix);
    // Only a closed range of versions has these two strings; reading them outside it would take
    // the following fields for string lengths.
    if (version >= kPatternStreamSpareStringsFirstVersion && version <= kPatternStreamSpareStringsLastVersion &&
        !SkipStrings(file, 2))
        return Refuse(*this, version, "its spare strings are cut");

    if (version >= kPatternStreamPinVersion) {
        uint32_t count = 0;
        if (!ReadStreamUInt32(file, count) || !StreamCanHold(file, count, Pin::kLegacyBytes))
            return Refuse(*this, version, "its pins are cut or do not fit the stream");
        listPin->Clear(false);
        // Held by reference, so that one counter can run on through the pins of this pattern and,
        // when the caller supplies it, of others read with the same options.
        unsigned int& counter =
            options.pinGroupCounter ? *options.pinGroupCounter : Library::GetInstance()->NextPinGroupIndex();
        // A pin belongs to the unique_ptr until it has been read whole, so a cut one is freed on
        // return. Whether its vertex exists is not tested here; FinishLegacyStream drops those
        // beyond the mesh.
        for (uint32_t i = 0; i < count; ++i) {
            auto pin = std::make_unique<Pin>(0.0f, 0u, 0u, GetID());
            if (!pin->ReadLegacy(file, version, counter))
                return Refuse(*this, version, "its pins are cut");
            listPin->push_back(pin.release());
        }
    }
    if (version >= kPatternStreamReinforcedVersion && !ReadStreamBool(file, bReinforced))
        return Refuse(*this, version, "its reinforced flag is cut");
    if (ownRest)
        TakeGrainFromFrontTexture(*this);
    if (version >= kPatternStreamDxfVersion) {
        // The spare string stands before the category, so versions that have it must pass it
        // first.
        if (version <= kPatternStreamLastDxfSpareStringVersion && !SkipStrings(file, 1))
            return Refuse(*this, version, "its DXF fields are cut");
        if (!ReadLengthPrefixedString(file, qsCategoryForDXF) || !ReadStreamUInt32(file, uiQuantityForDXF))
            return Refuse(*this, version, "its DXF fields are cut");
    }
    if (version >= kPatternStreamTriangleSetVersion) {
        uint32_t count = 0;
        if (!ReadStreamUInt32(file, count) || !StreamCanHold(file, count, kTriangleSetBytes))
            return Refuse(*this, version, "its triangle sets are cut or do not fit the stream");
        // Existing overlays go before the new ones are added, so the lists hold only the sets of
        // this stream.
        ClearTriangleSetOverlays();
        for (uint32_t i = 0; i < count; ++i) {
            auto property = std::make_unique<PatternPhysicalProperty>();
            uint32_t size = 0;
            // The set's own count is checked at four bytes per index: a size of 300 needs 1200
            // bytes left.
            if (!property->ReadLegacyStream(file, QString(), true) || !ReadStreamUInt32(file, size) ||
                !StreamCanHold(file, size, 4))
                return Refuse(*this, version, "its triangle sets are cut");
            std::vector<int> triangles;
            for (uint32_t k = 0; k < size; ++k) {
                uint32_t triangle = 0;
                if (!ReadStreamUInt32(file, triangle))
                    return Refuse(*this, version, "its triangle sets are cut");
                // A set names triangles of the 2D mesh; others are dropped.
                if (triangle < uiTriangleCount)
                    triangles.push_back(static_cast<int>(triangle));
            }
            // Both lists hold the same property object. get() leaves the unique_ptr in charge for
            // the first, and release() then gives it up, so the object outlives this loop; a set
            // cut earlier is still freed by it.
            listOwnedPhysicalProperty.push_back(property.get());
            listTriangleListPair.emplace_back(property.release(), std::move(triangles));
        }
    }
    if (version >= kPatternStreamMemoVersion && !listMemo.LoadLegacy(file, version, this))
        return Refuse(*this, version, "its memos are cut");
    // Only a 2D mesh read from this stream needs its voxels rebuilt here.
    if (ownRest)
        RebuildVoxels();
    return true;
}

// Builds what depends on the finished mesh, for both stream forms. It expects counts, rest
// positions and triangles that agree, so it runs only after a reader has returned true.
void Pattern::FinishLegacyStream()
{
    // Pins naming vertices the mesh does not have go before any per-vertex
    // array is indexed with them.
    DropPinsBeyondMesh();
    int option = 0;
    UpdateTextureCoordinates(&option);
    // The 3D positions came from the stream, and an initial placement would replace them.
    bNeedsInitialPlacement = false;
    ResetVertexFlags(true);
    BuildVertexTriangleLists();
    ResetSteamTriangles();
    ResetVertexColors();
}

} // namespace Quilvane
