/*
 * Turns render shapes into one plain record of indexed triangles and opens the file that record is
 * to go into. Gathering from the exchange options picks the shapes out of the object list,
 * prepares the shape options and hands both to the main gathering. That one copies the shapes'
 * arrays, drops attributes and indices that do not fit, and registers materials as they are first
 * met. Faces refer to materials by index, so the material list may only grow while a mesh is being
 * built. Opening the file checks the finished record before the disk is touched.
 */
#include "Source/Common/MeshExchange/ExportedMesh.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <QSaveFile>

#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "Source/Ingredient/Mesh/MeshExportOptions.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr int kCornersPerTriangle = 3;

// The getters set the count as they run: it is read only after the call
// (a count passed by value could be read before it).
template <class T>
std::vector<T> TakeArray(T* values, const uint32_t& count)
{
    // Takes ownership of the array, which must therefore come from new[]; it is freed on return,
    // after the values have been copied out.
    std::unique_ptr<T[]> owned(values);
    if (!owned)
        return {};
    return std::vector<T>(owned.get(), owned.get() + count);
}

} // namespace

// Outer blanks are trimmed before the rest are replaced, so they leave no underscores: " Front #2
// " becomes "Front__2". "#" is replaced as well because it starts a comment in OBJ and MTL text.
// The fallback is returned as given, so it must already be fit for use.
QString ExportName(const QString& name, const QString& fallback)
{
    QString fitted = name.trimmed();
    for (QChar& c : fitted) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('#'))
            c = QLatin1Char('_');
    }
    return fitted.isEmpty() ? fallback : fitted;
}

size_t ExportedMesh::TriangleCount() const
{
    size_t count = 0;
    for (const ExportedPart& part : parts)
        for (const ExportedFaceGroup& group : part.groups)
            count += group.triangles.size() / kCornersPerTriangle;
    return count;
}

size_t ExportedMesh::PositionCount() const
{
    size_t count = 0;
    for (const ExportedPart& part : parts)
        count += part.positions.size();
    return count;
}

bool ExportedMesh::Bounds(vec3& lowest, vec3& highest) const
{
    // The first position seeds both corners. Starting from the zero vectors instead would pull the
    // origin into the box: x values 5 and 7 must give 5 to 7, not 0 to 7.
    bool any = false;
    vec3 low{0, 0, 0};
    vec3 high{0, 0, 0};
    for (const ExportedPart& part : parts) {
        for (const vec3& p : part.positions) {
            if (!any) {
                low = high = p;
                any = true;
                continue;
            }
            low = vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
    }
    if (any) {
        lowest = low;
        highest = high;
    }
    return any;
}

int ExportedMesh::AddMaterial(ExportedMaterial material)
{
    const QString stem = ExportName(material.name, QStringLiteral("material"));
    const auto taken = [this](const QString& name) {
        return std::any_of(materials.begin(), materials.end(),
                           [&name](const ExportedMaterial& m) { return m.name == name; });
    };
    material.name = stem;
    // Counts up until a free name turns up, comparing the fitted names: "Red Silk" and "Red_Silk"
    // both fit to "Red_Silk", so the second becomes "Red_Silk_2". Should that name be taken
    // already, 3 is tried next.
    for (int n = 2; taken(material.name); ++n)
        material.name = stem + QLatin1Char('_') + QString::number(n);
    materials.push_back(material);
    return static_cast<int>(materials.size()) - 1;
}

bool ExportedMesh::IsConsistent() const
{
    for (const ExportedPart& part : parts) {
        const size_t count = part.positions.size();
        if ((!part.normals.empty() && part.normals.size() != count) ||
            (!part.texCoords.empty() && part.texCoords.size() != count))
            return false;
        for (const ExportedFaceGroup& group : part.groups) {
            // The size is cast to int so that the comparison is signed; as an unsigned value, the
            // -1 of a group without material would look like a huge index and be refused.
            if (group.material >= static_cast<int>(materials.size()) || group.material < -1)
                return false;
            if (group.triangles.size() % kCornersPerTriangle != 0)
                return false;
            for (uint32_t index : group.triangles)
                if (index >= count)
                    return false;
        }
    }
    return true;
}

ExportedMesh GatherExportedMesh(const std::vector<MatShape*>& shapes, const MeshExportOptions& options)
{
    ExportedMesh mesh;
    // One material per fabric look, whichever shapes share it; the order is
    // that of first use, so it is the same from run to run.
    std::map<const Material*, int> materialIndices;
    // Names of the parts already kept, used to make each new one unique.
    std::set<QString> partNames;
    for (const MatShape* shape : shapes) {
        if (shape == nullptr)
            continue;
        ExportedPart part;
        uint32_t count = 0;
        part.positions = TakeArray(shape->GetTransformedPositions(options, count), count);
        if (part.positions.empty()) {
            qCInfo(lcModel) << "Mesh export: shape" << shape->GetName() << "has no positions and is left out";
            continue;
        }
        uint32_t normalCount = 0;
        part.normals = TakeArray(shape->GetNormals(options, normalCount), normalCount);
        // One index serves positions, normals and texture coordinates, so a list of another length
        // cannot be matched to the vertices. Clearing it keeps the part exportable without that
        // attribute, which IsConsistent accepts.
        if (part.normals.size() != part.positions.size())
            part.normals.clear();
        uint32_t texCount = 0;
        part.texCoords = TakeArray(shape->GetExportTexCoords(options, texCount), texCount);
        if (part.texCoords.size() != part.positions.size())
            part.texCoords.clear();

        const Pattern* pattern = shape->GetPattern();
        // The pattern's name is preferred to the shape's. Two shapes named "Sleeve" become
        // "Sleeve" and "Sleeve_2".
        const QString stem = ExportName(pattern ? pattern->GetName() : shape->GetName(), QStringLiteral("shape"));
        part.name = stem;
        for (int n = 2; partNames.count(part.name) != 0; ++n)
            part.name = stem + QLatin1Char('_') + QString::number(n);

        for (unsigned int m = 0; m < shape->GetMatMeshCount(); ++m) {
            const MatMesh* matMesh = shape->GetMatMeshAt(m);
            if (matMesh == nullptr)
                continue;
            if (matMesh->GetPrimitiveType() != IndexedMesh::Triangles) {
                qCInfo(lcModel) << "Mesh export: a mesh of" << part.name << "is no triangle list and is left out";
                continue;
            }
            const uint32_t* indices = matMesh->GetPositionIndices();
            const uint32_t indexCount = matMesh->GetIndexCount();
            ExportedFaceGroup group;
            bool dropped = false;
            // Steps through whole triangles only: with 7 indices it reads those at 0 to 2 and 3 to
            // 5, and the seventh is ignored.
            for (uint32_t i = 0; indices != nullptr && i + kCornersPerTriangle <= indexCount;
                 i += kCornersPerTriangle) {
                const uint32_t a = indices[i];
                const uint32_t b = indices[i + 1];
                const uint32_t c = indices[i + 2];
                const size_t limit = part.positions.size();
                // One index out of range drops its whole triangle, so the group's length stays a
                // multiple of three. Kept, such an index would make IsConsistent refuse the entire
                // mesh.
                if (a >= limit || b >= limit || c >= limit) {
                    dropped = true;
                    continue;
                }
                group.triangles.insert(group.triangles.end(), {a, b, c});
            }
            if (dropped)
                qCWarning(lcModel) << "Mesh export: triangles of" << part.name
                                   << "name vertices beyond its positions and are left out";
            // Leaving before the material lookup means that a mesh without usable triangles adds
            // no material to the export.
            if (group.triangles.empty())
                continue;
            if (const Material* material = matMesh->GetMaterial()) {
                // Looked up by address, not by name: two distinct materials of the same name stay
                // two entries, and AddMaterial tells their names apart.
                auto found = materialIndices.find(material);
                if (found == materialIndices.end()) {
                    ExportedMaterial look;
                    look.name = material->GetName();
                    look.diffuse = material->GetDiffuseColor();
                    // An unset alpha (0) would hide the fabric in other programs.
                    const float alpha = material->GetColor().w;
                    // Values above 1 and NaN fail this test too and also become fully opaque.
                    look.opacity = alpha > 0.0f && alpha <= 1.0f ? alpha : 1.0f;
                    found = materialIndices.emplace(material, mesh.AddMaterial(look)).first;
                }
                group.material = found->second;
            }
            part.groups.push_back(std::move(group));
        }
        if (part.groups.empty())
            continue;
        // The name is reserved only once the part is kept, so a shape left out does not push a
        // later one of the same name to "_2".
        partNames.insert(part.name);
        mesh.parts.push_back(std::move(part));
    }
    return mesh;
}

// Fills in only the settings; the lists of shapes and patterns are left for the caller to add.
MeshExportOptions MakeMeshExportOptions(const MeshExchangeOption& options)
{
    MeshExportOptions shapeOptions;
    shapeOptions.scale = options.scale;
    shapeOptions.axisX = options.axisX;
    shapeOptions.axisY = options.axisY;
    shapeOptions.axisZ = options.axisZ;
    shapeOptions.invertX = options.invertX;
    shapeOptions.invertY = options.invertY;
    shapeOptions.invertZ = options.invertZ;
    shapeOptions.unifiedUV = options.unifiedTexture;
    return shapeOptions;
}

ExportedMesh GatherExportedMesh(const MeshExchangeOption& options)
{
    MeshExportOptions shapeOptions = MakeMeshExportOptions(options);
    std::vector<MatShape*> shapes;
    for (Element* object : options.objects) {
        // Objects of other types, and null entries, fail the cast and are skipped. A pattern
        // shared by several shapes is listed once for each of them.
        if (auto* shape = dynamic_cast<MatShape*>(object)) {
            shapes.push_back(shape);
            shapeOptions.matShapes.push_back(shape);
            if (Pattern* pattern = shape->GetPattern())
                shapeOptions.patterns.push_back(pattern);
        }
    }
    return GatherExportedMesh(shapes, shapeOptions);
}

bool OpenMeshExportFile(QSaveFile& file, const ExportedMesh& mesh, QString* error)
{
    // Checked before opening, so a refused mesh leaves an existing file of that name as it was.
    // After success the caller still has to commit the QSaveFile, since its data replaces the
    // target only then.
    if (!mesh.IsConsistent()) {
        if (error)
            *error = QStringLiteral("The mesh to export is inconsistent; nothing was written.");
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Cannot create %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

} // namespace Quilvane
