/*
 * Turns the polygon meshes of a scene archive into shapes and hangs these below an avatar root.
 * ImportAlembic opens the reader and leaves it in the context, where the walk, the mesh import and
 * the transform functions find it. For each mesh, ImportAlembicPolyMesh checks the first sample's
 * counts and indices, builds a Shape, and records it in the library and in context.shapeMeshes.
 * AddImportedShapesToAvatar works from that map, so it has to run after the import. All matrices
 * pass through context.scale, which must therefore be set before the first mesh is read.
 */
#include "SceneExchange/AlembicShapeImport.h"

#include <cstdint>
#include <vector>

#include <QCoreApplication>

#include "SceneExchange/AbcArchiveReader.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Source.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

// The text is looked up for translation at run time under the context "AlembicImport". Without a
// library the report is silently dropped, so the import also runs without one.
void ReportProgress(const char* text, int percent)
{
    if (Library* library = Library::GetInstance())
        library->SetProgress(QCoreApplication::translate("AlembicImport", text), percent);
}

// The index lists of one mesh's kept faces, each face's corners reversed
// (the winding of the program is the other way round).
struct KeptFaces {
    // One entry per kept corner. texCoords is either empty or exactly as long as positions, and
    // the entries of faceSizes add up to that same length.
    std::vector<uint32_t> positions;
    std::vector<uint32_t> texCoords;
    std::vector<uint32_t> faceSizes;
    bool allTriangles = true;
};

// How the corners find their texture coordinates.
enum class UvIndexing { None, PerCorner, PerPosition, SharePositions };

// The placement of a mesh: its own parent's transform when that parent is
// a transform below the top, else the import scale alone.
mat4 PlacementMatrix(const AlembicArchiveContext& context, AbcObjectId parent)
{
    // The top object has no parent of its own, so a mesh directly below it gets the scale alone.
    // That diagonal matrix equals what ConvertAlembicMatrix makes of an identity transform, so
    // both branches give positions in the same units.
    const AbcArchiveReader& reader = *context.archive;
    if (parent != kAbcNoObject && reader.GetParent(parent) != kAbcNoObject &&
        reader.GetHeader(parent).kind == AbcObjectKind::Xform)
        return GetAlembicXformMatrix(context, parent, AbcSampleSelector::NearestTo(0.0));
    mat4 scaled = Mat4Identity();
    scaled[0] = scaled[5] = scaled[10] = context.scale;
    return scaled;
}

} // namespace

bool ImportAlembic(AlembicArchiveContext& context, QString& log)
{
    // The map belongs to one import; entries left from an earlier one would be hung below the
    // avatar again and would point to objects of another archive.
    context.shapeMeshes.clear();
    context.archive = std::make_unique<AbcArchiveReader>();
    context.openStatus = context.archive->Open(context.path);
    if (context.openStatus != AbcOpenStatus::Opened) {
        qCWarning(lcModel).noquote() << "Scene archive not read:" << context.path << context.archive->GetError();
        // The functions below take a null archive as "nothing open" and return early, so a reader
        // that failed to open must not stay in the context.
        context.archive.reset();
        return false;
    }
    return ImportAlembicHierarchy(context, kAbcTopObject, log);
}

bool ImportAlembicHierarchy(AlembicArchiveContext& context, AbcObjectId object, QString& log)
{
    if (!context.archive)
        return false;
    const AbcArchiveReader& reader = *context.archive;
    const QString label = reader.GetHeader(object).fullName;
    // A copy: the walk below reads the same reader's lists.
    const std::vector<AbcObjectId> children = reader.GetChildren(object);
    // This is also how the recursion ends at a leaf. The false returned there is ignored by the
    // calling level, so only an object without children at the start of the walk makes the whole
    // import fail.
    if (children.empty()) {
        AppendAlembicLog(label, QStringLiteral("No children"), log);
        return false;
    }
    const size_t count = children.size();
    for (size_t i = 0; i < count; ++i) {
        const AbcObjectId child = children[i];
        AppendAlembicLog(label, QStringLiteral("No Problem"), log);
        // The reader's tree has no cycles and a bounded depth, so the
        // recursion ends.
        ImportAlembicHierarchy(context, child, log);
        if (reader.GetHeader(child).kind == AbcObjectKind::PolyMesh)
            ImportAlembicPolyMesh(context, child, object, log);
        ReportProgress("Importing Alembic File",
                       static_cast<int>(static_cast<float>(i) / static_cast<float>(count) * 100.0f));
    }
    return true;
}

void ImportAlembicPolyMesh(AlembicArchiveContext& context, AbcObjectId mesh, AbcObjectId parent, QString& log)
{
    if (!context.archive)
        return;
    const AbcArchiveReader& reader = *context.archive;
    const QString name = reader.GetHeader(mesh).name;
    AbcPolyMeshSample sample;
    if (!reader.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(0), sample)) {
        log += name + QStringLiteral(" haven't samples");
        return;
    }
    const size_t faceCount = sample.faceCounts.size();
    const size_t indexCount = sample.faceIndices.size();
    const size_t positionCount = sample.positions.size();
    if (faceCount == 0 || indexCount == 0 || positionCount == 0) {
        AppendAlembicLog(name, QStringLiteral("Mesh update quitting because bad arrays"), log);
        return;
    }
    // The face counts must stay within the index list; a single face that
    // leaves it makes every later face's corners unknown.
    size_t end = 0;
    for (int32_t corners : sample.faceCounts) {
        // end never exceeds indexCount, so the subtraction cannot wrap around. With 7 indices and
        // the counts 4 and 4, the first face leaves 3 and the second is refused because 4 > 3. The
        // face loop further down relies on this and reads the index list without another check.
        if (corners < 0 || static_cast<size_t>(corners) > indexCount - end) {
            AppendAlembicLog(name, QStringLiteral("bad indices"), log);
            return;
        }
        end += static_cast<size_t>(corners);
    }
    for (int32_t index : sample.faceIndices) {
        if (index < 0 || static_cast<size_t>(index) >= positionCount) {
            AppendAlembicLog(name, QStringLiteral("bad indices"), log);
            return;
        }
    }

    const size_t uvIndexCount = sample.uvIndices.size();
    const size_t uvCount = sample.uvs.size();
    UvIndexing uvIndexing = UvIndexing::None;
    if (uvCount >= 1) {
        // For a mesh with 24 corners and 8 positions, 24 face-varying indices are read per corner,
        // and 24 indices of another scope are ignored in favour of the position indices. 8 indices
        // are read through the corner's position, and 10 fit neither list, so the coordinates are
        // left out. PerCorner is tested first and wins when corners and positions are equal in
        // number.
        const bool fromArchive = sample.uvScope == AbcGeometryScope::FaceVarying || uvIndexCount != indexCount;
        if (!fromArchive)
            uvIndexing = UvIndexing::SharePositions;
        else if (uvIndexCount == indexCount)
            uvIndexing = UvIndexing::PerCorner;
        else if (uvIndexCount == positionCount)
            uvIndexing = UvIndexing::PerPosition;
        bool inRange = uvIndexing != UvIndexing::None;
        // The list that will address the coordinates is the one checked. PerPosition needs no
        // further test for reading uvIndices, since position indices are already known to be below
        // positionCount, which equals uvIndexCount there.
        if (uvIndexing == UvIndexing::SharePositions) {
            for (int32_t index : sample.faceIndices)
                inRange = inRange && static_cast<size_t>(index) < uvCount;
        } else {
            for (uint32_t index : sample.uvIndices)
                inRange = inRange && index < uvCount;
        }
        if (!inRange) {
            AppendAlembicLog(name, QStringLiteral("texture coordinates left out: bad indices"), log);
            uvIndexing = UvIndexing::None;
        }
    }
    // The normals are addressed through the position indices.
    bool withNormals = sample.normals.size() >= 2;
    // A normal list shorter than the position list is still accepted as long as no face refers
    // past its end. One index out of range drops all normals, but the mesh itself is kept.
    if (withNormals) {
        for (int32_t index : sample.faceIndices)
            withNormals = withNormals && static_cast<size_t>(index) < sample.normals.size();
        if (!withNormals)
            AppendAlembicLog(name, QStringLiteral("normals left out: fewer than the positions"), log);
    }

    const mat4 placement = PlacementMatrix(context, parent);
    ReportProgress("Importing Shape Vertex", 20);
    std::vector<float> positions;
    positions.reserve(positionCount * 3);
    for (const vec3& p : sample.positions) {
        // The placement is worked into the stored coordinates. Order and number of the positions
        // stay the same, so the archive's indices remain valid.
        const vec3 placed = Mat4TransformPoint(placement, p);
        positions.insert(positions.end(), {placed.x, placed.y, placed.z});
    }
    ReportProgress("Importing Shape Normal", 40);
    std::vector<float> normals;
    if (withNormals) {
        normals.reserve(sample.normals.size() * 3);
        for (const vec3& n : sample.normals)
            normals.insert(normals.end(), {n.x, n.y, n.z});
    }
    std::vector<float> texCoords;
    if (uvIndexing != UvIndexing::None) {
        ReportProgress("Importing Shape UV", 60);
        texCoords.reserve(uvCount * 2);
        for (const vec2& uv : sample.uvs)
            texCoords.insert(texCoords.end(), {uv.x, uv.y});
    }

    KeptFaces kept;
    end = 0;
    for (int32_t faceCorners : sample.faceCounts) {
        const size_t corners = static_cast<size_t>(faceCorners);
        // Advanced before the size test, so that a dropped face still uses up its corners and the
        // next face starts at the right place.
        end += corners;
        if (corners < 3) {
            AppendAlembicLog(name, QStringLiteral("polygon error: %1").arg(corners), log);
            continue;
        }
        // Walks back from the face's last corner. A four-cornered face that ends at 8 reads the
        // entries 7, 6, 5 and 4. Position and texture coordinate are taken from the same corner in
        // one pass, which keeps the two lists in step.
        for (size_t k = 1; k <= corners; ++k) {
            const size_t at = end - k;
            const auto index = static_cast<uint32_t>(sample.faceIndices[at]);
            kept.positions.push_back(index);
            if (uvIndexing == UvIndexing::PerCorner)
                kept.texCoords.push_back(sample.uvIndices[at]);
            else if (uvIndexing == UvIndexing::PerPosition)
                kept.texCoords.push_back(sample.uvIndices[index]);
            else if (uvIndexing == UvIndexing::SharePositions)
                kept.texCoords.push_back(index);
        }
        kept.faceSizes.push_back(static_cast<uint32_t>(corners));
        kept.allTriangles = kept.allTriangles && corners == 3;
    }
    // An indexed mesh cannot be empty.
    if (kept.positions.empty()) {
        AppendAlembicLog(name, QStringLiteral("no face with three corners"), log);
        return;
    }

    ReportProgress("Create Shape", 80);
    // Every check that can reject the mesh lies above this line, so no early return has a
    // half-built shape to release.
    auto* shape = new Shape();
    shape->SetName(name);
    shape->AddSource(
        new Source(3, Source::PurposeOrdinary, static_cast<uint32_t>(positionCount), std::move(positions)));
    shape->SetPositionSource(0);
    // Sources are addressed by the order in which they are added: positions are 0, normals 1 when
    // present, and texture coordinates take the next number, 1 or 2. Adding them in another order
    // would make the indices below refer to the wrong data.
    int texCoordSource = 1;
    if (withNormals) {
        const auto count = static_cast<uint32_t>(sample.normals.size());
        shape->AddSource(new Source(3, Source::PurposeOrdinary, count, std::move(normals)));
        shape->SetNormalSource(1);
        texCoordSource = 2;
    }
    if (uvIndexing != UvIndexing::None)
        shape->AddSource(new Source(2, Source::PurposeOrdinary, static_cast<uint32_t>(uvCount), std::move(texCoords)));

    // Dropped faces do not count here: a mesh whose remaining faces all have three corners is
    // stored as triangles, and a single larger face makes the whole mesh polygonal.
    auto* indexed = new IndexedMesh(shape, kept.allTriangles ? IndexedMesh::Triangles : IndexedMesh::Polygon);
    indexed->SetName(std::string());
    indexed->SetIndexCount(static_cast<uint32_t>(kept.positions.size()));
    indexed->SetPositionIndices(0, kept.positions);
    // Normals share the position indices, which is why these were tested against the normal count
    // above. The list is passed as it is and not moved, because it is used twice.
    if (withNormals)
        indexed->SetNormalIndices(1, kept.positions);
    if (uvIndexing != UvIndexing::None)
        indexed->AddTexCoordSet(texCoordSource, kept.texCoords);
    indexed->SetPolygonLengths(std::move(kept.faceSizes));
    shape->AddIndexedMesh(indexed);
    if (Library* library = Library::GetInstance())
        library->GetShapes().push_back(shape);
    // Entered last, so the map holds finished shapes only. The archive object stays with the
    // shape, so its source in the archive can still be found.
    context.shapeMeshes[shape] = mesh;
}

void AddImportedShapesToAvatar(AlembicArchiveContext& context, AvatarRoot* root)
{
    if (root == nullptr)
        return;
    Library* library = Library::GetInstance();
    // Only the shapes are used, so the archive need not be open any more. The map is left as it
    // is, and each call makes a new set of nodes and material shapes; call this once per import
    // and root.
    for (const auto& [shape, mesh] : context.shapeMeshes) {
        (void)mesh;
        if (shape == nullptr)
            continue;
        auto* matShape = new MatShape(shape, nullptr, nullptr);
        matShape->SetName(shape->GetName());
        // Each shape hangs in a node of its own below the root, as the
        // other avatar readers place their skins: the root's skin search
        // looks below it, and a rigid skin binds to that node.
        auto* node = new Transformer3D(shape->GetName());
        root->AddChild(node);
        node->AddSceneObject(matShape);
        if (library != nullptr)
            library->GetMaterialShapes().push_back(matShape);
    }
}

mat4 GetAlembicXformMatrix(const AlembicArchiveContext& context, AbcObjectId xform, const AbcSampleSelector& selector)
{
    if (!context.archive)
        return Mat4Identity();
    const AbcArchiveReader& reader = *context.archive;
    // A transform with a single sample does not change over time, so the selector has no say and
    // the sample is taken by its index.
    const AbcSampleSelector chosen = reader.GetSampleCount(xform) == 1 ? AbcSampleSelector::AtIndex(0) : selector;
    AbcXformSample sample;
    if (!reader.ReadXformSample(xform, chosen, sample))
        return Mat4Identity();
    return ConvertAlembicMatrix(context, sample.matrix);
}

mat4 ConvertAlembicMatrix(const AlembicArchiveContext& context, const AbcMatrix44d& matrix)
{
    mat4 result;
    for (int i = 0; i < 16; ++i) {
        const float value = static_cast<float>(matrix.m[i]);
        // Elements 3, 7, 11 and 15 are left alone so that the homogeneous part stays intact. With
        // a scale of 10, a translation element 12 of 1.5 becomes 15 while element 15 stays 1.
        result[i] = (i % 4) == 3 ? value : value * context.scale;
    }
    return result;
}

mat4 InterpolateAlembicMatrices(const AlembicArchiveContext& context, float t, const AbcMatrix44d& a,
                                const AbcMatrix44d& b)
{
    // Both matrices carry the context's scale before they are blended, so the result is in program
    // units and must not be scaled again.
    return Mat4Interpolate(ConvertAlembicMatrix(context, a), ConvertAlembicMatrix(context, b), t);
}

} // namespace Quilvane
