/*
 * Turns the node tree of an FBX scene into avatar nodes, shapes, materials and skins, and then
 * runs the animation readers for each stack. The work goes in passes that share lookup tables
 * keyed by FBX node: the hierarchy pass makes the transformers, joints, shapes and animation
 * records, the skin pass makes controllers for the shapes it finds there, and the mesh shape pass
 * hangs both on their transformers. The order matters, since each pass reads what the earlier ones
 * stored. Joint numbers are positions in the list of skeleton nodes, so that list must not change
 * once skin weights are gathered. The import runs come last and return how many animations they
 * made.
 */
#include "Source/Fbx/TzFbxSkeletonMesh.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Joint.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Fbx/Influences.h"
#include "Source/Fbx/Sdk/FbxDeformer.h"
#include "Source/Fbx/Sdk/FbxMesh.h"
#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/Sdk/FbxSurfaceMaterial.h"
#include "Source/Fbx/Sdk/FbxTexture.h"
#include "Source/Fbx/TzFbxAnimation.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Source.h"

namespace Quilvane {

namespace {

constexpr int kGlRepeat = 0x2901;
constexpr int kGlClamp = 0x2900;
constexpr uint32_t kPolygonPrimitive = 9;
constexpr int kShapeProgressPercent = 20;
// BuildNodeMatShape makes a mesh shape for a node with a controller only when the controller's
// GetType returns this value.
constexpr int kSkinControllerType = 7;

// Null text becomes an empty string, so callers can test isEmpty for both a missing and a blank
// name.
QString LocalName(const char* text)
{
    return QString::fromUtf8(text != nullptr ? text : "");
}

// The geometric matrix offsets only what is attached to the node, such as its mesh, and is not
// inherited by child nodes. That is why callers multiply it in separately from the local or global
// transform. A null node gives the identity.
FbxAMatrix NodeGeometricMatrix(const FbxNode* node)
{
    return node != nullptr ? node->GetGeometricMatrix(FbxNode::eSourcePivot) : FbxAMatrix();
}

FbxAMatrix NodeGlobalMatrix(const FbxNode* node, const FbxTime& time)
{
    return node != nullptr ? node->EvaluateGlobalTransform(time) : FbxAMatrix();
}

FbxAMatrix NodeLocalMatrix(const FbxNode* node, const FbxTime& time)
{
    return node != nullptr ? node->EvaluateLocalTransform(time) : FbxAMatrix();
}

// Every entry is scaled, the translation and the bottom-right 1 included, so the result is not a
// transform by itself. It becomes one again once the remaining share of weight is added, as
// GatherSkinWeights does on the diagonal.
FbxAMatrix Scaled(const FbxAMatrix& m, double w)
{
    FbxAMatrix result = m;
    for (auto& row : result.mData)
        for (double& value : row)
            value *= w;
    return result;
}

FbxAMatrix Added(const FbxAMatrix& a, const FbxAMatrix& b)
{
    FbxAMatrix result = a;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.mData[r][c] += b.mData[r][c];
    return result;
}

void SetTransformerMatrix(Transformer3D* node, const mat4& m)
{
    node->SetLocalMatrix(m);
}

} // namespace

// Entries keep their row and column places, and only the first three of the last row, which hold
// the translation, are multiplied by the scale. Rotation and scaling parts stay as they are. With
// scale 0.01 a translation of 250 along x gives 2.5 in result[12], while result[15] remains 1.
mat4 FbxToMat4(const FbxAMatrix& matrix, float scale)
{
    mat4 result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const auto value = static_cast<float>(matrix.Get(r, c));
            result[4 * r + c] = (r == 3 && c < 3) ? value * scale : value;
        }
    return result;
}

// The colour is multiplied by its factor: 0.8 with a factor of 0.5 gives 0.4. A missing factor
// counts as 1, and without the colour property the default FbxChannelColor is returned.
FbxChannelColor FbxChannelColorOf(const FbxSurfaceMaterial& material, const char* colorProperty,
                                  const char* factorProperty)
{
    FbxChannelColor color;
    const FbxProperty colorValue = material.FindProperty(colorProperty);
    if (!colorValue.IsValid())
        return color;
    const auto rgb = colorValue.Get<FbxDouble3>();
    const FbxProperty factorValue = material.FindProperty(factorProperty);
    const double factor = factorValue.IsValid() ? factorValue.Get<double>() : 1.0;
    for (int i = 0; i < 3; ++i) {
        const double value = factor != 1.0 ? rgb[i] * factor : rgb[i];
        // A NaN or infinite product, possible with damaged property values, becomes 0 so that it
        // never reaches a material.
        color.rgb[i] = std::isfinite(value) ? value : 0.0;
    }
    return color;
}

// For a stored C:\art\skin.png and a scene at /models/a.fbx, the stored path is tried first, and
// then /models/skin.png. An empty result means neither is a file, and callers take it as nothing
// to load. Vertex-cache files are looked up through here as well.
QString ResolveFbxTexturePath(const QString& storedPath, const QString& fbxFilePath)
{
    if (storedPath.isEmpty())
        return QString();
    // Files written on other systems put backslashes between folders.
    QString normalised = storedPath;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo stored(normalised);
    if (stored.isFile())
        return stored.absoluteFilePath();
    // Only the file-name part of a stored path is looked up beside the FBX
    // file, so a path from the file cannot lead outside that folder.
    const QString name = normalised.section(QLatin1Char('/'), -1);
    // A path that ends in a slash leaves no name, and the two dot names stand for folders, so none
    // of them can be a file.
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return QString();
    const QFileInfo beside(QFileInfo(fbxFilePath).absoluteDir(), name);
    return beside.isFile() ? beside.absoluteFilePath() : QString();
}

// Gives one normal per control point, whatever the mapping of the layer. A point that gets no
// normal, because the layer is missing, its index is bad or its mapping mode is not handled, keeps
// the zero vector, so the result has as many entries as the mesh has points.
std::vector<vec3> FbxControlPointNormals(const FbxMesh& mesh)
{
    const int pointCount = mesh.GetControlPointsCount();
    std::vector<vec3> normals(static_cast<size_t>(pointCount), vec3{0.0f, 0.0f, 0.0f});
    const FbxLayerElementNormal* layer = mesh.GetElementNormal(0);
    if (layer == nullptr)
        return normals;
    const auto& direct = layer->GetDirectArray();
    const auto& index = layer->GetIndexArray();
    // In direct mode the item number is itself the entry number. In the other modes it goes
    // through the index array first.
    const bool indexed = layer->GetReferenceMode() != FbxLayerElement::eDirect;
    // The direct entry of item i, or -1 when an index is out of range.
    auto entryOf = [&](int item) {
        int entry = item;
        if (indexed)
            entry = item >= 0 && item < index.GetCount() ? index.GetAt(item) : -1;
        return entry >= 0 && entry < direct.GetCount() ? entry : -1;
    };
    std::vector<bool> set(normals.size(), false);
    auto put = [&](int point, int entry) {
        // The first normal to reach a point wins. At a hard edge whose corners carry (0,1,0) and
        // then (1,0,0) the point keeps (0,1,0); nothing is averaged. An entry of -1 does not mark
        // the point as set, so a later corner can still supply its normal.
        if (point < 0 || point >= pointCount || entry < 0 || set[static_cast<size_t>(point)])
            return;
        const FbxVector4 n = direct.GetAt(entry);
        normals[static_cast<size_t>(point)] =
            vec3{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
        set[static_cast<size_t>(point)] = true;
    };
    switch (layer->GetMappingMode()) {
    case FbxLayerElement::eByControlPoint:
        for (int i = 0; i < pointCount; ++i)
            put(i, entryOf(i));
        break;
    case FbxLayerElement::eByPolygonVertex: {
        // Corners are numbered through the whole mesh and do not restart at each polygon. With
        // triangles, corner 1 of the second polygon is item 4. The counter must therefore advance
        // even for corners whose point already has a normal.
        int corner = 0;
        for (int p = 0; p < mesh.GetPolygonCount(); ++p)
            for (int k = 0; k < mesh.GetPolygonSize(p); ++k, ++corner)
                put(mesh.GetPolygonVertex(p, k), entryOf(corner));
        break;
    }
    case FbxLayerElement::eByPolygon:
        for (int p = 0; p < mesh.GetPolygonCount(); ++p)
            for (int k = 0; k < mesh.GetPolygonSize(p); ++k)
                put(mesh.GetPolygonVertex(p, k), entryOf(p));
        break;
    case FbxLayerElement::eAllSame:
        for (int i = 0; i < pointCount; ++i)
            put(i, entryOf(0));
        break;
    default: break;
    }
    return normals;
}

TzFbxSkeletonMesh::TzFbxSkeletonMesh(const QString& path) : sourcePath(path) {}

TzFbxSkeletonMesh::~TzFbxSkeletonMesh() = default;

void TzFbxSkeletonMesh::Clear()
{
    nodeShapes.clear();
    nodeTransformers.clear();
    nodeSkins.clear();
    meshMaterials.clear();
    // The bind matrices and weights in pendingSkins are numbered by position in skeletonNodes, so
    // the two have to be emptied together.
    skeletonNodes.clear();
    pendingSkins.clear();
    for (auto& record : records)
        (void)record.release();
    records.clear();
}

// --- Hierarchy pass. ---

AvatarRoot* TzFbxSkeletonMesh::BuildHierarchy(FbxNode* root, const FbxTime& time, const FbxAMatrix& rootMatrix)
{
    // The avatar root stays at the identity. When the root's own attribute yields a node, that
    // node takes the placement, hangs below an avatar root named "root" and becomes the parent of
    // the root's children. Otherwise the avatar root takes the FBX root's name and the children
    // hang on it directly.
    if (root == nullptr)
        return nullptr;
    const FbxAMatrix global = NodeGlobalMatrix(root, time);
    Transformer3D* q = nullptr;
    if (root->GetNodeAttribute() != nullptr)
        q = ImportNodeAttribute(root, rootMatrix, global * NodeGeometricMatrix(root));
    auto* avatarRoot = new AvatarRoot(q != nullptr ? QStringLiteral("root") : LocalName(root->GetName()));
    SetTransformerMatrix(avatarRoot, Mat4Identity());
    // Replaces the entry that ImportNodeAttribute may have stored for the root, so later lookups
    // of the FBX root find the avatar root and not q.
    nodeTransformers[root] = avatarRoot;
    Transformer3D* parent = avatarRoot;
    if (q != nullptr) {
        avatarRoot->AddChild(q);
        parent = q;
    }
    for (int i = 0; i < root->GetChildCount(); ++i)
        ImportChildNode(root->GetChild(i), parent, global, time);
    return avatarRoot;
}

// Goes depth first, making the parent's transformer before its children's, which also puts a
// parent joint before its child joints in skeletonNodes. A null node ends the branch.
void TzFbxSkeletonMesh::ImportChildNode(FbxNode* node, Transformer3D* parent, const FbxAMatrix& parentMatrix,
                                        const FbxTime& time)
{
    if (node == nullptr)
        return;
    const FbxAMatrix local = NodeLocalMatrix(node, time);
    Transformer3D* t = nullptr;
    const FbxNodeAttribute* attribute = node->GetNodeAttribute();
    if (attribute != nullptr)
        t = ImportNodeAttribute(node, parentMatrix, local * NodeGeometricMatrix(node));
    const FbxNodeAttribute::EType type =
        attribute != nullptr ? attribute->GetAttributeType() : FbxNodeAttribute::eUnknown;
    // Null here covers mesh nodes too: ImportNodeAttribute builds their shape but returns no
    // transformer, so the node that will own the shape is made at this point.
    if (t == nullptr && type != FbxNodeAttribute::eCamera && type != FbxNodeAttribute::eLight) {
        QString name = LocalName(node->GetName());
        t = new Transformer3D(name);
        // The name is filled in after construction because it is built from the ID the new
        // transformer received: one with ID 12 becomes NULL_12.
        if (name.isEmpty())
            t->SetName(QStringLiteral("NULL_%1").arg(t->GetID()));
        // For a mesh node the local and geometric matrices are already worked into the vertex
        // positions by ImportMesh. Setting them here as well would place the mesh twice.
        SetTransformerMatrix(t, Mat4Identity());
        nodeTransformers[node] = t;
    }
    // A camera or light node makes no node: what hangs below it joins the
    // node's parent, so that no mesh of the file is lost.
    Transformer3D* below = parent;
    if (t != nullptr) {
        if (parent != nullptr)
            parent->AddChild(t);
        below = t;
    }
    for (int i = 0; i < node->GetChildCount(); ++i)
        ImportChildNode(node->GetChild(i), below, local, time);
}

// The first matrix is not read; nodeMatrix alone carries the placement, global times geometric for
// the scene root and local times geometric below it. A null result does not mean that nothing was
// imported: a mesh leaves its shape in nodeShapes, and the caller then supplies the transformer.
Transformer3D* TzFbxSkeletonMesh::ImportNodeAttribute(FbxNode* node, const FbxAMatrix& /*parentMatrix*/,
                                                      const FbxAMatrix& nodeMatrix)
{
    const FbxNodeAttribute* attribute = node->GetNodeAttribute();
    if (attribute == nullptr)
        return nullptr;
    switch (attribute->GetAttributeType()) {
    case FbxNodeAttribute::eSkeleton: return ImportSkeletonNode(node, nodeMatrix);
    case FbxNodeAttribute::eMesh: ImportMesh(node, nodeMatrix); return nullptr;
    case FbxNodeAttribute::eNull: {
        auto* t = new Transformer3D(LocalName(node->GetName()));
        if (t->GetName().isEmpty())
            t->SetName(QStringLiteral("NULL_%1").arg(t->GetID()));
        SetTransformerMatrix(t, FbxToMat4(nodeMatrix, scale));
        nodeTransformers[node] = t;
        return t;
    }
    default: return nullptr;
    }
}

// The position at which a node enters skeletonNodes becomes its joint number. GatherSkinWeights
// finds it by searching that list, and BuildNodeMatShape passes the joints on in the same order. A
// node without skeleton data gets a plain transformer and no number, so no weight can refer to it.
Transformer3D* TzFbxSkeletonMesh::ImportSkeletonNode(FbxNode* node, const FbxAMatrix& nodeMatrix)
{
    Transformer3D* t = nullptr;
    if (node->GetSkeleton() != nullptr) {
        t = new Joint(LocalName(node->GetName()));
        SetTransformerMatrix(t, FbxToMat4(nodeMatrix, scale));
        skeletonNodes.push_back(node);
    } else {
        t = new Transformer3D(LocalName(node->GetName()));
        if (t->GetName().isEmpty())
            t->SetName(QStringLiteral("noName_%1").arg(t->GetID()));
        SetTransformerMatrix(t, Mat4Identity());
    }
    nodeTransformers[node] = t;
    return t;
}

// Builds the shape of one mesh: triangles are sorted by material into groups, each group becomes
// an indexed mesh, and the deformers found are noted as animation records. Positions and normals
// are stored per control point, texture coordinates per corner, so that a point on a texture seam
// can have several.
void TzFbxSkeletonMesh::ImportMesh(FbxNode* node, const FbxAMatrix& nodeMatrix)
{
    // Runs before the mesh is checked, so the materials of a node with an empty mesh still reach
    // the library.
    const std::vector<Material*> materials = ImportMaterials(node);
    FbxMesh* mesh = node->GetMesh();
    if (mesh == nullptr || mesh->GetPolygonCount() == 0)
        return;
    const int polygonCount = mesh->GetPolygonCount();
    const int pointCount = mesh->GetControlPointsCount();
    const QString meshName = LocalName(mesh->GetName());
    if (pointCount == 0) {
        ShowMessageBox(meshName + QStringLiteral(" doesn't have position data."));
        return;
    }

    // Material groups: group g holds the triangles of material slot g (of
    // slot g - 1 when only some polygons have no material).
    struct MaterialGroup {
        // Index in cornerPoints and cornerNumbers at which the group's corners begin, counted in
        // corners and not in triangles.
        int first = 0;
        // Used twice: first as the number of triangles in the group, then, after being zeroed, as
        // the number already written, which gives the next free place.
        int count = 0;
    };
    std::vector<MaterialGroup> groups;
    const FbxLayerElementMaterial* materialLayer = mesh->GetElementMaterial(0);
    // Grouping needs exactly one material index per polygon. With any other mapping, or an index
    // array of a different length, all triangles go into a single group that uses material slot 0.
    const bool grouped = materialLayer != nullptr && materialLayer->GetMappingMode() == FbxLayerElement::eByPolygon &&
                         materialLayer->GetIndexArray().GetCount() == polygonCount;
    bool mixed = false;
    if (grouped) {
        int negative = 0;
        for (int i = 0; i < polygonCount; ++i)
            negative += materialLayer->GetIndexArray().GetAt(i) < 0 ? 1 : 0;
        // When some polygons have a slot and others a negative index, the groups move up by one to
        // keep group 0 free for the latter: slots -1, 0 and 1 become groups 0, 1 and 2. Without a
        // negative index the group number equals the slot.
        mixed = negative > 0 && negative < polygonCount;
    }
    auto groupOf = [&](int polygon) {
        if (!grouped)
            return 0;
        const int slot = materialLayer->GetIndexArray().GetAt(polygon);
        return slot < 0 ? 0 : (mixed ? slot + 1 : slot);
    };
    if (grouped) {
        for (int i = 0; i < polygonCount; ++i) {
            const int g = groupOf(i);
            if (g >= static_cast<int>(groups.size()))
                groups.resize(static_cast<size_t>(g) + 1);
            ++groups[static_cast<size_t>(g)].count;
        }
        // Running totals turn the counts into starting places: counts of 2, 0 and 3 triangles give
        // first values of 0, 6 and 6. The counts are zeroed here because the filling loop counts
        // them up again.
        int running = 0;
        for (MaterialGroup& group : groups) {
            group.first = running;
            running += 3 * group.count;
            group.count = 0;
        }
    } else {
        groups.resize(1);
    }

    const bool withBlendShapes = mesh->GetDeformerCount(FbxDeformer::eBlendShape) > 0;
    const bool withSkin = mesh->GetDeformerCount(FbxDeformer::eSkin) > 0;
    bool withCache = false;
    // A cache deformer that is switched off makes no record, so RunVertexCacheImports does not see
    // the mesh.
    if (auto* cache = dynamic_cast<FbxVertexCacheDeformer*>(mesh->GetDeformer(0, FbxDeformer::eVertexCache)))
        withCache = cache->Active.Get();

    const FbxLayerElementNormal* normalLayer = mesh->GetElementNormal(0);
    const bool withNormals = normalLayer != nullptr && normalLayer->GetMappingMode() != FbxLayerElement::eNone;
    std::vector<FbxString> uvSets;
    mesh->GetUVSetNames(uvSets);
    const FbxLayerElementUV* uvLayer = mesh->GetElementUV(0);
    // The set name is required as well as the layer, because the coordinates are fetched below by
    // the name of the first set.
    const bool withUVs = uvLayer != nullptr && uvLayer->GetMappingMode() != FbxLayerElement::eNone && !uvSets.empty();

    // Three places are kept for every polygon whatever its size, so polygon i owns corners 3i to
    // 3i + 2 in file order.
    const size_t cornerCount = 3 * static_cast<size_t>(polygonCount);
    std::vector<float> positions(3 * static_cast<size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i) {
        // The node matrix is applied before the scale, so its translation is scaled along with the
        // points, just as FbxToMat4 scales the translations of the nodes.
        const FbxVector4 p = nodeMatrix.MultT(mesh->GetControlPointAt(i));
        for (int c = 0; c < 3; ++c)
            positions[3 * static_cast<size_t>(i) + c] = static_cast<float>(p[c]) * scale;
    }
    std::vector<float> normals;
    if (withNormals) {
        // One normal per control point lets the normals share the index list of the positions
        // further down.
        const std::vector<vec3> perPoint = FbxControlPointNormals(*mesh);
        normals.resize(3 * perPoint.size());
        for (size_t i = 0; i < perPoint.size(); ++i) {
            normals[3 * i] = perPoint[i].x;
            normals[3 * i + 1] = perPoint[i].y;
            normals[3 * i + 2] = perPoint[i].z;
        }
    }
    std::vector<float> uvs(withUVs ? 2 * cornerCount : 0, 0.0f);
    std::vector<uint32_t> cornerPoints(cornerCount, 0);
    std::vector<uint32_t> cornerNumbers(cornerCount, 0);
    uint32_t n = 0;
    for (int i = 0; i < polygonCount; ++i) {
        MaterialGroup& group = groups[static_cast<size_t>(groupOf(i))];
        // The driver triangulated the scene; a corner past the third has no
        // slot and is dropped.
        const int size = std::min(mesh->GetPolygonSize(i), 3);
        for (int k = 0; k < size; ++k, ++n) {
            // Example: in a group that begins at 6 and already holds one triangle, corner 2 goes
            // to 6 + 3 + 2 = 11.
            const size_t s = static_cast<size_t>(group.first) + 3 * static_cast<size_t>(group.count) + k;
            const int point = mesh->GetPolygonVertex(i, k);
            // A point index outside the mesh is replaced by point 0, which keeps every index
            // within the position source.
            cornerPoints[s] = point >= 0 && point < pointCount ? static_cast<uint32_t>(point) : 0u;
            // Corners are placed by group, but their texture coordinates are stored in file order.
            // This number leads from the one to the other.
            cornerNumbers[s] = n;
            if (withUVs && n < cornerCount) {
                FbxVector2 uv;
                bool unmapped = false;
                mesh->GetPolygonVertexUV(i, k, uvSets.front().Buffer(), uv, unmapped);
                uvs[2 * n] = static_cast<float>(uv[0]);
                uvs[2 * n + 1] = static_cast<float>(uv[1]);
            }
        }
        // Makes up for corners a short polygon lacks, so the next one starts at a multiple of
        // three: after a polygon of two corners n moves on by one more. The slot left unwritten
        // keeps point 0 and corner 0 from the initial fill.
        n += static_cast<uint32_t>(3 - size);
        ++group.count;
    }

    auto* shape = new Shape();
    shape->SetName(meshName);
    // Sources are numbered in the order they are added: positions 0, normals 1, and texture
    // coordinates 2, or 1 when there are no normals. The numbers given to the indexed meshes below
    // depend on this order.
    shape->AddSource(new Source(3, Source::PurposeOrdinary, static_cast<uint32_t>(pointCount), std::move(positions)));
    shape->SetPositionSource(0);
    int texSource = 1;
    if (withNormals) {
        shape->AddSource(new Source(3, Source::PurposeOrdinary, static_cast<uint32_t>(pointCount), std::move(normals)));
        shape->SetNormalSource(1);
        texSource = 2;
    }
    if (withUVs)
        shape->AddSource(new Source(2, Source::PurposeOrdinary, static_cast<uint32_t>(cornerCount), std::move(uvs)));
    for (size_t g = 0; g < groups.size(); ++g) {
        const MaterialGroup& group = groups[g];
        // Material slots that no triangle uses leave empty groups. Skipping them means the
        // position of an indexed mesh in the shape need not equal its material slot, which is why
        // the material is remembered per indexed mesh.
        if (group.count == 0)
            continue;
        // Undoes the shift made for mixed meshes: group 0 gives slot -1 and so no material, group
        // 1 gives slot 0.
        const int slot = mixed ? static_cast<int>(g) - 1 : static_cast<int>(g);
        Material* material =
            slot >= 0 && slot < static_cast<int>(materials.size()) ? materials[static_cast<size_t>(slot)] : nullptr;
        const auto count = static_cast<uint32_t>(3 * group.count);
        auto* indexed = new IndexedMesh(shape, kPolygonPrimitive);
        meshMaterials[indexed] = material;
        indexed->SetName(material != nullptr ? material->GetName().toStdString() : std::string());
        indexed->SetIndexCount(count);
        const auto from = cornerPoints.begin() + group.first;
        const std::vector<uint32_t> points(from, from + count);
        indexed->SetPositionIndices(0, points);
        if (withNormals)
            indexed->SetNormalIndices(1, points);
        if (withUVs) {
            const auto numbers = cornerNumbers.begin() + group.first;
            indexed->AddTexCoordSet(texSource, std::vector<uint32_t>(numbers, numbers + count));
        }
        indexed->SetPolygonLengths(std::vector<uint32_t>(static_cast<size_t>(group.count), 3u));
        shape->AddIndexedMesh(indexed);
    }

    // A skin deforms welded triangles: every distinct corner becomes one
    // render vertex, and the shape remembers the control point each came
    // from, so that the control points' weights reach their vertices.
    std::vector<uint32_t>& physical = shape->GetRenderToPhysicalMap();
    // The map starts with each control point standing for itself and must be filled before the
    // shape is triangulated. GatherSkinWeights reads it later to go from a render vertex back to
    // its control point.
    physical.resize(static_cast<size_t>(pointCount));
    for (uint32_t i = 0; i < physical.size(); ++i)
        physical[i] = i;
    shape->Triangulate();
    shape->UpdateGeometry(false);

    // A mesh with several deformers gets one record for each kind, all pointing to the same node
    // and shape. The scale is copied now, so a later change of the importer's scale does not reach
    // existing records.
    auto addRecord = [&](FbxAnimationKind kind) {
        auto record = std::make_unique<TzFbxAnimation>();
        record->SetKind(kind);
        record->SetNodeAndShape(node, shape);
        record->SetScale(scale);
        records.push_back(std::move(record));
    };
    if (withBlendShapes)
        addRecord(FbxAnimationKind::BlendShape);
    if (withSkin)
        addRecord(FbxAnimationKind::Skeleton);
    if (withCache)
        addRecord(FbxAnimationKind::VertexCache);

    shape->SetVisible(node->Visibility.Get() != 0.0);
    if (Library* library = Library::GetInstance())
        library->GetShapes().push_back(shape);
    // The shape is filed under the mesh's first node, the same node by which
    // RunNodeTransformImports looks it up.
    FbxNode* first = mesh->GetNode(0);
    nodeShapes[first != nullptr ? first : node] = shape;
}

// --- Materials. ---

std::vector<Material*> TzFbxSkeletonMesh::ImportMaterials(FbxNode* node)
{
    // ImportMesh picks from the result by material slot, so the order has to follow the node's own
    // material list.
    std::vector<Material*> result;
    Library* library = Library::GetInstance();
    if (library != nullptr)
        library->SetProgress(QCoreApplication::translate("TzFbxSkeletonMesh", "Loading Materials"),
                             kShapeProgressPercent);
    for (int i = 0; i < node->GetMaterialCount(); ++i) {
        FbxSurfaceMaterial* fbxMaterial = node->GetMaterial(i);
        if (fbxMaterial == nullptr)
            continue;
        Material* material = CreateMaterial(fbxMaterial);
        material->SetName(LocalName(fbxMaterial->GetName()));
        if (library != nullptr)
            library->AddMaterial(material);
        result.push_back(material);
    }
    return result;
}

// Textures are read from all four channels, with ambient and diffuse both feeding the base colour,
// but only the diffuse channel sets the material's colour. Without a diffuse property the material
// keeps the colour it was created with.
Material* TzFbxSkeletonMesh::CreateMaterial(FbxSurfaceMaterial* fbxMaterial)
{
    auto* material = new Material();
    struct Channel {
        const char* color;
        const char* factor;
        int kind;
    };
    const Channel channels[] = {
        {FbxSurfaceMaterial::sAmbient, FbxSurfaceMaterial::sAmbientFactor, kTextureBaseColor},
        {FbxSurfaceMaterial::sDiffuse, FbxSurfaceMaterial::sDiffuseFactor, kTextureBaseColor},
        {FbxSurfaceMaterial::sSpecular, FbxSurfaceMaterial::sSpecularFactor, kTextureSpecular},
        {FbxSurfaceMaterial::sTransparentColor, FbxSurfaceMaterial::sTransparencyFactor, kTextureOpacity},
    };
    for (const Channel& channel : channels) {
        const FbxChannelColor color = FbxChannelColorOf(*fbxMaterial, channel.color, channel.factor);
        // Compares pointers, not text. This works because the table above holds the very same
        // constant, so a channel added there must use the class constants too.
        if (channel.color == FbxSurfaceMaterial::sDiffuse &&
            fbxMaterial->FindProperty(FbxSurfaceMaterial::sDiffuse).IsValid())
            material->SetColorRGB(static_cast<float>(color.rgb[0]), static_cast<float>(color.rgb[1]),
                                  static_cast<float>(color.rgb[2]));
        ReadColorChannelTextures(fbxMaterial, channel.color, material, channel.kind);
    }
    // The transparency factor of the files this reads is unreliable: a
    // material that has one is shown opaque.
    if (fbxMaterial->FindProperty(FbxSurfaceMaterial::sTransparencyFactor).IsValid())
        material->SetOpacity(1.0f);
    const FbxProperty shininess = fbxMaterial->FindProperty(FbxSurfaceMaterial::sShininess);
    if (shininess.IsValid())
        material->SetGlossinessFromShininess(static_cast<float>(shininess.Get<double>()));
    return material;
}

void TzFbxSkeletonMesh::ReadColorChannelTextures(FbxSurfaceMaterial* fbxMaterial, const char* colorProperty,
                                                 Material* target, int kind)
{
    const FbxProperty property = fbxMaterial->FindProperty(colorProperty);
    if (!property.IsValid())
        return;
    // As soon as the property has a layered texture, only the file textures inside the layers are
    // read, and those attached directly to the property are passed over.
    const int layered = property.GetSrcObjectCount<FbxLayeredTexture>();
    if (layered == 0) {
        for (int i = 0; i < property.GetSrcObjectCount<FbxFileTexture>(); ++i)
            ImportTexture(property.GetSrcObject<FbxFileTexture>(i), target, kind);
        return;
    }
    for (int l = 0; l < layered; ++l) {
        const FbxLayeredTexture* layer = property.GetSrcObject<FbxLayeredTexture>(l);
        if (layer == nullptr)
            continue;
        for (int j = 0; j < layer->GetSrcObjectCount<FbxFileTexture>(); ++j)
            ImportTexture(layer->GetSrcObject<FbxFileTexture>(j), target, kind);
    }
}

void TzFbxSkeletonMesh::ImportTexture(FbxFileTexture* fbxTexture, Material* target, int kind)
{
    if (fbxTexture == nullptr || target == nullptr)
        return;
    const QString path = ResolveFbxTexturePath(LocalName(fbxTexture->GetFileName()), sourcePath);
    if (path.isEmpty())
        return;
    auto* texture = new Texture(path, QFileInfo(sourcePath).absolutePath());
    // A file that was found but gives no image is dropped here, before the material or the library
    // holds a pointer to the texture.
    if (texture->GetImage() == nullptr) {
        delete texture;
        return;
    }
    // Anything other than repeat is treated as clamp, separately for each direction.
    auto wrap = [](FbxTexture::EWrapMode mode) { return mode == FbxTexture::eRepeat ? kGlRepeat : kGlClamp; };
    texture->SetWrapModes(wrap(fbxTexture->GetWrapModeU()), wrap(fbxTexture->GetWrapModeV()));
    texture->SetPlacement(
        vec2{static_cast<float>(fbxTexture->GetTranslationU()), static_cast<float>(fbxTexture->GetTranslationV())},
        static_cast<float>(fbxTexture->GetRotationU()),
        vec2{static_cast<float>(fbxTexture->GetScaleU()), static_cast<float>(fbxTexture->GetScaleV())});
    texture->SetTextureType(kind);
    target->AppendTexture(texture);
    if (Library* library = Library::GetInstance())
        library->AppendTexture(texture);
}

// --- Skin pass. ---

SkinController* TzFbxSkeletonMesh::BuildSkinControllers(FbxNode* node, const FbxTime& time)
{
    // Visits the children of the node and then recurses into each, so the node passed in first is
    // not itself looked at as a mesh. It needs the shapes and skeleton nodes of the hierarchy
    // pass. The result concerns the last child only and the recursion ignores it; later passes
    // find the controllers through nodeSkins.
    if (node == nullptr)
        return nullptr;
    // Taken from the parent of the meshes handled in this call, because ClusterVertexTransform
    // expresses its ordinary result in the space of the mesh's parent.
    const FbxAMatrix parentGlobal = NodeGlobalMatrix(node, time);
    SkinController* last = nullptr;
    for (int i = 0; i < node->GetChildCount(); ++i) {
        FbxNode* child = node->GetChild(i);
        last = nullptr;
        const auto shape = nodeShapes.find(child);
        if (child->GetMesh() != nullptr && shape != nodeShapes.end() && shape->second != nullptr) {
            last = CreateSkinController(child, shape->second, parentGlobal, time);
            if (last != nullptr) {
                if (Library* library = Library::GetInstance())
                    library->AddController(last);
                nodeSkins[node] = last;
            }
        }
        BuildSkinControllers(child, time);
    }
    return last;
}

SkinController* TzFbxSkeletonMesh::CreateSkinController(FbxNode* meshNode, Shape* shape, const FbxAMatrix& parentGlobal,
                                                        const FbxTime& time)
{
    FbxMesh* mesh = meshNode->GetMesh();
    // Without skeleton nodes there are no joint numbers for the weights to refer to, so a skinned
    // mesh in such a scene gets no controller.
    if (skeletonNodes.empty() || mesh == nullptr || mesh->GetDeformerCount(FbxDeformer::eSkin) == 0)
        return nullptr;
    const auto* skin = static_cast<const FbxSkin*>(mesh->GetDeformer(0, FbxDeformer::eSkin));
    // The type of the first skin deformer decides for the mesh. A mesh of another type is reported
    // and goes on without a controller, and its shape is still shown.
    if (skin->GetSkinningType() != FbxSkin::eRigid && skin->GetSkinningType() != FbxSkin::eLinear) {
        ShowMessageBox(QStringLiteral("FbxSkin::eDualQuaternion or FbxSkin::eBlend is not supported."));
        return nullptr;
    }
    SkinController* controller = GatherSkinWeights(mesh, shape, parentGlobal, time);
    if (controller != nullptr)
        nodeSkins[meshNode] = controller;
    return controller;
}

// Weights are sized by render vertex and bind matrices by joint, with the identity for joints that
// no cluster names. If the controller cannot be built from the shape both lists stay empty, and
// the size checks in GatherSkinWeights then skip them.
SkinController* TzFbxSkeletonMesh::NewSkinController(Shape* shape)
{
    auto* controller = new SkinController();
    PendingSkin pending;
    if (controller->BuildFromShape(shape)) {
        pending.bindMatrices.assign(skeletonNodes.size(), Mat4Identity());
        pending.weights.resize(controller->GetVertexCount());
    }
    // The data waits here because the controller needs its joints as transformers, which
    // BuildNodeMatShape looks up and hands over in one call together with the matrices and
    // weights.
    pendingSkins[controller] = std::move(pending);
    return controller;
}

// Collects the weights of all skin clusters per control point and then passes them to the render
// vertices. The link mode of the first cluster is applied to the whole mesh, and a first skin
// without a cluster gives no controller.
SkinController* TzFbxSkeletonMesh::GatherSkinWeights(FbxMesh* mesh, Shape* shape, const FbxAMatrix& parentGlobal,
                                                     const FbxTime& time)
{
    if (mesh == nullptr || shape == nullptr)
        return nullptr;
    const auto* firstSkin = static_cast<const FbxSkin*>(mesh->GetDeformer(0, FbxDeformer::eSkin));
    if (firstSkin == nullptr || firstSkin->GetCluster(0) == nullptr)
        return nullptr;
    SkinController* controller = NewSkinController(shape);
    PendingSkin& pending = pendingSkins[controller];
    const FbxCluster::ELinkMode mode = firstSkin->GetCluster(0)->GetLinkMode();
    const bool additive = mode == FbxCluster::eAdditive;
    const int pointCount = mesh->GetControlPointsCount();
    FbxAMatrix zero;
    for (auto& row : zero.mData)
        for (double& value : row)
            value = 0.0;
    // Additive clusters are multiplied onto one another and so start from the identity. In the
    // other modes the matrices are summed and so start from zero.
    std::vector<FbxAMatrix> deformation(static_cast<size_t>(pointCount), additive ? FbxAMatrix() : zero);
    std::vector<double> weightSums(static_cast<size_t>(pointCount), 0.0);
    InfluenceTable table(static_cast<uint32_t>(pointCount));

    for (int d = 0; d < mesh->GetDeformerCount(FbxDeformer::eSkin); ++d) {
        const auto* skin = static_cast<const FbxSkin*>(mesh->GetDeformer(d, FbxDeformer::eSkin));
        for (int c = 0; c < skin->GetClusterCount(); ++c) {
            FbxCluster* cluster = skin->GetCluster(c);
            if (cluster == nullptr || cluster->GetLink() == nullptr)
                continue;
            const FbxAMatrix vertexTransform = ClusterVertexTransform(parentGlobal, mesh, cluster, time);
            // Stays -1 when the cluster's link is not one of the skeleton nodes, in which case no
            // bind matrix is stored for it.
            int joint = -1;
            for (size_t j = 0; j < skeletonNodes.size(); ++j)
                if (skeletonNodes[j] == cluster->GetLink()) {
                    joint = static_cast<int>(j);
                    break;
                }
            if (joint >= 0 && static_cast<size_t>(joint) < pending.bindMatrices.size()) {
                FbxAMatrix link;
                cluster->GetTransformLinkMatrix(link);
                // The inverse of the link's matrix at binding time leads from bind space into the
                // joint's space. Its translation is scaled like the joints and positions are. If
                // several clusters name the same joint, the last one read stays.
                pending.bindMatrices[static_cast<size_t>(joint)] = FbxToMat4(link.Inverse(), scale);
            }
            const int* indices = cluster->GetControlPointIndices();
            const double* weights = cluster->GetControlPointWeights();
            for (int e = 0; e < cluster->GetControlPointIndicesCount(); ++e) {
                const int point = indices[e];
                // An influence the table refuses is left out of the deformation too, so both are
                // built from the same set of entries.
                if (!table.Add(point, joint, weights[e]))
                    continue;
                const auto w = static_cast<float>(weights[e]);
                FbxAMatrix weighted = Scaled(vertexTransform, w);
                const auto p = static_cast<size_t>(point);
                if (additive) {
                    // Adding 1 - w on the diagonal blends the cluster's matrix with the identity.
                    // At w = 0.25 a quarter of the transform is applied, and at w = 0 the matrix
                    // is the identity and the point stays where it is.
                    for (int k = 0; k < 4; ++k)
                        weighted.mData[k][k] += 1.0 - w;
                    // Each further cluster acts on the result of those before it, so the order of
                    // the clusters matters in this mode.
                    deformation[p] = weighted * deformation[p];
                    // In additive mode this is only a mark that the point was influenced; the loop
                    // after the clusters moves marked points only.
                    weightSums[p] = 1.0;
                } else {
                    deformation[p] = Added(deformation[p], weighted);
                    weightSums[p] += w;
                }
            }
        }
    }
    // This writes to the FBX mesh itself, and the bind positions below are read back from it. The
    // pass must run once per mesh, since a second run would deform points that have already been
    // moved.
    if (additive)
        for (int i = 0; i < pointCount; ++i)
            if (weightSums[static_cast<size_t>(i)] != 0.0)
                mesh->SetControlPointAt(deformation[static_cast<size_t>(i)].MultT(mesh->GetControlPointAt(i)), i);
    // Each render vertex takes the weights of the control point it came from.
    const std::vector<JointWeight> perPoint = table.ToJointWeights(mode == FbxCluster::eNormalize);
    const std::vector<uint32_t>& physical = shape->GetRenderToPhysicalMap();
    // A vertex beyond the end of the map stands for the control point of its own number. A result
    // of -1 means that there is no such point, and the vertex then keeps its empty weights.
    auto pointOf = [&](size_t vertex) -> int64_t {
        const int64_t point = vertex < physical.size() ? physical[vertex] : static_cast<int64_t>(vertex);
        return point < pointCount ? point : -1;
    };
    for (size_t v = 0; v < pending.weights.size(); ++v)
        if (const int64_t point = pointOf(v); point >= 0)
            pending.weights[v] = perPoint[static_cast<size_t>(point)];
    // The controller took its bind positions from the shape before the additive clusters moved the
    // control points, so they are replaced here by the moved points, brought to scale.
    if (additive && controller->IsValid()) {
        std::vector<vec3>& bind = controller->GetBindPositionsForEdit();
        for (size_t v = 0; v < bind.size(); ++v) {
            const int64_t point = pointOf(v);
            if (point < 0)
                continue;
            const FbxVector4 p = mesh->GetControlPointAt(static_cast<int>(point));
            bind[v] = vec3{static_cast<float>(p[0]) * scale, static_cast<float>(p[1]) * scale,
                           static_cast<float>(p[2]) * scale};
        }
    }
    return controller;
}

// The product is read from right to left. The mesh point goes to its place at binding time, into
// the link's space of that time, out again with the link as it stands now, and finally into the
// space of the mesh's parent. If the link has not moved since binding, its two matrices cancel and
// only the mesh's own placement relative to the parent remains.
FbxAMatrix TzFbxSkeletonMesh::ClusterVertexTransform(const FbxAMatrix& parentGlobal, FbxMesh* mesh, FbxCluster* cluster,
                                                     const FbxTime& time) const
{
    FbxAMatrix reference;
    cluster->GetTransformMatrix(reference);
    const FbxAMatrix refInit = reference * NodeGeometricMatrix(mesh->GetNode(0));
    FbxAMatrix linkInit;
    cluster->GetTransformLinkMatrix(linkInit);
    const FbxAMatrix linkNow = NodeGlobalMatrix(cluster->GetLink(), time);
    // With an associate model the link's motion is measured relative to that model. The product
    // begins and ends in the mesh's own space, so without geometric offsets it is the identity as
    // long as neither link nor model has moved since binding.
    if (cluster->GetLinkMode() == FbxCluster::eAdditive && cluster->GetAssociateModel() != nullptr) {
        FbxAMatrix associate;
        cluster->GetTransformAssociateModelMatrix(associate);
        const FbxAMatrix assocInit = associate * NodeGeometricMatrix(cluster->GetAssociateModel());
        const FbxAMatrix assocNow = NodeGlobalMatrix(cluster->GetAssociateModel(), time);
        const FbxAMatrix linkInitGeometric = linkInit * NodeGeometricMatrix(cluster->GetLink());
        return refInit.Inverse() * assocInit * assocNow.Inverse() * linkNow * linkInitGeometric.Inverse() * refInit;
    }
    return (parentGlobal.Inverse() * linkNow) * (linkInit.Inverse() * refInit);
}

// --- Mesh shape pass. ---

void TzFbxSkeletonMesh::BuildMatShapes(FbxNode* root)
{
    // Starts at the root's children, so a mesh attached directly to the scene root gets no mesh
    // shape in this pass. The transformers, shapes and skins of that scene must be in their tables
    // by now.
    if (root == nullptr)
        return;
    for (int i = 0; i < root->GetChildCount(); ++i)
        BuildNodeMatShape(root->GetChild(i));
}

void TzFbxSkeletonMesh::BuildNodeMatShape(FbxNode* node)
{
    const auto t = nodeTransformers.find(node);
    const auto s = nodeShapes.find(node);
    // Both a transformer and a shape are needed. A node without them is passed over, but its
    // children are still visited.
    if (t != nodeTransformers.end() && t->second != nullptr && s != nodeShapes.end() && s->second != nullptr) {
        Transformer3D* owner = t->second;
        Library* library = Library::GetInstance();
        const auto skin = nodeSkins.find(node);
        SkinController* controller = skin != nodeSkins.end() ? skin->second : nullptr;
        if (controller == nullptr || controller->GetType() == kSkinControllerType) {
            auto* matShape = new MatShape(controller != nullptr ? controller->GetShape() : s->second, nullptr, nullptr);
            matShape->SetName(LocalName(node->GetName()));
            AssignMaterials(matShape);
            matShape->SetVisible(node->Visibility.Get() != 0.0);
            owner->AddSceneObject(matShape);
            if (library != nullptr)
                library->GetMaterialShapes().push_back(matShape);
            if (controller != nullptr) {
                controller->SetName(LocalName(node->GetName()));
                owner->AddController(controller);
                std::vector<Transformer3D*> joints;
                // The joints are handed over only as a full set. Leaving out a missing one would
                // shift the numbers of all that follow, and the weights would then pull at the
                // wrong joints.
                bool complete = true;
                for (FbxNode* skeletonNode : skeletonNodes) {
                    Transformer3D* joint = nodeTransformers[skeletonNode];
                    complete = complete && joint != nullptr;
                    joints.push_back(joint);
                }
                PendingSkin& pending = pendingSkins[controller];
                if (complete && controller->IsValid()) {
                    std::vector<Transformer3D*> roots;
                    // The first joint met in the hierarchy pass is given as the only root, even if
                    // the scene has several separate skeletons.
                    if (!joints.empty())
                        roots.push_back(joints.front());
                    // The weights are moved out, so the pending entry has none left afterwards and
                    // can serve this call only once.
                    controller->SetJoints(joints, pending.bindMatrices, roots, std::move(pending.weights));
                }
            }
        }
    }
    for (int i = 0; i < node->GetChildCount(); ++i)
        BuildNodeMatShape(node->GetChild(i));
}

void TzFbxSkeletonMesh::AssignMaterials(MatShape* matShape)
{
    Shape* shape = matShape->GetShape();
    if (shape == nullptr)
        return;
    // Indexed mesh i and mat mesh i belong together, so the materials recorded in ImportMesh are
    // carried over by position. A group without a material leaves its mat mesh as it was created.
    for (unsigned int i = 0; i < shape->GetIndexedMeshes().size(); ++i) {
        Material* material = meshMaterials[shape->GetIndexedMeshes()[i]];
        MatMesh* matMesh = matShape->GetMatMesh(i);
        if (material != nullptr && matMesh != nullptr)
            matMesh->SetMaterial(material);
    }
}

int TzFbxSkeletonMesh::RunBlendShapeImports(const QString& stackName, FbxAnimLayer* layer, const FbxTime& time)
{
    int made = 0;
    for (const auto& record : records) {
        if (record->GetKind() != FbxAnimationKind::BlendShape)
            continue;
        FbxNode* node = record->GetNode();
        // The controller is looked up now and not when the record is made, because the records
        // come from the hierarchy pass, before any skin exists.
        record->SetSkinController(SkinControllerOf(node, record->GetShape()));
        if (record->ImportBlendShapeAnimation(stackName, layer, NodeLocalMatrix(node, time)))
            ++made;
    }
    return made;
}

// Looks for the node's own skin first, and then among the controllers of its transformer for one
// built on the same shape. Null is a possible result and is passed on to the record as it is.
SkinController* TzFbxSkeletonMesh::SkinControllerOf(FbxNode* node, const Shape* shape) const
{
    if (const auto found = nodeSkins.find(node); found != nodeSkins.end() && found->second != nullptr)
        return found->second;
    // A mesh without a skin deformer follows its node through the rigid
    // skin the loader gave it.
    if (const auto owner = nodeTransformers.find(node); owner != nodeTransformers.end() && owner->second)
        for (Controller* controller : owner->second->GetControllers())
            if (auto* each = dynamic_cast<SkinController*>(controller); each != nullptr && each->GetShape() == shape)
                return each;
    return nullptr;
}

// A mesh used by several nodes is listed once, at its first appearance, so it is animated once per
// stack.
void TzFbxSkeletonMesh::CollectAnimatedMeshes(FbxNode* node, std::vector<FbxMesh*>& meshes)
{
    if (node == nullptr)
        return;
    if (FbxMesh* mesh = node->GetMesh();
        mesh != nullptr && std::find(meshes.begin(), meshes.end(), mesh) == meshes.end())
        meshes.push_back(mesh);
    for (int i = 0; i < node->GetChildCount(); ++i)
        CollectAnimatedMeshes(node->GetChild(i), meshes);
}

int TzFbxSkeletonMesh::RunNodeTransformImports(const QString& stackName, FbxAnimLayer* layer, FbxNode* root)
{
    // A mesh that has a deformer is moved by it; only a scene without any
    // is read for keyed mesh nodes.
    if (!records.empty() || layer == nullptr)
        return 0;
    std::vector<FbxMesh*> meshes;
    CollectAnimatedMeshes(root, meshes);
    int made = 0;
    for (FbxMesh* mesh : meshes) {
        FbxNode* node = mesh->GetNode(0);
        // The record is local and is not added to the list. The list therefore stays empty, and
        // the check above also lets the next animation stack through.
        TzFbxAnimation record;
        record.SetKind(FbxAnimationKind::NodeTransform);
        // For a mesh that produced no shape, such as one without polygons, this lookup adds a null
        // entry. The later passes test for null before they use a shape.
        record.SetNodeAndShape(node, nodeShapes[node]);
        record.SetScale(scale);
        record.SetSkinController(SkinControllerOf(node, record.GetShape()));
        if (record.ImportNodeAnimation(stackName, layer))
            ++made;
    }
    return made;
}

int TzFbxSkeletonMesh::RunVertexCacheImports(const QString& stackName, const FbxTime& time, FbxTime::EMode timeMode)
{
    int made = 0;
    for (const auto& record : records) {
        if (record->GetKind() != FbxAnimationKind::VertexCache)
            continue;
        FbxNode* node = record->GetNode();
        const FbxGeometry* geometry = node != nullptr ? node->GetGeometry() : nullptr;
        const auto* deformer =
            geometry != nullptr
                ? static_cast<const FbxVertexCacheDeformer*>(geometry->GetDeformer(0, FbxDeformer::eVertexCache))
                : nullptr;
        // The cache's path is taken as the texture paths are: the stored
        // file when it is one, else its name beside the FBX file.
        if (FbxCache* cache = deformer != nullptr ? deformer->GetCache() : nullptr) {
            FbxString relative;
            FbxString absolute;
            cache->GetCacheFileName(relative, absolute);
            // The absolute name is tried before the relative one. If neither leads to a file, the
            // cache keeps the name it has.
            QString path = ResolveFbxTexturePath(LocalName(absolute.Buffer()), sourcePath);
            if (path.isEmpty())
                path = ResolveFbxTexturePath(LocalName(relative.Buffer()), sourcePath);
            // The path that was found is written back into the cache object, which has to happen
            // before the import below opens it. The relative name is passed back unchanged.
            if (!path.isEmpty())
                cache->SetCacheFileName(relative.Buffer(), path.toUtf8().constData());
        }
        record->SetSkinController(SkinControllerOf(node, record->GetShape()));
        if (record->ImportVertexCacheAnimation(stackName, timeMode, NodeLocalMatrix(node, time)))
            ++made;
    }
    return made;
}

int TzFbxSkeletonMesh::RunSkeletonImports(const QString& stackName, FbxAnimLayer* layer, FbxNode* root)
{
    // Every skinned mesh shares the one skeleton tree: its motion is made
    // once per stack, not once per mesh.
    for (const auto& record : records)
        if (record->GetKind() == FbxAnimationKind::Skeleton)
            return record->ImportSkeletonAnimation(stackName, layer, root, nodeTransformers) ? 1 : 0;
    // Without a skinned mesh there is no skeleton record, so a scene with nothing but joints gets
    // no body animation here.
    return 0;
}

} // namespace Quilvane
