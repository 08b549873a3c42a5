/*
 * Turns OBJ text into shared arrays of positions, texture coordinates and normals, plus a list of
 * meshes whose faces index into them. The path constructors unpack a zip when there is one and
 * hand the bytes to ReadText, which walks them once with a TextCursor, checks the index lists and
 * ends with ClampIndices; the Mesh constructor fills the same arrays directly. ApplyReadOptions
 * then changes the loaded coordinates in place. HitsPositiveYAxis and the Collect functions read
 * indices three at a time, so polygons have to go through TriangulateMeshes first. A Collect
 * function numbers the items a mesh uses, and the matching Gather function copies them out in that
 * numbering.
 */
#include "Source/Common/MeshExchange/ObjLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include <QCoreApplication>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Mesh.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/MeshExchange/ObjArchive.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Progress of a read: the statements fill up to 80 %, the checks after
// them end at 85 %.
constexpr int kReadProgressShare = 80;
constexpr int kDoneProgress = 85;

// Corners of the puller quad, and where a puller goes without one.
constexpr int kPullerCorners = 4;
const vec3 kFailedPullerPosition(0.0f, 0.0f, 5.0f);

// The context string is part of the lookup key: translations filed under another context are not
// found, and Qt then returns the source text itself.
QString Tr(const char* text)
{
    return QCoreApplication::translate("ObjLoader", text);
}

// Line breaks count as space here, so SkipSpace runs across lines; code that must stay within a
// statement tests IsLineEnd instead.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// A cursor over the text; reading past the end gives nothing.
class TextCursor {
public:
    // Keeps pointers into the caller's buffer without copying it, so the text has to outlive the
    // cursor and every range it returns.
    TextCursor(const char* data, size_t size) : at(data), end(data + size) {}

    bool AtEnd() const { return at >= end; }
    // The '\0' given at the end can also be a real byte of the text, so loops test AtEnd rather
    // than this value.
    char Peek() const { return AtEnd() ? '\0' : *at; }
    char Take() { return AtEnd() ? '\0' : *at++; }
    // Consumes the text when it follows.
    bool TakeIf(const char* text)
    {
        // Matches on a separate pointer, so a failed match leaves the cursor where it was and the
        // caller can still treat the line as something else.
        const char* p = at;
        for (; *text; ++text, ++p) {
            if (p >= end || *p != *text)
                return false;
        }
        at = p;
        return true;
    }
    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(*at))
            ++at;
    }
    // Up to the line break, which stays.
    void SkipLine()
    {
        while (!AtEnd() && !IsLineEnd(*at))
            ++at;
    }
    // The rest of the line without the break.
    std::pair<const char*, const char*> RestOfLine()
    {
        const char* start = at;
        SkipLine();
        return {start, at};
    }
    // One token: the first character (unless a line end), then characters
    // up to and including the first blank, or up to a line end.
    std::pair<const char*, const char*> Token()
    {
        // An empty range comes back only at a line end or the end of the text, which is how
        // callers detect the end of a statement. Taking the first character unconditionally lets
        // the blank after "f" or "g" join the token: "f 1/2 3" gives " 1/2 " and then "3".
        const char* start = at;
        if (AtEnd() || IsLineEnd(*at))
            return {start, at};
        ++at;
        while (!AtEnd() && !IsLineEnd(*at)) {
            const char c = *at++;
            if (c == ' ' || c == '\t')
                break;
        }
        return {start, at};
    }
    // A number after white space; false when none follows.
    bool Float(float& value) { return ReadTextFloat(at, end, value); }

    // Public because ReadText subtracts the start of the text from it to get the progress offset.
    const char* at;
    const char* end;
};

// The leading integer of a corner token ("12", "12/3", "-1//4"); false when
// the token does not start with one.
bool CornerPositionNumber(const char* begin, const char* end, int64_t& number)
{
    // std::from_chars accepts neither leading white space nor a plus sign, so both are stepped
    // over first.
    while (begin < end && IsSpace(*begin))
        ++begin;
    if (begin < end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, number);
    // from_chars leaves the value untouched on overflow. Setting 0 and reporting success keeps the
    // corner in its face; FileIndex then makes it −1, and ClampIndices makes that 0.
    if (result.ec == std::errc::result_out_of_range) {
        number = 0;
        return true;
    }
    return result.ec == std::errc();
}

// The texture-coordinate and normal numbers of a corner token ("12/3",
// "12/3/4", "12//4"); a flag tells whether the token names each ("12/" and
// "12//x" name neither). A number too large for the type is 0.
void CornerAttributeNumbers(const char* begin, const char* end, int64_t& texCoord, bool& hasTexCoord, int64_t& normal,
                            bool& hasNormal)
{
    texCoord = 0;
    normal = 0;
    hasTexCoord = false;
    hasNormal = false;
    const char* slash = std::find(begin, end, '/');
    if (slash == end)
        return;
    auto number = [end](const char* from, int64_t& out) {
        if (from < end && *from == '+')
            ++from;
        const auto result = std::from_chars(from, end, out);
        if (result.ec == std::errc::result_out_of_range) {
            out = 0;
            return true;
        }
        return result.ec == std::errc();
    };
    // For "7/8/9" this reads 8 and the search below finds the slash before 9. For "7//9" the text
    // after the first slash starts with another slash, so no number is read, but the normal 9
    // still counts.
    hasTexCoord = number(slash + 1, texCoord);
    const char* second = std::find(slash + 1, end, '/');
    // "1/2/3" and "1//3" name a normal; "1/x/3" names none.
    if (second != end && (hasTexCoord || second == slash + 1))
        hasNormal = number(second + 1, normal);
}

// A 1-based file index (negative counts back from the last of count items)
// as a 0-based one; −1 for none.
int FileIndex(int64_t number, size_t count)
{
    // With 8 items, 3 gives 2, −1 gives 7, and both 0 and −9 give −1. A number above the count is
    // kept, since a later line may still add that item; ClampIndices settles it after the read.
    // Negative numbers depend on the count at the time of the call, so they have to be converted
    // while the face is being read.
    int64_t index = -1;
    if (number >= 1)
        index = number - 1;
    else if (number < 0)
        index = static_cast<int64_t>(count) + number;
    if (index < 0 || index > std::numeric_limits<int>::max())
        index = -1;
    return static_cast<int>(index);
}

QString NameFromBytes(const char* begin, const char* end)
{
    // The limit counts bytes before decoding, not characters of the resulting name.
    const auto length = std::min<std::ptrdiff_t>(end - begin, ObjLoader::kMaxNameLength);
    return FromLocal8Bit(begin, static_cast<qsizetype>(length));
}

QString Trimmed(const char* begin, const char* end)
{
    // Text of nothing but white space moves begin up to end, which stops the second loop at once
    // and gives an empty name.
    while (begin < end && IsSpace(*begin))
        ++begin;
    while (end > begin && IsSpace(end[-1]))
        --end;
    return NameFromBytes(begin, end);
}

} // namespace

// filePath keeps the path as given, even for an archive. ReadText only records its messages; this
// constructor shows them, and a failed puller is reported whether or not the read succeeded.
ObjLoader::ObjLoader(const QString& path, float scale, int mode, bool loadMaterials, bool showProgress) : filePath(path)
{
    QString readPath = path;
    if (ObjArchive::IsArchive(path)) {
        // Only the model and what it names are taken out; an archive
        // without a model loads nothing, without a message.
        auto extracted = std::make_shared<ObjArchive>();
        if (!extracted->Extract(path))
            return;
        // Held as a member because the archive object owns the temporary folder: the materials
        // resolve their map paths in that folder later, and it is deleted along with its owner.
        archive = std::move(extracted);
        readPath = archive->GetObjPath();
    }
    QByteArray text;
    if (!ReadRegularFile(readPath, kMaxFileSize, text))
        return;
    // An empty material folder is how ReadText is told to ignore mtllib lines. For an archive the
    // folder is the temporary one, where the extracted libraries lie beside the model.
    const bool read = ReadText(text, scale, mode, loadMaterials ? GetFileDirectory(readPath) : QString(), showProgress);
    if (pullerFailed)
        ShowMessageBox(Tr("Fail to find position of zipper puller."));
    if (!read)
        ShowTypedMessageBox(error, 2);
    else if (!warning.isEmpty())
        ShowTypedMessageBox(warning, 2);
}

// With automatic units the caller's scale is replaced by 1, because ApplyReadOptions guesses the
// unit from the size of the model as the file gives it.
ObjLoader::ObjLoader(const QString& path, float scale, const ObjReadOptions& options, int mode, bool loadMaterials,
                     bool showProgress)
    : ObjLoader(path, options.autoUnits ? 1.0f : scale, mode, loadMaterials, showProgress)
{
    if (loaded)
        ApplyReadOptions(options);
}

ObjLoader::ObjLoader(const Mesh& mesh)
{
    const size_t vertexCount = std::min<size_t>(mesh.uiVertexCount, mesh.arrPosition.size());
    // Limits the count to the indices actually present and rounds down to whole triangles: 4
    // triangles with 10 indices give min(12, 10) = 10, then 9. The product is formed in size_t so
    // that it does not wrap at 32 bits where size_t is wider.
    const size_t cornerCount = std::min<size_t>(size_t(mesh.uiTriangleCount) * 3, mesh.arrIndex.size()) / 3 * 3;
    if (vertexCount == 0 || cornerCount == 0)
        return;
    // Normals are taken only if there is one for every vertex kept; a shorter array is ignored as
    // a whole.
    positions.assign(mesh.arrPosition.begin(), mesh.arrPosition.begin() + static_cast<std::ptrdiff_t>(vertexCount));
    if (mesh.arrVertexNormal.size() >= vertexCount)
        normals.assign(mesh.arrVertexNormal.begin(),
                       mesh.arrVertexNormal.begin() + static_cast<std::ptrdiff_t>(vertexCount));
    ObjMesh triangles;
    triangles.faceSizes.assign(cornerCount / 3, 3);
    // Indices beyond the int range are capped instead of turning negative in the cast;
    // ClampIndices below replaces those outside the positions with 0.
    for (size_t i = 0; i < cornerCount; ++i)
        triangles.positionIndices.push_back(static_cast<int>(
            std::min<uint32_t>(mesh.arrIndex[i], static_cast<uint32_t>(std::numeric_limits<int>::max()))));
    // The normals are stored per vertex, so a corner uses the same index for its normal as for its
    // position.
    if (!normals.empty())
        triangles.normalIndices = triangles.positionIndices;
    meshes.push_back(std::move(triangles));
    ClampIndices();
    loaded = true;
}

bool ObjLoader::IsMirroringAxisMap(const ObjReadOptions& options)
{
    // Decides whether the axis order is an odd permutation. With X first only the order X, Y, Z is
    // even; with another axis first, the order is odd exactly when Y or Z is still in its own
    // place. This expects the three axes to be different.
    bool odd =
        options.axisX == 0 ? !(options.axisY == 1 && options.axisZ == 2) : (options.axisY == 1 || options.axisZ == 2);
    // Each negated axis flips the handedness once more, so swapping Y and Z and negating one axis
    // gives no mirroring.
    for (const bool negated : {options.negateX, options.negateY, options.negateZ})
        odd = odd != negated;
    return odd;
}

// Returns the factor that brings the model to millimetres. The limits are inclusive and tested
// from the smallest up, so the first that fits decides: a size of 170 passes all of them and gets
// 10, making 1700.
double ObjLoader::UnitFactorForSize(double size)
{
    // Model units guessed from the size of a garment-sized model: yards,
    // metres, feet, inches, centimetres, else millimetres already.
    if (size < 0.0 || size > 200.0)
        return 1.0;
    if (size <= 1.0)
        return 2438.4;
    if (size <= 2.0)
        return 1000.0;
    if (size <= 6.5616)
        return 304.8;
    if (size <= 78.7401)
        return 25.4;
    return 10.0;
}

// The steps build on each other: axes and signs first, then the unit factor, then the transform,
// which therefore acts on coordinates already scaled. Applying the options twice applies them
// twice, since the arrays are changed in place.
void ObjLoader::ApplyReadOptions(const ObjReadOptions& options)
{
    // Any axis number other than 0 and 1 reads z.
    auto component = [](const vec3& v, unsigned int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    auto map = [&](const vec3& v) {
        const float x = component(v, options.axisX);
        const float y = component(v, options.axisY);
        const float z = component(v, options.axisZ);
        return vec3(options.negateX ? -x : x, options.negateY ? -y : y, options.negateZ ? -z : z);
    };
    for (vec3& p : positions)
        p = map(p);
    for (vec3& n : normals)
        n = map(n);
    // A mirroring map turns faces inside out, so the corner order of each face is reversed to make
    // up for it: corners 0 1 2 3 become 3 2 1 0.
    if (IsMirroringAxisMap(options)) {
        for (ObjMesh& mesh : meshes) {
            size_t first = 0;
            for (const int size : mesh.faceSizes) {
                const size_t end = first + static_cast<size_t>(std::max(size, 0));
                // Stops at a face that would run past the index list, as the ranges of the faces
                // after it would be wrong too.
                if (end > mesh.positionIndices.size())
                    break;
                // The attribute lists are reversed over the same range so that each corner keeps
                // its own normal and texture coordinate. A list of another length, such as an
                // empty one, does not run parallel to the corners and is left alone.
                for (std::vector<int>* indices : {&mesh.positionIndices, &mesh.normalIndices, &mesh.texCoordIndices}) {
                    if (indices->size() == mesh.positionIndices.size())
                        std::reverse(indices->begin() + static_cast<std::ptrdiff_t>(first),
                                     indices->begin() + static_cast<std::ptrdiff_t>(end));
                }
                first = end;
            }
        }
    }
    if (options.autoUnits && !positions.empty()) {
        vec3 low = positions[0];
        vec3 high = positions[0];
        for (const vec3& p : positions) {
            low = vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
        // The size is the longest side of the bounding box, so a box of 0.5 by 1.8 by 0.3 counts
        // as 1.8 and is multiplied by 1000. Subtracting in double keeps very large extents from
        // overflowing float.
        const double size = std::max({double(high.x) - low.x, double(high.y) - low.y, double(high.z) - low.z});
        const float factor = static_cast<float>(UnitFactorForSize(size));
        for (vec3& p : positions)
            p = vec3(p.x * factor, p.y * factor, p.z * factor);
    }
    if (options.transform) {
        for (vec3& p : positions)
            p = Mat4TransformPoint(*options.transform, p);
    }
    ClampIndices();
}

// Clears the loaded flag as well, while the meshes and positions stay in place.
void ObjLoader::ResetPuller()
{
    pullerPosition = vec3(0.0f, 0.0f, 0.0f);
    pullerPending = false;
    loaded = false;
}

// Casts a ray from the origin along +Y and stops at the first triangle hit. Only plain meshes take
// part, so simulation and binding meshes do not affect the answer.
bool ObjLoader::HitsPositiveYAxis() const
{
    const vec3 origin(0.0f, 0.0f, 0.0f);
    const vec3 up(0.0f, 1.0f, 0.0f);
    for (const ObjMesh& mesh : meshes) {
        if (mesh.role != ObjMesh::PlainMesh)
            continue;
        for (size_t i = 0; i + 2 < mesh.positionIndices.size(); i += 3) {
            const int a = mesh.positionIndices[i];
            const int b = mesh.positionIndices[i + 1];
            const int c = mesh.positionIndices[i + 2];
            // The cast turns a negative index into a very large one, so a single comparison
            // rejects both ends of the range.
            if (static_cast<unsigned int>(a) >= positions.size() || static_cast<unsigned int>(b) >= positions.size() ||
                static_cast<unsigned int>(c) >= positions.size())
                continue;
            float u = 0.0f;
            float v = 0.0f;
            float t = 0.0f;
            if (RayTriangleIntersectPoints(positions[static_cast<size_t>(a)], positions[static_cast<size_t>(b)],
                                           positions[static_cast<size_t>(c)], origin, up, u, v, t))
                return true;
        }
    }
    return false;
}

int ObjLoader::ProgressPercent(int64_t offset, int64_t size)
{
    // An empty text has no percentage; −1 makes the report function in ReadText do nothing.
    if (size <= 0)
        return -1;
    const int64_t clamped = std::clamp<int64_t>(offset, 0, size);
    // Multiplies before dividing, since the integer quotient alone would be 0 until the end:
    // offset 500 of 1000 gives 80 * 500 / 1000 = 40.
    return static_cast<int>(kReadProgressShare * clamped / size);
}

// Returns false with error set when the text yields no usable mesh. A failed puller does not
// change the result by itself; it is recorded in pullerFailed.
bool ObjLoader::ReadText(const QByteArray& text, float scale, int mode, const QString& materialFolder,
                         bool showProgress)
{
    const bool progress = showProgress && mode == GeneralMode;
    auto report = [progress](int percent) {
        if (progress && percent >= 0)
            Library::GetInstance()->SetProgress(Tr("Loading OBJ"), percent);
    };
    report(1);
    // Stays false until the last checks have passed, so every early return leaves the loader
    // marked as not loaded.
    loaded = false;
    error.clear();
    warning.clear();
    pullerPosition = vec3(0.0f, 0.0f, 0.0f);
    pullerPending = false;
    pullerFailed = false;
    materialLibrary = MtlLoader();
    positions.clear();
    texCoords.clear();
    normals.clear();
    meshes.clear();

    TextCursor in(text.constData(), static_cast<size_t>(text.size()));
    QString groupName;
    QString materialName;
    int currentRole = ObjMesh::PlainMesh;
    // Index of the mesh that takes the next face, or −1 when it has to be looked up again, as
    // after every "g" and "usemtl". An index is kept rather than a pointer because adding to
    // meshes may move its elements.
    int current = -1;
    // Lets a group and material pair that comes back later in the file continue its earlier mesh
    // instead of starting another.
    std::map<std::pair<QString, QString>, int> meshOfGroup;

    int statements = 0;
    while (!in.AtEnd()) {
        if (statements++ % kProgressInterval == 0)
            report(ProgressPercent(in.at - text.constData(), text.size()));
        in.SkipSpace();
        // Characters that start no statement are dropped one by one.
        while (!in.AtEnd()) {
            const char c = in.Peek();
            if (c == '#' || c == 'v' || c == 'f' || c == 'g' || c == 'm' || c == 'u' || IsLineEnd(c) ||
                (c >= 'A' && c <= 'z'))
                break;
            in.Take();
        }
        if (in.AtEnd())
            break;
        // When this is a line end, no branch below runs: the cursor is already on the next line,
        // and skipping from there would lose it.
        const char c = in.Take();
        if (c == 'v') {
            const char next = in.Take();
            if (next == 't') {
                vec2 t(0.0f, 0.0f);
                if (in.Float(t.x))
                    in.Float(t.y);
                texCoords.push_back(t);
                in.SkipLine();
                continue;
            }
            if (next == 'n') {
                vec3 n(0.0f, 0.0f, 0.0f);
                if (in.Float(n.x) && in.Float(n.y))
                    in.Float(n.z);
                normals.push_back(n);
                in.SkipLine();
                continue;
            }
            vec3 p(1.0f, 0.0f, 0.0f);
            if (in.Float(p.x) && in.Float(p.y))
                in.Float(p.z);
            // Positions are scaled as they are read. The rest of the line is not skipped here;
            // further values, such as the 0.5 in "v 1 2 3 0.5", are dropped by the loop above that
            // looks for the start of a statement.
            positions.emplace_back(p.x * scale, p.y * scale, p.z * scale);
        } else if (c == 'f' && pullerPending) {
            // The attachment quad of a zipper puller: four corners in the
            // v/vt/vn form, whose mean is the point; it joins no mesh.
            vec3 sum(0.0f, 0.0f, 0.0f);
            int found = 0;
            // Corners beyond the fourth are not looked at; the line is skipped after the quad.
            // Negative corner numbers fail here, unlike in ordinary faces.
            while (found < kPullerCorners) {
                const auto [begin, end] = in.Token();
                if (begin == end)
                    break;
                int64_t number = 0;
                int64_t texNumber = 0;
                int64_t normalNumber = 0;
                bool hasTexCoord = false;
                bool hasNormal = false;
                if (!CornerPositionNumber(begin, end, number))
                    break;
                CornerAttributeNumbers(begin, end, texNumber, hasTexCoord, normalNumber, hasNormal);
                // A corner naming no position read so far fails the quad.
                if (!hasTexCoord || !hasNormal || number < 1 || static_cast<uint64_t>(number) > positions.size())
                    break;
                const vec3& p = positions[static_cast<size_t>(number - 1)];
                sum = vec3(sum.x + p.x, sum.y + p.y, sum.z + p.z);
                ++found;
            }
            if (found < kPullerCorners) {
                // The break below leaves the statement loop, so nothing after this line of the
                // file is read. Meshes gathered before it still go through the checks below and
                // may load.
                pullerPosition = kFailedPullerPosition;
                pullerFailed = true;
                break;
            }
            // Corners (0,0,0), (2,0,0), (2,2,0) and (0,2,0) add up to (4,4,0) and give (1,1,0).
            // The positions carry the scale already, so the point does too.
            pullerPosition = vec3(sum.x * 0.25f, sum.y * 0.25f, sum.z * 0.25f);
            pullerPending = false;
            in.SkipLine();
        } else if (c == 'f') {
            // The mesh is made by its first face, so a group or material without faces leaves no
            // empty mesh behind.
            if (current < 0) {
                const auto key = std::make_pair(groupName, materialName);
                auto it = meshOfGroup.find(key);
                if (it == meshOfGroup.end()) {
                    meshes.emplace_back();
                    it = meshOfGroup.emplace(key, static_cast<int>(meshes.size()) - 1).first;
                }
                current = it->second;
                meshes[static_cast<size_t>(current)].materialName = materialName;
                if (mode != GeneralMode)
                    meshes[static_cast<size_t>(current)].role = currentRole;
            }
            ObjMesh& mesh = meshes[static_cast<size_t>(current)];
            int corners = 0;
            for (;;) {
                const auto [begin, end] = in.Token();
                // A token that holds no number, such as extra blanks, is passed over below without
                // ending the face.
                if (begin == end)
                    break;
                int64_t number = 0;
                if (!CornerPositionNumber(begin, end, number))
                    continue;
                // 1-based, negative counts back from the last item;
                // anything outside the items is made 0 after the read.
                int64_t texNumber = 0;
                int64_t normalNumber = 0;
                bool hasTexCoord = false;
                bool hasNormal = false;
                CornerAttributeNumbers(begin, end, texNumber, hasTexCoord, normalNumber, hasNormal);
                mesh.positionIndices.push_back(FileIndex(number, positions.size()));
                // Only the corners that name an attribute add to its list; a
                // list that ends up shorter than the corners is dropped after
                // the read.
                if (hasTexCoord)
                    mesh.texCoordIndices.push_back(FileIndex(texNumber, texCoords.size()));
                if (hasNormal)
                    mesh.normalIndices.push_back(FileIndex(normalNumber, normals.size()));
                ++corners;
            }
            // The sizes split positionIndices into faces: "f 1 2 3 4" adds 0, 1, 2, 3 to the
            // indices and 4 here. The sum of all sizes has to stay equal to the number of position
            // indices.
            mesh.faceSizes.push_back(corners);
        } else if (c == 'g') {
            // The token keeps the blank that follows "g", which is why the special group names
            // below are compared with a leading blank.
            const auto [begin, end] = in.Token();
            groupName = NameFromBytes(begin, end);
            if (mode == GeneralMode && groupName.toUpper() == QLatin1String(" PULLER_POSITION"))
                pullerPending = true;
            if (mode != GeneralMode) {
                const QString upper = groupName.toUpper();
                currentRole = upper == QLatin1String(" SIM_MESH")   ? ObjMesh::SimulationMesh
                              : upper == QLatin1String(" SIM_BIND") ? ObjMesh::BindingMesh
                                                                    : ObjMesh::PlainMesh;
            }
            current = -1;
        } else if (c == 'u' && in.TakeIf("semtl")) {
            const auto [begin, end] = in.RestOfLine();
            materialName = Trimmed(begin, end);
            current = -1;
        } else if (c == 'm' && in.TakeIf("tllib")) {
            const auto [begin, end] = in.RestOfLine();
            if (!materialFolder.isEmpty()) {
                const QString libraryPath = ResolveFileInFolder(materialFolder, Trimmed(begin, end));
                if (!libraryPath.isEmpty())
                    materialLibrary.Load(libraryPath);
            }
        } else if (!IsLineEnd(c)) {
            // Comments and every other statement.
            in.SkipLine();
        }
    }

    if (meshes.empty()) {
        error = Tr("No Object data found. Please check the OBJ file.");
        meshes.clear();
        positions.clear();
        texCoords.clear();
        normals.clear();
        return false;
    }
    // Corners with no position at all to name could not be made valid.
    for (const ObjMesh& mesh : meshes) {
        // One such mesh rejects the whole read. A mesh can get here without indices when its faces
        // name no corners.
        if (mesh.positionIndices.empty() || positions.empty()) {
            error = Tr("Failed to load the OBJ file. No position data found.");
            meshes.clear();
            positions.clear();
            texCoords.clear();
            normals.clear();
            return false;
        }
    }
    // Attribute lists that do not give every corner one cannot be read
    // corner by corner: texture coordinates are dropped with a warning,
    // normals quietly (they are recomputed from the faces where needed).
    for (ObjMesh& mesh : meshes) {
        // With two triangles of which only one names texture coordinates, 3 stands against 6 and
        // the list goes. This has to happen before ClampIndices, which would fill the short list
        // up with zeros and give corners the wrong coordinates.
        if (!mesh.texCoordIndices.empty() && mesh.texCoordIndices.size() != mesh.positionIndices.size()) {
            mesh.texCoordIndices.clear();
            warning = Tr("Mismatched position and TEXCOORD indexes. Some texture images may not load properly.");
        }
        if (!mesh.normalIndices.empty() && mesh.normalIndices.size() != mesh.positionIndices.size())
            mesh.normalIndices.clear();
    }
    // Looked up only after the whole text is read, so an mtllib line may stand after the faces
    // that use its materials.
    if (materialLibrary.IsLoaded()) {
        for (ObjMesh& mesh : meshes)
            mesh.materialIndex = materialLibrary.FindMaterial(mesh.materialName);
    }
    report(kReadProgressShare);
    ClampIndices();
    loaded = true;
    report(kDoneProgress);
    return true;
}

// Makes every index valid for its array by replacing those outside with 0. Index 0 is valid only
// if there is at least one position, which the callers see to before they get here.
void ObjLoader::ClampIndices()
{
    auto clamp = [](std::vector<int>& indices, size_t count, size_t corners) {
        // Faces may name attributes of which the file holds none; an emptied list then means that
        // the mesh lacks the attribute.
        if (count == 0) {
            indices.clear();
            return;
        }
        // A list in use is brought to one entry per corner, while an empty one stays empty and
        // goes on meaning "no such attribute".
        if (!indices.empty())
            indices.resize(corners, 0);
        for (int& index : indices) {
            if (static_cast<unsigned int>(index) >= count)
                index = 0;
        }
    };
    for (ObjMesh& mesh : meshes) {
        for (int& index : mesh.positionIndices) {
            if (static_cast<unsigned int>(index) >= positions.size())
                index = 0;
        }
        clamp(mesh.texCoordIndices, texCoords.size(), mesh.positionIndices.size());
        clamp(mesh.normalIndices, normals.size(), mesh.positionIndices.size());
    }
}

// Stops at the first mesh that fails; the meshes before it have been converted by then.
bool ObjLoader::TriangulateMeshes()
{
    for (ObjMesh& mesh : meshes) {
        if (!mesh.Triangulate())
            return false;
    }
    return true;
}

// Counts entries of faceSizes, so a quad that has not been split counts as one face.
size_t ObjLoader::CountFaces(bool simulationOnly) const
{
    size_t count = 0;
    for (const ObjMesh& mesh : meshes) {
        if (!simulationOnly || mesh.role == ObjMesh::SimulationMesh)
            count += mesh.faceSizes.size();
    }
    return count;
}

namespace {

// Whole triangles only: a trailing incomplete group is not read.
void Collect(const std::vector<int>& indices, std::map<int, int>& compaction)
{
    // Indices 7 3 7 9 3 12 5 use the first six and give 3→0, 7→1, 9→2, 12→3; the 5 is not read.
    // Keys already in the map are kept and all ranks are assigned again, so calls for several
    // meshes build one joint numbering, in which earlier ranks may shift.
    const size_t whole = indices.size() / 3 * 3;
    for (size_t i = 0; i < whole; ++i)
        compaction.emplace(indices[i], 0);
    int rank = 0;
    for (auto& entry : compaction)
        entry.second = rank++;
}

template <typename T>
std::vector<T> Gather(const std::vector<T>& items, const std::map<int, int>& compaction, const T& outside)
{
    // The map is walked in ascending key order, the order in which Collect gave out the ranks, so
    // the item with rank n lands at place n. An index outside the items gets the substitute value
    // instead of being left out, which would shift all later places.
    std::vector<T> gathered;
    gathered.reserve(compaction.size());
    for (const auto& entry : compaction) {
        const bool inside = entry.first >= 0 && static_cast<size_t>(entry.first) < items.size();
        gathered.push_back(inside ? items[static_cast<size_t>(entry.first)] : outside);
    }
    return gathered;
}

} // namespace

void ObjLoader::CollectPositionIndices(const ObjMesh& mesh, std::map<int, int>& compaction) const
{
    Collect(mesh.positionIndices, compaction);
}

void ObjLoader::CollectNormalIndices(const ObjMesh& mesh, std::map<int, int>& compaction) const
{
    Collect(mesh.normalIndices, compaction);
}

void ObjLoader::CollectTexcoordIndices(const ObjMesh& mesh, std::map<int, int>& compaction) const
{
    Collect(mesh.texCoordIndices, compaction);
}

std::vector<vec3> ObjLoader::GatherPositions(const std::map<int, int>& compaction) const
{
    return Gather(positions, compaction, vec3(0.0f, 0.0f, 0.0f));
}

std::vector<vec3> ObjLoader::GatherNormals(const std::map<int, int>& compaction) const
{
    return Gather(normals, compaction, vec3(0.0f, 0.0f, 0.0f));
}

std::vector<vec2> ObjLoader::GatherTexcoords(const std::map<int, int>& compaction) const
{
    return Gather(texCoords, compaction, vec2(0.0f, 0.0f));
}

// Translates file indices through the mesh's vertexMap. Indices without an entry are left out, so
// the result can be shorter than the input and its places need not match: with 3→0 and 7→1, the
// input 7 5 3 gives 1 0.
std::vector<int> ObjLoader::MapPositionIndices(const ObjMesh& mesh, const std::vector<int>& indices) const
{
    std::vector<int> mapped;
    for (const int index : indices) {
        const auto it = mesh.vertexMap.find(index);
        if (it != mesh.vertexMap.end())
            mapped.push_back(it->second);
    }
    return mapped;
}

std::set<int> ObjLoader::SharedPositionsOfMeshes(const ObjMesh& first, const ObjMesh& second) const
{
    // A sorted copy of the second mesh's indices instead of the quadratic
    // comparison: the same set, in n log n.
    std::vector<int> others = second.positionIndices;
    std::sort(others.begin(), others.end());
    // Positions count as shared when both meshes use the same index; two separate positions with
    // equal coordinates do not. The set drops repeats and keeps the indices ascending.
    std::set<int> shared;
    for (const int index : first.positionIndices) {
        if (std::binary_search(others.begin(), others.end(), index))
            shared.insert(index);
    }
    return shared;
}

std::map<std::pair<int, int>, std::vector<int>> ObjLoader::FindSharedPositions() const
{
    std::map<std::pair<int, int>, std::vector<int>> table;
    const int count = static_cast<int>(meshes.size());
    for (int i = 0; i < count; ++i) {
        // Starting at i + 1 takes each pair once, lower index first, and leaves out a mesh paired
        // with itself. Pairs that share nothing get no entry, so a lookup has to allow for a
        // missing key.
        for (int j = i + 1; j < count; ++j) {
            const std::set<int> shared =
                SharedPositionsOfMeshes(meshes[static_cast<size_t>(i)], meshes[static_cast<size_t>(j)]);
            if (!shared.empty())
                table.emplace(std::make_pair(i, j), std::vector<int>(shared.begin(), shared.end()));
        }
    }
    return table;
}

bool ObjLoader::GetPlainMeshBounds(vec3& minimum, vec3& maximum) const
{
    const float largest = std::numeric_limits<float>::max();
    // Starting from reversed extremes lets the first position replace both corners. When there is
    // no plain mesh the result is false and the corners keep these values, with the minimum above
    // the maximum.
    minimum = vec3(largest, largest, largest);
    maximum = vec3(-largest, -largest, -largest);
    bool any = false;
    for (const ObjMesh& mesh : meshes) {
        if (mesh.role != ObjMesh::PlainMesh)
            continue;
        any = true;
        // Goes through the indices rather than the positions array, so positions used only by
        // simulation or binding meshes, or by no face, do not widen the box.
        for (const int index : mesh.positionIndices) {
            if (static_cast<unsigned int>(index) >= positions.size())
                continue;
            const vec3& p = positions[static_cast<size_t>(index)];
            minimum = vec3(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
            maximum = vec3(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
        }
    }
    return any;
}

} // namespace Quilvane
