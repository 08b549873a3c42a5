#include "Source/Ingredient/Avatar/TemplateSkinsuit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include <QDebug>
#include <QFileInfo>
#include <QList>

#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

std::unique_ptr<TemplateSkinsuit> avatarSkinsuit;
std::unique_ptr<TemplateSkinsuit> garmentSkinsuit;

bool ParseCoordinate(const QByteArray& word, float& out)
{
    bool ok = false;
    const float value = word.toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// A face entry "a" or "a/b/c": the 1-based vertex number a, at least 1.
bool ParseVertexNumber(const QByteArray& word, int64_t& out)
{
    const qsizetype slash = word.indexOf('/');
    bool ok = false;
    const qlonglong value = (slash < 0 ? word : word.left(slash)).toLongLong(&ok);
    if (!ok || value < 1)
        return false;
    out = value;
    return true;
}

} // namespace

bool TemplateSkinsuit::ReadObj(const QString& path)
{
    QByteArray text;
    if (!ReadRegularFile(path, kMaxFileSize, text)) {
        qCWarning(lcModel, "file stream is not open : %s", path.toLocal8Bit().constData());
        return false;
    }
    return ReadObjText(text);
}

bool TemplateSkinsuit::ReadObjText(const QByteArray& text)
{
    std::vector<vec3> positions;
    std::vector<uint32_t> indices;
    std::vector<int32_t> starts;
    bool afterVertices = true;
    int lineNumber = 0;
    int64_t largestVertex = 0;
    const auto refuse = [&lineNumber]() {
        qCWarning(lcModel) << "TemplateSkinsuit: bad line" << lineNumber;
        return false;
    };

    for (const QByteArray& rawLine : text.split('\n')) {
        ++lineNumber;
        const QByteArray line = rawLine.simplified();
        const qsizetype space = line.indexOf(' ');
        const QByteArray first = space < 0 ? line : line.left(space);
        const bool vertex = first == "v";
        if (!vertex && first != "f")
            continue;
        const QList<QByteArray> words = line.split(' ');
        if (words.size() < 4)
            return refuse();
        if (vertex) {
            vec3 p(0.0f, 0.0f, 0.0f);
            if (!ParseCoordinate(words[1], p.x) || !ParseCoordinate(words[2], p.y) || !ParseCoordinate(words[3], p.z))
                return refuse();
            if (positions.size() >= std::numeric_limits<uint32_t>::max())
                return refuse();
            positions.push_back(p);
            afterVertices = true;
            continue;
        }
        int64_t corner[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            if (!ParseVertexNumber(words[c + 1], corner[c]))
                return refuse();
            largestVertex = std::max(largestVertex, corner[c]);
        }
        const size_t triangleCount = indices.size() / 3;
        if (triangleCount >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            return refuse();
        if (afterVertices)
            starts.push_back(static_cast<int32_t>(triangleCount));
        for (int64_t number : corner)
            indices.push_back(static_cast<uint32_t>(number - 1));
        afterVertices = false;
    }

    if (indices.empty()) {
        qCDebug(lcModel, "# of vertices : %d", static_cast<int>(positions.size()));
        qCDebug(lcModel, "# of triangles : %d", static_cast<int>(indices.size() / 3));
        return false;
    }
    // Faces may name vertices given later in the file, so the numbers are
    // checked against the whole list.
    if (largestVertex > static_cast<int64_t>(positions.size())) {
        qCWarning(lcModel) << "TemplateSkinsuit: vertex number" << largestVertex << "beyond" << positions.size()
                           << "vertices";
        return false;
    }
    starts.push_back(static_cast<int32_t>(indices.size() / 3));
    groupStarts = std::move(starts);
    SetGeometry(positions, indices);
    ComputeGroupCentres();
    return true;
}

vec3 TemplateSkinsuit::TriangleCentre(uint32_t t) const
{
    const vec3& a = arrPosition[arrIndex[3 * t]];
    const vec3& b = arrPosition[arrIndex[3 * t + 1]];
    const vec3& c = arrPosition[arrIndex[3 * t + 2]];
    return vec3((a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f);
}

void TemplateSkinsuit::ComputeGroupCentres()
{
    groupCentres.clear();
    if (groupStarts.size() < 2)
        return;
    groupCentres.assign(groupStarts.size() - 1, vec3(0.0f, 0.0f, 0.0f));
    for (size_t g = 0; g + 1 < groupStarts.size(); ++g) {
        const int32_t first = groupStarts[g];
        const int32_t end = std::min<int64_t>(groupStarts[g + 1], uiTriangleCount);
        if (end <= first)
            continue;
        const float weight = 1.0f / static_cast<float>(end - first);
        vec3& centre = groupCentres[g];
        for (int32_t t = first; t < end; ++t) {
            const vec3 m = TriangleCentre(static_cast<uint32_t>(t));
            centre.x += m.x * weight;
            centre.y += m.y * weight;
            centre.z += m.z * weight;
        }
    }
}

void TemplateSkinsuit::RefreshGeometry()
{
    UpdateNormals();
    ComputeGroupCentres();
}

int TemplateSkinsuit::FindNearestTriangle(const vec3& point) const
{
    float best = std::numeric_limits<float>::max();
    int result = 0;
    for (uint32_t t = 0; t < uiTriangleCount; ++t) {
        const vec3 m = TriangleCentre(t);
        const float dx = point.x - m.x, dy = point.y - m.y, dz = point.z - m.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance < best) {
            best = distance;
            result = static_cast<int>(t);
        }
    }
    return result;
}

bool TemplateSkinsuit::RebuildPoints(const SkinBindingRecord* records, int n, vec3* out) const
{
    if (n < 0 || (n > 0 && (!records || !out)))
        return false;
    // Binding data comes from files and garments: check every record before
    // anything is written.
    for (int i = 0; i < n; ++i) {
        const SkinBindingRecord& r = records[i];
        if (!std::isfinite(r.b1) || !std::isfinite(r.b2) || !std::isfinite(r.d) || !std::isfinite(r.t) ||
            r.t <= -1.0f || r.t >= static_cast<float>(uiTriangleCount))
            return false;
    }
    for (int i = 0; i < n; ++i) {
        const SkinBindingRecord& r = records[i];
        const auto t = static_cast<uint32_t>(r.t);
        // Truncation takes t in (−1, 0) to triangle 0, as the stored whole
        // number would be.
        if (t >= uiTriangleCount)
            return false;
        const vec3& v0 = arrPosition[arrIndex[3 * t]];
        const vec3& v1 = arrPosition[arrIndex[3 * t + 1]];
        const vec3& v2 = arrPosition[arrIndex[3 * t + 2]];
        const vec3& normal = arrTriangleNormal[t];
        const float w0 = 1.0f - r.b1 - r.b2;
        out[i] = vec3(w0 * v0.x + r.b1 * v1.x + r.b2 * v2.x + r.d * normal.x,
                      w0 * v0.y + r.b1 * v1.y + r.b2 * v2.y + r.d * normal.y,
                      w0 * v0.z + r.b1 * v1.z + r.b2 * v2.z + r.d * normal.z);
    }
    return true;
}

bool IsReferenceSkinsuitSize(const Mesh* mesh)
{
    return mesh && mesh->uiVertexCount == 1755 && mesh->uiTriangleCount == 2862;
}

QString GetTemplateSkinsuitFolder()
{
    const QString dataFolder = GetReadOnlyDataPath();
    return (dataFolder.isEmpty() ? GetApplicationDirPath() : dataFolder) + QStringLiteral("Preset/Skinsuit/");
}

bool LoadTemplateSkinsuits()
{
    DeleteTemplateSkinsuits();
    const QString path = GetTemplateSkinsuitFolder() + QStringLiteral("skinsuit.tss");
    if (!QFileInfo(path).isFile())
        return false;
    auto avatar = std::make_unique<TemplateSkinsuit>();
    if (!avatar->ReadObj(path))
        return false;
    avatarSkinsuit = std::move(avatar);
    auto garment = std::make_unique<TemplateSkinsuit>();
    if (!garment->ReadObj(path))
        return false;
    garmentSkinsuit = std::move(garment);
    return true;
}

void DeleteTemplateSkinsuits()
{
    avatarSkinsuit.reset();
    garmentSkinsuit.reset();
}

TemplateSkinsuit* GetAvatarSkinsuit()
{
    return avatarSkinsuit.get();
}

TemplateSkinsuit* GetGarmentSkinsuit()
{
    return garmentSkinsuit.get();
}

} // namespace Quilvane
