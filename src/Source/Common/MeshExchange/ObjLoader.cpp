#include "Source/Common/MeshExchange/ObjLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include <QCoreApplication>

#include "Source/Common/FileUtility.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("ObjLoader", text);
}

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
    TextCursor(const char* data, size_t size) : at(data), end(data + size) {}

    bool AtEnd() const { return at >= end; }
    char Peek() const { return AtEnd() ? '\0' : *at; }
    char Take() { return AtEnd() ? '\0' : *at++; }
    // Consumes the text when it follows.
    bool TakeIf(const char* text)
    {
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
    // A number after white space (line breaks included, as a scanf "%f").
    // False when none follows; a value that is not finite counts as none.
    bool Float(float& value)
    {
        SkipSpace();
        const char* p = at;
        if (p < end && *p == '+')
            ++p;
        float parsed = 0.0f;
        const auto result = std::from_chars(p, end, parsed, std::chars_format::general);
        if (result.ec == std::errc::invalid_argument)
            return false;
        at = result.ptr;
        if (result.ec != std::errc() || !std::isfinite(parsed))
            return false;
        value = parsed;
        return true;
    }

    const char* at;
    const char* end;
};

// The leading integer of a corner token ("12", "12/3", "-1//4"); false when
// the token does not start with one.
bool CornerPositionNumber(const char* begin, const char* end, int64_t& number)
{
    while (begin < end && IsSpace(*begin))
        ++begin;
    if (begin < end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, number);
    if (result.ec == std::errc::result_out_of_range) {
        number = 0;
        return true;
    }
    return result.ec == std::errc();
}

// The texture-coordinate and normal numbers of a corner token ("12/3",
// "12/3/4", "12//4"); 0 where the token names none or no number parses.
void CornerAttributeNumbers(const char* begin, const char* end, int64_t& texCoord, int64_t& normal)
{
    texCoord = 0;
    normal = 0;
    const char* slash = std::find(begin, end, '/');
    if (slash == end)
        return;
    auto number = [end](const char* from, int64_t& out) {
        if (from < end && *from == '+')
            ++from;
        if (std::from_chars(from, end, out).ec != std::errc())
            out = 0;
    };
    number(slash + 1, texCoord);
    const char* second = std::find(slash + 1, end, '/');
    if (second != end)
        number(second + 1, normal);
}

// A 1-based file index (negative counts back from the last of count items)
// as a 0-based one; −1 for none.
int FileIndex(int64_t number, size_t count)
{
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
    const auto length = std::min<std::ptrdiff_t>(end - begin, ObjLoader::kMaxNameLength);
    return FromLocal8Bit(begin, static_cast<qsizetype>(length));
}

QString Trimmed(const char* begin, const char* end)
{
    while (begin < end && IsSpace(*begin))
        ++begin;
    while (end > begin && IsSpace(end[-1]))
        --end;
    return NameFromBytes(begin, end);
}

} // namespace

bool ObjMesh::Triangulate()
{
    if (positionIndices.empty())
        return false;
    std::vector<int> sizes;
    std::vector<int> corners;
    const bool withTexCoords = texCoordIndices.size() == positionIndices.size();
    const bool withNormals = normalIndices.size() == positionIndices.size();
    std::vector<int> texCorners;
    std::vector<int> normalCorners;
    size_t first = 0;
    for (const int size : faceSizes) {
        if (size < 0 || first + static_cast<size_t>(size) > positionIndices.size())
            break;
        for (int c = 2; c < size; ++c) {
            const size_t at[3] = {first, first + static_cast<size_t>(c) - 1, first + static_cast<size_t>(c)};
            const int a = positionIndices[at[0]];
            const int b = positionIndices[at[1]];
            const int d = positionIndices[at[2]];
            if (a == b || b == d || a == d)
                continue;
            corners.insert(corners.end(), {a, b, d});
            for (const size_t k : at) {
                if (withTexCoords)
                    texCorners.push_back(texCoordIndices[k]);
                if (withNormals)
                    normalCorners.push_back(normalIndices[k]);
            }
            sizes.push_back(3);
        }
        first += static_cast<size_t>(size);
    }
    faceSizes = std::move(sizes);
    positionIndices = std::move(corners);
    texCoordIndices = std::move(texCorners);
    normalIndices = std::move(normalCorners);
    KQ_ASSERT(positionIndices.size() == faceSizes.size() * 3);
    return true;
}

ObjMesh ObjMesh::Triangulated() const
{
    // Triangulating triangles again drops those with two equal corners.
    ObjMesh copy = *this;
    if (!copy.Triangulate()) {
        copy.faceSizes.clear();
        copy.positionIndices.clear();
        copy.texCoordIndices.clear();
        copy.normalIndices.clear();
    }
    return copy;
}

void ObjMesh::Append(const ObjMesh& other)
{
    if (faceSizes.empty()) {
        materialName = other.materialName;
        materialIndex = other.materialIndex;
        role = other.role;
    } else if (role != other.role) {
        return;
    }
    // Per-corner lists stay one entry per corner: the side without one
    // gives 0 for its corners.
    auto append = [this, &other](std::vector<int>& own, const std::vector<int>& theirs) {
        if (own.empty() && theirs.empty())
            return;
        own.resize(positionIndices.size(), 0);
        if (theirs.size() == other.positionIndices.size())
            own.insert(own.end(), theirs.begin(), theirs.end());
        else
            own.insert(own.end(), other.positionIndices.size(), 0);
    };
    append(texCoordIndices, other.texCoordIndices);
    append(normalIndices, other.normalIndices);
    faceSizes.insert(faceSizes.end(), other.faceSizes.begin(), other.faceSizes.end());
    positionIndices.insert(positionIndices.end(), other.positionIndices.begin(), other.positionIndices.end());
}

void ObjMesh::Reset()
{
    materialIndex = -1;
    role = PlainMesh;
}

void ObjMesh::RemapPositionIndices(const std::map<int, int>& compaction)
{
    for (int& index : positionIndices) {
        const auto it = compaction.find(index);
        if (it != compaction.end())
            index = it->second;
    }
}

ObjLoader::ObjLoader(const QString& path, float scale, int mode) : filePath(path)
{
    QByteArray text;
    if (!ReadRegularFile(path, kMaxFileSize, text))
        return;
    if (!ReadText(text, scale, mode))
        ShowTypedMessageBox(error, 2);
}

bool ObjLoader::ReadText(const QByteArray& text, float scale, int mode)
{
    loaded = false;
    error.clear();
    positions.clear();
    texCoords.clear();
    normals.clear();
    meshes.clear();

    TextCursor in(text.constData(), static_cast<size_t>(text.size()));
    QString groupName;
    QString materialName;
    int currentRole = ObjMesh::PlainMesh;
    int current = -1;
    std::map<std::pair<QString, QString>, int> meshOfGroup;

    while (!in.AtEnd()) {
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
            positions.emplace_back(p.x * scale, p.y * scale, p.z * scale);
        } else if (c == 'f') {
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
                if (begin == end)
                    break;
                int64_t number = 0;
                if (!CornerPositionNumber(begin, end, number))
                    continue;
                // 1-based, negative counts back from the last item;
                // anything outside the items is made 0 after the read.
                int64_t texNumber = 0;
                int64_t normalNumber = 0;
                CornerAttributeNumbers(begin, end, texNumber, normalNumber);
                const size_t before = mesh.positionIndices.size();
                mesh.positionIndices.push_back(FileIndex(number, positions.size()));
                // The attribute lists start with the first corner that names
                // one; the corners before it take 0.
                if (texNumber != 0 || !mesh.texCoordIndices.empty()) {
                    mesh.texCoordIndices.resize(before, 0);
                    mesh.texCoordIndices.push_back(texNumber != 0 ? FileIndex(texNumber, texCoords.size()) : 0);
                }
                if (normalNumber != 0 || !mesh.normalIndices.empty()) {
                    mesh.normalIndices.resize(before, 0);
                    mesh.normalIndices.push_back(normalNumber != 0 ? FileIndex(normalNumber, normals.size()) : 0);
                }
                ++corners;
            }
            mesh.faceSizes.push_back(corners);
        } else if (c == 'g') {
            const auto [begin, end] = in.Token();
            groupName = NameFromBytes(begin, end);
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
        } else if (!IsLineEnd(c)) {
            // Comments, material libraries (not read here) and every other
            // statement.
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
        if (mesh.positionIndices.empty() || positions.empty()) {
            error = Tr("Failed to load the OBJ file. No position data found.");
            meshes.clear();
            positions.clear();
            texCoords.clear();
            normals.clear();
            return false;
        }
    }
    ClampIndices();
    loaded = true;
    return true;
}

void ObjLoader::ClampIndices()
{
    auto clamp = [](std::vector<int>& indices, size_t count, size_t corners) {
        if (count == 0) {
            indices.clear();
            return;
        }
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

bool ObjLoader::TriangulateMeshes()
{
    for (ObjMesh& mesh : meshes) {
        if (!mesh.Triangulate())
            return false;
    }
    return true;
}

size_t ObjLoader::CountFaces(bool simulationOnly) const
{
    size_t count = 0;
    for (const ObjMesh& mesh : meshes) {
        if (!simulationOnly || mesh.role == ObjMesh::SimulationMesh)
            count += mesh.faceSizes.size();
    }
    return count;
}

void ObjLoader::CollectPositionIndices(const ObjMesh& mesh, std::map<int, int>& compaction) const
{
    const size_t whole = mesh.positionIndices.size() / 3 * 3;
    for (size_t i = 0; i < whole; ++i)
        compaction.emplace(mesh.positionIndices[i], 0);
    int rank = 0;
    for (auto& entry : compaction)
        entry.second = rank++;
}

std::vector<vec3> ObjLoader::GatherPositions(const std::map<int, int>& compaction) const
{
    std::vector<vec3> gathered;
    gathered.reserve(compaction.size());
    for (const auto& entry : compaction) {
        const bool inside = entry.first >= 0 && static_cast<size_t>(entry.first) < positions.size();
        gathered.push_back(inside ? positions[static_cast<size_t>(entry.first)] : vec3(0.0f, 0.0f, 0.0f));
    }
    return gathered;
}

} // namespace Quilvane
