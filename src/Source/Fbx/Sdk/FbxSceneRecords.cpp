/*
 * Turns an FbxScene into a tree of FbxRecord values and builds a scene back from such a tree.
 * Writing walks the nodes from the root, collecting object records and the connections between
 * their ids side by side, then adds animation for the nodes gathered on that walk. Reading goes in
 * phases: objects are parsed into plain structs keyed by id, connections are sorted by the kinds
 * of their two ends, references are checked, and scene objects are created last, so a failed check
 * returns before anything is built. Both directions share one record layout, so a change to either
 * needs its counterpart.
 */
#include "Source/Fbx/Sdk/FbxSceneRecords.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <variant>

#include "Source/Fbx/Sdk/FbxAnimation.h"
#include "Source/Fbx/Sdk/FbxCamera.h"
#include "Source/Fbx/Sdk/FbxDeformer.h"
#include "Source/Fbx/Sdk/FbxFileVersions.h"
#include "Source/Fbx/Sdk/FbxMesh.h"
#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/Sdk/FbxScene.h"
#include "Source/Fbx/Sdk/FbxSurfaceMaterial.h"
#include "Source/Fbx/Sdk/FbxTexture.h"

namespace {

using Type = FbxRecordValue::Type;

constexpr int64_t kFbxHeaderVersion = 1003;
constexpr int64_t kGlobalSettingsVersion = 1000;
constexpr int64_t kDefinitionsVersion = 100;
constexpr int64_t kModelVersion = 232;
constexpr int64_t kGeometryVersion = 124;
constexpr int64_t kLayerElementVersion = 101;
constexpr int64_t kLayerVersion = 100;
constexpr int64_t kMaterialVersion = 102;
constexpr int64_t kSkinVersion = 101;
constexpr int64_t kClusterVersion = 100;
constexpr int64_t kVertexCacheDeformerVersion = 100;
constexpr int64_t kCacheVersion = 100;
// Four rows of four. MatrixValues writes this many numbers and ParseMatrix refuses a matrix of any
// other length.
constexpr size_t kMatrixValues = 16;
constexpr int64_t kAnimationCurveVersion = 4008;
constexpr int64_t kTextureVersion = 202;
// Curve nodes are no objects of the scene: their ids lie above any the
// manager hands out.
constexpr int64_t kFirstCurveNodeId = int64_t(1) << 40;
// "d|X": the channel of a curve on its curve node.
constexpr std::string_view kChannelPrefix = "d|";
// The parent id of the objects under the scene's root.
constexpr int64_t kSceneRootId = 0;
// Y up, Z front, X across, right-handed: the program's own axes.
constexpr int64_t kUpAxis = 1;
constexpr int64_t kFrontAxis = 2;
constexpr int64_t kCoordAxis = 0;

// ---- writing

std::string ObjectName(const char* name, const char* objectClass)
{
    // A null name becomes an empty one, so the separator and the class are written in any case.
    // BareName undoes this by cutting at the separator.
    return std::string(name != nullptr ? name : "") + std::string(kFbxNameClassSeparator) + objectClass;
}

// The four texts fill positions 0 to 3 and the caller appends the value to the returned record, so
// a value starts at position 4. PropertyNumbers and SetObjectProperties count on that position
// when they read.
FbxRecord& AddP(FbxRecord& properties, const char* name, const char* type, const char* subtype, const char* flags)
{
    return properties.Add("P").AddString(name).AddString(type).AddString(subtype).AddString(flags);
}

// Every object's record opens with its id, its name with its class and its
// subclass.
FbxRecord& AddObjectHead(FbxRecord& record, const FbxObject& object, const char* objectClass, const char* subclass)
{
    return record.AddLong(static_cast<int64_t>(object.GetUniqueID()))
        .AddString(ObjectName(object.GetName(), objectClass))
        .AddString(subclass);
}

void AddVectorP(FbxRecord& properties, const char* name, const char* type, const FbxDouble3& v)
{
    AddP(properties, name, type, "", "A").AddDouble(v[0]).AddDouble(v[1]).AddDouble(v[2]);
}

void AddNumberP(FbxRecord& properties, const char* name, double v)
{
    AddP(properties, name, "Number", "", "A").AddDouble(v);
}

void AddIntP(FbxRecord& properties, const char* name, int64_t v)
{
    AddP(properties, name, "int", "Integer", "").AddInt(v);
}

// MappingOf turns these texts back into modes when a layer is read. Modes without a case of their
// own are written as ByPolygonVertex.
const char* MappingName(FbxLayerElement::EMappingMode mode)
{
    switch (mode) {
    case FbxLayerElement::eByControlPoint: return "ByVertice";
    case FbxLayerElement::eByPolygon: return "ByPolygon";
    case FbxLayerElement::eAllSame: return "AllSame";
    case FbxLayerElement::eByEdge: return "ByEdge";
    default: return "ByPolygonVertex";
    }
}

const char* ReferenceName(FbxLayerElement::EReferenceMode mode)
{
    // Any mode other than eDirect is written as indexed. ParseLayer splits the same way: the text
    // "Direct" on one side, everything else on the other.
    return mode == FbxLayerElement::eDirect ? "Direct" : "IndexToDirect";
}

// FbxRecordValue::Integers takes 64-bit numbers even for an Int32Array, so the mesh's int indices
// are widened first.
std::vector<int64_t> Widened(const std::vector<int>& values)
{
    return std::vector<int64_t>(values.begin(), values.end());
}

// Writes what normal and UV layers have in common and leaves the value arrays to the caller. The
// returned reference points into the children of the geometry record, so it must be used up before
// another child is added there, since that may move it.
FbxRecord& AddLayerElement(FbxRecord& geometry, const char* recordName, int index, const FbxLayerElement& element)
{
    FbxRecord& layer = geometry.Add(recordName);
    layer.AddInt(index);
    layer.Add("Version").AddInt(kLayerElementVersion);
    layer.Add("Name").AddString(element.GetName());
    layer.Add("MappingInformationType").AddString(MappingName(element.GetMappingMode()));
    layer.Add("ReferenceInformationType").AddString(ReferenceName(element.GetReferenceMode()));
    return layer;
}

void AddLayerReference(FbxRecord& layer, const char* type, int index)
{
    FbxRecord& element = layer.Add("LayerElement");
    element.Add("Type").AddString(type);
    element.Add("TypedIndex").AddInt(index);
}

FbxRecord GeometryRecord(const FbxMesh& mesh)
{
    FbxRecord geometry("Geometry");
    AddObjectHead(geometry, mesh, "Geometry", "Mesh");
    std::vector<double> points;
    for (int i = 0; i < mesh.GetControlPointsCount(); ++i) {
        const FbxVector4 p = mesh.GetControlPointAt(i);
        // Three numbers are kept per point and the fourth component is dropped, so point i starts
        // at position 3 * i. ParseGeometry checks that the length divides by three and BuildMesh
        // indexes the array in the same way.
        points.insert(points.end(), {p[0], p[1], p[2]});
    }
    geometry.Add("Vertices").AddValue(FbxRecordValue::Reals(Type::DoubleArray, std::move(points)));
    std::vector<int64_t> polygonVertices;
    for (int p = 0; p < mesh.GetPolygonCount(); ++p) {
        // Sizes are not stored, because the negative entry marks where a polygon ends. A quad on
        // points 4, 5, 6, 7 is written as 4, 5, 6, -8, and the reader gets the last one back as 8
        // - 1 = 7. The extra one is what lets point 0 close a polygon, as -1.
        const int size = mesh.GetPolygonSize(p);
        for (int k = 0; k < size; ++k) {
            const int index = mesh.GetPolygonVertex(p, k);
            // The last corner of a polygon is stored as -(index + 1).
            polygonVertices.push_back(k + 1 == size ? -int64_t(index) - 1 : index);
        }
    }
    geometry.Add("PolygonVertexIndex").AddValue(FbxRecordValue::Integers(Type::Int32Array, std::move(polygonVertices)));
    geometry.Add("GeometryVersion").AddInt(kGeometryVersion);

    // Built apart from the geometry and appended at the end: the loops below add children to the
    // geometry, which could move a layer record already inside it while references are still being
    // added to it.
    FbxRecord layer("Layer");
    layer.AddInt(0);
    layer.Add("Version").AddInt(kLayerVersion);
    for (int n = 0; n < mesh.GetElementNormalCount(); ++n) {
        const FbxLayerElementNormal& normals = *mesh.GetElementNormal(n);
        FbxRecord& record = AddLayerElement(geometry, "LayerElementNormal", n, normals);
        std::vector<double> values;
        for (const FbxVector4& v : normals.GetDirectArray().Values())
            values.insert(values.end(), {v[0], v[1], v[2]});
        record.Add("Normals").AddValue(FbxRecordValue::Reals(Type::DoubleArray, std::move(values)));
        // The index array exists only for indexed layers. A direct layer has its values already in
        // mapping order, and ParseLayer then counts the values instead of the indices.
        if (normals.GetReferenceMode() != FbxLayerElement::eDirect)
            record.Add("NormalsIndex")
                .AddValue(FbxRecordValue::Integers(Type::Int32Array, Widened(normals.GetIndexArray().Values())));
        // The one Layer record written here refers to the first element of each type. Further
        // elements still get their own record, and ParseGeometry finds them by record name without
        // looking at the Layer.
        if (n == 0)
            AddLayerReference(layer, "LayerElementNormal", n);
    }
    for (int u = 0; u < mesh.GetElementUVCount(); ++u) {
        const FbxLayerElementUV& uvs = *mesh.GetElementUV(u);
        FbxRecord& record = AddLayerElement(geometry, "LayerElementUV", u, uvs);
        std::vector<double> values;
        for (const FbxVector2& v : uvs.GetDirectArray().Values())
            values.insert(values.end(), {v[0], v[1]});
        record.Add("UV").AddValue(FbxRecordValue::Reals(Type::DoubleArray, std::move(values)));
        if (uvs.GetReferenceMode() != FbxLayerElement::eDirect)
            record.Add("UVIndex").AddValue(
                FbxRecordValue::Integers(Type::Int32Array, Widened(uvs.GetIndexArray().Values())));
        if (u == 0)
            AddLayerReference(layer, "LayerElementUV", u);
    }
    for (int m = 0; m < mesh.GetElementMaterialCount(); ++m) {
        const FbxLayerElementMaterial& materials = *mesh.GetElementMaterial(m);
        FbxRecord& record = geometry.Add("LayerElementMaterial");
        record.AddInt(m);
        record.Add("Version").AddInt(kLayerElementVersion);
        record.Add("Name").AddString(materials.GetName());
        record.Add("MappingInformationType").AddString(MappingName(materials.GetMappingMode()));
        // Written as a constant because a material layer has no values of its own here. Its
        // indices count through the materials connected to the model, in the order AddNode writes
        // those connections.
        record.Add("ReferenceInformationType").AddString("IndexToDirect");
        record.Add("Materials")
            .AddValue(FbxRecordValue::Integers(Type::Int32Array, Widened(materials.GetIndexArray().Values())));
        if (m == 0)
            AddLayerReference(layer, "LayerElementMaterial", m);
    }
    geometry.children.push_back(std::move(layer));
    return geometry;
}

// The Phong type also converts to the Lambert type, as the assignment in BuildMaterial shows, so a
// Phong material passes both casts and gets both groups of properties. A Lambert material gets the
// first group alone. A material that is neither is labelled "lambert" and its property block stays
// empty.
FbxRecord MaterialRecord(const FbxSurfaceMaterial& material)
{
    FbxRecord record("Material");
    AddObjectHead(record, material, "Material", "");
    record.Add("Version").AddInt(kMaterialVersion);
    const auto* phong = dynamic_cast<const FbxSurfacePhong*>(&material);
    const auto* lambert = dynamic_cast<const FbxSurfaceLambert*>(&material);
    record.Add("ShadingModel").AddString(phong ? "phong" : "lambert");
    record.Add("MultiLayer").AddInt(0);
    FbxRecord& properties = record.Add("Properties70");
    if (lambert != nullptr) {
        AddVectorP(properties, FbxSurfaceMaterial::sEmissive, "Color", lambert->Emissive.Get());
        AddVectorP(properties, FbxSurfaceMaterial::sAmbient, "Color", lambert->Ambient.Get());
        AddVectorP(properties, FbxSurfaceMaterial::sDiffuse, "Color", lambert->Diffuse.Get());
        AddNumberP(properties, FbxSurfaceMaterial::sDiffuseFactor, lambert->DiffuseFactor.Get());
        AddNumberP(properties, FbxSurfaceMaterial::sTransparencyFactor, lambert->TransparencyFactor.Get());
    }
    if (phong != nullptr) {
        AddVectorP(properties, FbxSurfaceMaterial::sSpecular, "Color", phong->Specular.Get());
        AddNumberP(properties, FbxSurfaceMaterial::sSpecularFactor, phong->SpecularFactor.Get());
        AddNumberP(properties, FbxSurfaceMaterial::sShininess, phong->Shininess.Get());
    }
    return record;
}

// Flattens row by row, so row r, column c lands at r * 4 + c; row 3, column 1 is value 13.
// ParseMatrix reads with the same formula, and changing the order in one place would transpose the
// matrices of files written before.
std::vector<double> MatrixValues(const FbxAMatrix& m)
{
    std::vector<double> values;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            values.push_back(m.Get(r, c));
    }
    return values;
}

// Unlisted types are written as "Linear", and FromRecords likewise falls back to eLinear for a
// text it does not know.
const char* SkinningTypeName(FbxSkin::EType type)
{
    switch (type) {
    case FbxSkin::eRigid: return "Rigid";
    case FbxSkin::eDualQuaternion: return "DualQuaternion";
    case FbxSkin::eBlend: return "Blend";
    default: return "Linear";
    }
}

FbxRecord SkinRecord(const FbxSkin& skin)
{
    FbxRecord record("Deformer");
    AddObjectHead(record, skin, "Deformer", "Skin");
    record.Add("Version").AddInt(kSkinVersion);
    record.Add("SkinningType").AddString(SkinningTypeName(skin.GetSkinningType()));
    return record;
}

// Indexes and Weights are parallel arrays of one length, taken from the cluster's own count.
// ParseCluster refuses a record in which the two lengths differ.
FbxRecord ClusterRecord(const FbxCluster& cluster)
{
    FbxRecord record("Deformer");
    AddObjectHead(record, cluster, "SubDeformer", "Cluster");
    record.Add("Version").AddInt(kClusterVersion);
    const int count = cluster.GetControlPointIndicesCount();
    const int* indices = cluster.GetControlPointIndices();
    const double* weights = cluster.GetControlPointWeights();
    record.Add("Indexes").AddValue(
        FbxRecordValue::Integers(Type::Int32Array, std::vector<int64_t>(indices, indices + count)));
    record.Add("Weights").AddValue(
        FbxRecordValue::Reals(Type::DoubleArray, std::vector<double>(weights, weights + count)));
    // One matrix is handed to both getters in turn. MatrixValues copies the first result into its
    // own vector before the second call, so the two records do not share storage.
    FbxAMatrix m;
    record.Add("Transform")
        .AddValue(FbxRecordValue::Reals(Type::DoubleArray, MatrixValues(cluster.GetTransformMatrix(m))));
    record.Add("TransformLink")
        .AddValue(FbxRecordValue::Reals(Type::DoubleArray, MatrixValues(cluster.GetTransformLinkMatrix(m))));
    return record;
}

// The file names are written here as well as in the video record. On reading, the texture's own
// FileName and RelativeFilename are used, and Video records are passed over as an unknown kind.
// The "Media" text is built exactly like the name in VideoRecord, so the two match.
FbxRecord TextureRecord(const FbxFileTexture& texture)
{
    FbxRecord record("Texture");
    AddObjectHead(record, texture, "Texture", "");
    record.Add("Type").AddString("TextureVideoClip");
    record.Add("Version").AddInt(kTextureVersion);
    record.Add("TextureName").AddString(ObjectName(texture.GetName(), "Texture"));
    FbxRecord& properties = record.Add("Properties70");
    AddP(properties, "UVSet", "KString", "", "").AddString(texture.UVSet.Get().Buffer());
    AddIntP(properties, "WrapModeU", texture.GetWrapModeU());
    AddIntP(properties, "WrapModeV", texture.GetWrapModeV());
    AddVectorP(properties, "Translation", "Vector", texture.Translation.Get());
    AddVectorP(properties, "Rotation", "Vector", texture.Rotation.Get());
    AddVectorP(properties, "Scaling", "Vector", texture.Scaling.Get());
    record.Add("Media").AddString(ObjectName(texture.GetName(), "Video"));
    record.Add("FileName").AddString(texture.GetFileName());
    record.Add("RelativeFilename").AddString(texture.GetRelativeFileName());
    return record;
}

// The id comes from the caller because the video has no object in the scene to take one from; it
// is made up from the texture alone.
FbxRecord VideoRecord(const FbxFileTexture& texture, int64_t id)
{
    FbxRecord record("Video");
    record.AddLong(id).AddString(ObjectName(texture.GetName(), "Video")).AddString("Clip");
    record.Add("Type").AddString("Clip");
    FbxRecord& properties = record.Add("Properties70");
    AddP(properties, "Path", "KString", "XRefUrl", "").AddString(texture.GetFileName());
    record.Add("UseMipMap").AddInt(0);
    record.Add("Filename").AddString(texture.GetFileName());
    record.Add("RelativeFilename").AddString(texture.GetRelativeFileName());
    return record;
}

// Every property of the object, typed by its value.
void AddObjectProperties(FbxRecord& properties, const FbxObject& object)
{
    for (int p = 0; p < object.GetPropertyCount(); ++p) {
        const FbxProperty property = object.GetPropertyAt(p);
        const char* name = property.GetName();
        // Held in a local because the get_if calls below return pointers into it. Each of them
        // gives null unless the variant holds exactly that type, so at most one branch writes, and
        // a value of a type not listed leaves no entry.
        const FbxPropertyValue value = property.GetValue();
        if (const bool* b = std::get_if<bool>(&value))
            AddP(properties, name, "bool", "", "").AddInt(*b ? 1 : 0);
        else if (const int* i = std::get_if<int>(&value))
            AddP(properties, name, "enum", "", "").AddInt(*i);
        else if (const double* d = std::get_if<double>(&value))
            AddP(properties, name, "double", "Number", "").AddDouble(*d);
        else if (const FbxDouble3* v = std::get_if<FbxDouble3>(&value))
            AddVectorP(properties, name, "Vector3D", *v);
        else if (const FbxString* s = std::get_if<FbxString>(&value))
            AddP(properties, name, "KString", "", "").AddString(s->Buffer());
    }
}

FbxRecord VertexCacheDeformerRecord(const FbxVertexCacheDeformer& deformer)
{
    FbxRecord record("Deformer");
    AddObjectHead(record, deformer, "Deformer", "VertexCacheDeformer");
    record.Add("Version").AddInt(kVertexCacheDeformerVersion);
    AddObjectProperties(record.Add("Properties70"), deformer);
    return record;
}

FbxRecord CacheRecord(const FbxCache& cache)
{
    FbxRecord record("Cache");
    AddObjectHead(record, cache, "Cache", "");
    record.Add("Version").AddInt(kCacheVersion);
    FbxString relative;
    FbxString absolute;
    // Fills both names in one call, the relative one first. FromRecords picks them up again by the
    // two property names below and passes them to SetCacheFileName in the same order.
    cache.GetCacheFileName(relative, absolute);
    FbxRecord& properties = record.Add("Properties70");
    AddP(properties, "CacheFileName", "KString", "XRefUrl", "").AddString(relative.Buffer());
    AddP(properties, "CacheFileAbsoluteName", "KString", "XRefUrl", "").AddString(absolute.Buffer());
    AddP(properties, "CacheFileType", "enum", "", "").AddInt(cache.GetCacheFileFormat());
    return record;
}

// The type doubles as the subclass in the record's head, which FromRecords uses to decide whether
// to keep the record: it accepts "Camera" and "LimbNode", the two values AddNode can pass here.
FbxRecord NodeAttributeRecord(const FbxNodeAttribute& attribute, const char* type)
{
    FbxRecord record("NodeAttribute");
    AddObjectHead(record, attribute, "NodeAttribute", type);
    AddObjectProperties(record.Add("Properties70"), attribute);
    // The comparison goes through std::string so that it compares the characters; two const char
    // pointers would compare addresses.
    record.Add("TypeFlags").AddString(type == std::string("LimbNode") ? "Skeleton" : type);
    return record;
}

// Gives the subclass of the Model record. FromRecords later uses "LimbNode" and "Null" to choose
// an attribute when no mesh or camera is connected. A node without an attribute is also written as
// "Null", and so is one whose attribute is not a mesh, skeleton or camera.
const char* ModelType(const FbxNode& node)
{
    const FbxNodeAttribute* attribute = node.GetNodeAttribute();
    if (attribute == nullptr)
        return "Null";
    switch (attribute->GetAttributeType()) {
    case FbxNodeAttribute::eMesh: return "Mesh";
    case FbxNodeAttribute::eSkeleton: return "LimbNode";
    case FbxNodeAttribute::eCamera: return "Camera";
    default: return "Null";
    }
}

// Collects the Objects and Connections records during one walk of the scene. AddNode must have run
// for the whole tree before AddAnimation, which finds the animated properties through the nodes
// gathered here. Objects are tied together by id alone, so a connection may be added before the
// record of its other end exists.
struct SceneWriter {
    FbxRecord objects{"Objects"};
    FbxRecord connections{"Connections"};
    // Ids of the objects that several owners can share: meshes, materials, textures, caches and
    // node attributes. The insert tells whether the record is still to be written; the connection
    // is added either way, so two nodes sharing a mesh give one Geometry record and two
    // connections.
    std::set<uint64_t> written;
    // Tallies for the Definitions record, which ToRecords can fill only after the walk is over.
    int models = 0, geometries = 0, materials = 0, deformers = 0, animations = 0, textures = 0, caches = 0;
    // The written nodes, parents before children. The pointers belong to the scene, which must
    // stay alive and unchanged until AddAnimation is done.
    std::vector<const FbxNode*> nodes;
    // Numbers the video records too. Both kinds draw on this one counter, so their ids cannot
    // clash with each other; the first is 2 to the power of 40, or 1099511627776.
    int64_t nextCurveNodeId = kFirstCurveNodeId;

    // Ties an object to a named property of another one. The ids stand at positions 1 and 2 and
    // the property at 3, where FromRecords looks for it; Connect writes the same record without
    // the property.
    void ConnectProperty(int64_t child, int64_t parent, const char* property)
    {
        connections.Add("C").AddString("OP").AddLong(child).AddLong(parent).AddString(property);
    }

    // The scene's stack properties hand the time over as a double, and the cast cuts off any
    // fraction. FromRecords reads the whole number back as a double.
    static void TimeP(FbxRecord& properties, const char* name, double ticks)
    {
        AddP(properties, name, "KTime", "Time", "").AddLong(static_cast<int64_t>(ticks));
    }

    // Stacks and layers come first, then the curves of each gathered node. The curves refer to
    // their layer by its id, so nothing has to be looked up among the records already written.
    void AddAnimation(const FbxScene& scene)
    {
        for (int s = 0; s < scene.GetSrcObjectCount<FbxAnimStack>(); ++s) {
            const FbxAnimStack* stack = scene.GetSrcObject<FbxAnimStack>(s);
            FbxRecord& record = objects.Add("AnimationStack");
            ++animations;
            AddObjectHead(record, *stack, "AnimStack", "");
            // Fill this block before the loop over the layers. That loop adds to the objects,
            // which can move the stack's record and leave both references dangling.
            FbxRecord& properties = record.Add("Properties70");
            TimeP(properties, "LocalStart", stack->LocalStart.Get());
            TimeP(properties, "LocalStop", stack->LocalStop.Get());
            TimeP(properties, "ReferenceStart", stack->ReferenceStart.Get());
            TimeP(properties, "ReferenceStop", stack->ReferenceStop.Get());
            for (int l = 0; l < stack->GetMemberCount(); ++l) {
                const FbxAnimLayer* layer = stack->GetMember(l);
                FbxRecord& layerRecord = AddObjectHead(objects.Add("AnimationLayer"), *layer, "AnimLayer", "");
                // Readers expect every object with a block of its own.
                layerRecord.Add("Properties70");
                ++animations;
                Connect(layer->GetUniqueID(), static_cast<int64_t>(stack->GetUniqueID()));
            }
        }
        for (const FbxNode* node : nodes) {
            for (int p = 0; p < node->GetPropertyCount(); ++p)
                AddCurves(*node, node->GetPropertyAt(p));
        }
    }

    // One curve node per layer of the property, with a curve per channel.
    void AddCurves(const FbxNode& node, const FbxProperty& property)
    {
        // Grouped by layer id, because a curve node belongs to one layer. If a property has X and
        // Y curves on one layer and an X curve on another, the result is two curve nodes with
        // three curves between them. The map also makes the layers come out in ascending order of
        // id.
        std::map<uint64_t, std::vector<const FbxPropertyRecord::Curve*>> byLayer;
        for (int c = 0; c < property.GetCurveCount(); ++c) {
            const FbxPropertyRecord::Curve* curve = property.GetCurveAt(c);
            // Entries without a layer or a curve are left out: the layer's id is the key of the
            // group, and the loop below dereferences the curve unchecked.
            if (curve != nullptr && curve->layer != nullptr && curve->curve != nullptr)
                byLayer[curve->layer->GetUniqueID()].push_back(curve);
        }
        // A copy that has to outlive shortName, which may point into it. The short form is just
        // the label of the curve node; the connection to the model carries the full property name,
        // and that is what the reader looks up.
        const std::string name = property.GetName();
        const char* shortName = name == "Lcl Translation" ? "T"
                                : name == "Lcl Rotation"  ? "R"
                                : name == "Lcl Scaling"   ? "S"
                                                          : name.c_str();
        for (const auto& [layerId, curves] : byLayer) {
            const int64_t curveNodeId = nextCurveNodeId++;
            FbxRecord& curveNode = objects.Add("AnimationCurveNode");
            ++animations;
            curveNode.AddLong(curveNodeId).AddString(ObjectName(shortName, "AnimCurveNode")).AddString("");
            FbxRecord& properties = curveNode.Add("Properties70");
            // A curve node needs both connections, one to its layer and one to the model's
            // property. FromRecords drops the curves of a node that lacks either.
            Connect(static_cast<uint64_t>(curveNodeId), static_cast<int64_t>(layerId));
            ConnectProperty(curveNodeId, static_cast<int64_t>(node.GetUniqueID()), name.c_str());
            // Added after the curve node is complete: adding objects moves it.
            std::vector<FbxRecord> pending;
            for (const FbxPropertyRecord::Curve* c : curves) {
                const std::string channel = std::string(kChannelPrefix) + c->channel.Buffer();
                const FbxAnimCurve& curve = *c->curve;
                // The curve node carries a plain value per channel besides the curves: the value
                // of the first key, or 0 for a curve without keys.
                AddP(properties, channel.c_str(), "Number", "", "A")
                    .AddDouble(curve.KeyGetCount() > 0 ? curve.KeyGetValue(0) : 0.0);
                // Each key gets its own flag with a reference count of 1 and four attribute
                // numbers, so three keys give three flags, the counts 1, 1, 1 and twelve attribute
                // numbers. ParseCurve expands the counts again, and also takes files in which one
                // flag covers a run of keys.
                std::vector<int64_t> times, flags, refCounts;
                std::vector<double> values, attributeData;
                for (const FbxAnimCurve::Key& key : curve.Keys()) {
                    times.push_back(key.time.Get());
                    values.push_back(key.value);
                    flags.push_back(key.interpolation);
                    refCounts.push_back(1);
                    attributeData.insert(attributeData.end(), {0.0, 0.0, 0.0, 0.0});
                }
                FbxRecord& record = pending.emplace_back("AnimationCurve");
                ++animations;
                record.AddLong(static_cast<int64_t>(curve.GetUniqueID()))
                    .AddString(ObjectName("", "AnimCurve"))
                    .AddString("");
                // Has to come before the values are moved into KeyValueFloat below, since the
                // vector can no longer be relied on after that.
                record.Add("Default").AddDouble(values.empty() ? 0.0 : values[0]);
                record.Add("KeyVer").AddInt(kAnimationCurveVersion);
                record.Add("KeyTime").AddValue(FbxRecordValue::Integers(Type::Int64Array, std::move(times)));
                record.Add("KeyValueFloat").AddValue(FbxRecordValue::Reals(Type::FloatArray, std::move(values)));
                record.Add("KeyAttrFlags").AddValue(FbxRecordValue::Integers(Type::Int32Array, std::move(flags)));
                record.Add("KeyAttrDataFloat")
                    .AddValue(FbxRecordValue::Reals(Type::FloatArray, std::move(attributeData)));
                record.Add("KeyAttrRefCount")
                    .AddValue(FbxRecordValue::Integers(Type::Int32Array, std::move(refCounts)));
                // Goes into the connections, a separate tree, so it can be added at once while the
                // curve's record still waits in the pending list.
                ConnectProperty(static_cast<int64_t>(curve.GetUniqueID()), curveNodeId, channel.c_str());
            }
            for (FbxRecord& record : pending)
                objects.children.push_back(std::move(record));
        }
    }

    // Used for plain parent and child links. The child id is unsigned, as objects report it, and
    // is stored as a signed long like the ids in the object heads, so both places hold the same
    // number for one object.
    void Connect(uint64_t child, int64_t parent)
    {
        connections.Add("C").AddString("OO").AddLong(static_cast<int64_t>(child)).AddLong(parent);
    }

    // The file textures on the material's properties, each with its video.
    void AddTextures(const FbxSurfaceMaterial& material)
    {
        for (int p = 0; p < material.GetPropertyCount(); ++p) {
            const FbxProperty property = material.GetPropertyAt(p);
            for (int s = 0; s < property.GetSrcObjectCount(); ++s) {
                const auto* texture = dynamic_cast<const FbxFileTexture*>(property.GetSrcObject(s));
                if (texture == nullptr)
                    continue;
                // A texture can sit on several properties or materials. Its record and its video
                // are made the first time it is met, while the property connection after this
                // block is made for each use.
                if (written.insert(texture->GetUniqueID()).second) {
                    objects.children.push_back(TextureRecord(*texture));
                    // Takes an id from the counter of the curve nodes, as the video has none from
                    // the scene.
                    const int64_t videoId = nextCurveNodeId++;
                    objects.children.push_back(VideoRecord(*texture, videoId));
                    textures += 2;
                    Connect(static_cast<uint64_t>(videoId), static_cast<int64_t>(texture->GetUniqueID()));
                }
                ConnectProperty(static_cast<int64_t>(texture->GetUniqueID()),
                                static_cast<int64_t>(material.GetUniqueID()), property.GetName());
            }
        }
    }

    // Needs no check against the written set for skins or clusters, because AddNode calls it once
    // per mesh, when the Geometry record is first written. Calling it for each node that shares
    // the mesh would repeat the same ids, which FromRecords refuses as duplicates.
    void AddSkins(const FbxMesh& mesh)
    {
        for (int d = 0; d < mesh.GetDeformerCount(FbxDeformer::eSkin); ++d) {
            const auto* skin = static_cast<const FbxSkin*>(mesh.GetDeformer(d, FbxDeformer::eSkin));
            objects.children.push_back(SkinRecord(*skin));
            ++deformers;
            Connect(skin->GetUniqueID(), static_cast<int64_t>(mesh.GetUniqueID()));
            for (int c = 0; c < skin->GetClusterCount(); ++c) {
                const FbxCluster* cluster = skin->GetCluster(c);
                objects.children.push_back(ClusterRecord(*cluster));
                ++deformers;
                Connect(cluster->GetUniqueID(), static_cast<int64_t>(skin->GetUniqueID()));
                // The bone's node is written as the child and the cluster as the parent, the
                // reverse of what one might expect. FromRecords tells this from an ordinary node
                // link by the parent being a cluster. The node may be written later than this
                // connection, since only its id is used.
                if (cluster->GetLink() != nullptr)
                    Connect(cluster->GetLink()->GetUniqueID(), static_cast<int64_t>(cluster->GetUniqueID()));
            }
        }
    }

    // The vertex-cache deformers of the mesh, each with its cache.
    void AddVertexCaches(const FbxMesh& mesh)
    {
        for (int d = 0; d < mesh.GetDeformerCount(FbxDeformer::eVertexCache); ++d) {
            const auto* deformer =
                static_cast<const FbxVertexCacheDeformer*>(mesh.GetDeformer(d, FbxDeformer::eVertexCache));
            objects.children.push_back(VertexCacheDeformerRecord(*deformer));
            ++deformers;
            Connect(deformer->GetUniqueID(), static_cast<int64_t>(mesh.GetUniqueID()));
            if (const FbxCache* cache = deformer->GetCache()) {
                // Deformers on different meshes may play the same cache, so its record is written
                // once while each deformer gets its own connection.
                if (written.insert(cache->GetUniqueID()).second) {
                    objects.children.push_back(CacheRecord(*cache));
                    ++caches;
                }
                Connect(cache->GetUniqueID(), static_cast<int64_t>(deformer->GetUniqueID()));
            }
        }
    }

    // Writes a node, then what hangs on it, then its children by recursion, so a parent's record
    // precedes those of its children. The parent id is that of the node above, or 0 for nodes
    // directly under the scene's root.
    void AddNode(const FbxNode& node, int64_t parentId)
    {
        // This reference and the property block below it are finished with before the attribute,
        // mesh or materials are appended. Those appends can move the records, so later additions
        // to the model belong above them.
        FbxRecord& model = objects.Add("Model");
        ++models;
        AddObjectHead(model, node, "Model", ModelType(node));
        model.Add("Version").AddInt(kModelVersion);
        FbxRecord& properties = model.Add("Properties70");
        AddVectorP(properties, "Lcl Translation", "Lcl Translation", node.LclTranslation.Get());
        AddVectorP(properties, "Lcl Rotation", "Lcl Rotation", node.LclRotation.Get());
        AddVectorP(properties, "Lcl Scaling", "Lcl Scaling", node.LclScaling.Get());
        model.Add("Shading").AddValue(FbxRecordValue::Integer(Type::Bool, 1));
        model.Add("Culling").AddString("CullingOff");
        Connect(node.GetUniqueID(), parentId);
        nodes.push_back(&node);
        // Cameras and skeletons get a NodeAttribute record. A mesh is written as a Geometry record
        // instead, and a node of another kind is described by its Model record alone.
        if (const FbxNodeAttribute* attribute = node.GetNodeAttribute();
            attribute != nullptr && (attribute->GetAttributeType() == FbxNodeAttribute::eCamera ||
                                     attribute->GetAttributeType() == FbxNodeAttribute::eSkeleton)) {
            if (written.insert(attribute->GetUniqueID()).second)
                objects.children.push_back(NodeAttributeRecord(*attribute, ModelType(node)));
            Connect(attribute->GetUniqueID(), static_cast<int64_t>(node.GetUniqueID()));
        }
        if (const FbxMesh* mesh = node.GetMesh()) {
            // Skins and vertex caches belong to the mesh and not to the node, so they are written
            // together with the geometry, the first time the mesh is met.
            if (written.insert(mesh->GetUniqueID()).second) {
                objects.children.push_back(GeometryRecord(*mesh));
                ++geometries;
                AddSkins(*mesh);
                AddVertexCaches(*mesh);
            }
            Connect(mesh->GetUniqueID(), static_cast<int64_t>(node.GetUniqueID()));
        }
        // The order of the connections is the order of the node's materials.
        for (int m = 0; m < node.GetMaterialCount(); ++m) {
            const FbxSurfaceMaterial* material = node.GetMaterial(m);
            if (material == nullptr)
                continue;
            if (written.insert(material->GetUniqueID()).second) {
                objects.children.push_back(MaterialRecord(*material));
                ++materials;
                // Runs only when the material is first written, which keeps the connections of its
                // textures from being repeated for each node that uses it.
                AddTextures(*material);
            }
            Connect(material->GetUniqueID(), static_cast<int64_t>(node.GetUniqueID()));
        }
        for (int c = 0; c < node.GetChildCount(); ++c)
            AddNode(*node.GetChild(c), static_cast<int64_t>(node.GetUniqueID()));
    }
};

// Types the scene does not contain get no entry.
void AddDefinition(FbxRecord& definitions, const char* type, int count)
{
    if (count == 0)
        return;
    definitions.Add("ObjectType").AddString(type).Add("Count").AddInt(count);
}

// ---- reading

std::string BareName(const std::string& text)
{
    // Cuts at the first separator, which removes the class that ObjectName appended. A text
    // without a separator is returned whole.
    const size_t at = text.find(kFbxNameClassSeparator);
    return at == std::string::npos ? text : text.substr(0, at);
}

// Gives an empty text for a null record, a missing position or a value that is not text, so the
// result of Find can be passed straight in. The static string lets it return a reference in those
// cases too; otherwise the reference points into the record and lives as long as the record does.
const std::string& TextOf(const FbxRecord* record, size_t index = 0)
{
    static const std::string empty;
    if (record == nullptr || index >= record->values.size() || !record->values[index].IsText())
        return empty;
    return record->values[index].AsText();
}

// The numbers of the Properties70 entry of that name, or none.
std::vector<double> PropertyNumbers(const FbxRecord& object, const char* name)
{
    const FbxRecord* properties = object.Find("Properties70");
    if (properties == nullptr)
        return {};
    for (const FbxRecord* p : properties->FindAll("P")) {
        if (TextOf(p) != name)
            continue;
        std::vector<double> numbers;
        // Starts behind the name, type, subtype and flags. Text values are skipped, so the result
        // can be shorter than the entry. The first entry of the wanted name decides, even if it
        // holds no numbers.
        for (size_t i = 4; i < p->values.size(); ++i) {
            if (p->values[i].IsInteger() || p->values[i].IsReal())
                numbers.push_back(p->values[i].AsDouble());
        }
        return numbers;
    }
    return {};
}

// Leaves v as it was when the property is missing or has fewer than three numbers. Callers use
// this to keep defaults, such as a scaling of 1, 1, 1, without testing the result.
bool PropertyVector(const FbxRecord& object, const char* name, FbxDouble3& v)
{
    const std::vector<double> n = PropertyNumbers(object, name);
    if (n.size() < 3)
        return false;
    v = FbxDouble3(n[0], n[1], n[2]);
    return true;
}

bool PropertyNumber(const FbxRecord& object, const char* name, double& v)
{
    const std::vector<double> n = PropertyNumbers(object, name);
    if (n.empty())
        return false;
    v = n[0];
    return true;
}

// One layer element as read, before there is a mesh to put it on. The direct values are still a
// flat run of numbers, three per normal and two per UV; material layers use the indices and leave
// the direct values empty.
struct ParsedLayer {
    std::string name;
    FbxLayerElement::EMappingMode mapping = FbxLayerElement::eByPolygonVertex;
    FbxLayerElement::EReferenceMode reference = FbxLayerElement::eDirect;
    std::vector<double> direct;
    std::vector<int64_t> index;
};

// A mesh as read and checked. The points are a flat run of x, y, z, and the polygon vertices keep
// their stored form, with a negative entry closing each polygon.
struct ParsedGeometry {
    std::string name;
    std::vector<double> points;
    std::vector<int64_t> polygonVertices;
    std::vector<ParsedLayer> normals, uvs, materials;
    // The number of closed polygons, counted from the negative entries. ParseLayer compares
    // ByPolygon layers with it, so it must be complete before a layer is read.
    size_t polygons = 0;
};

// The defaults are the identity transform and stay in place for parts the record does not list.
struct ParsedModel {
    std::string name, type;
    FbxDouble3 translation{0, 0, 0}, rotation{0, 0, 0}, scaling{1, 1, 1};
};

// The indices and weights have equal lengths once ParseCluster has succeeded. Whether the indices
// exist in the mesh is checked later, in FromRecords, when the connections show which mesh is
// meant.
struct ParsedCluster {
    std::string name;
    std::vector<int64_t> indices;
    std::vector<double> weights;
    FbxAMatrix transform, transformLink;
};

struct ParsedSkin {
    std::string name;
    FbxSkin::EType type = FbxSkin::eLinear;
};

bool ParseMatrix(const FbxRecord& record, const char* name, FbxAMatrix& m, std::string& error)
{
    const FbxRecord* values = record.Find(name);
    // A missing matrix is accepted and leaves m with its initial value. Only a matrix of the wrong
    // length is an error.
    if (values == nullptr || values->values.empty())
        return true;
    const std::vector<double> v = values->values[0].AsDoubles();
    if (v.size() != kMatrixValues) {
        error = std::string("The FBX file has a cluster ") + name + " of " + std::to_string(v.size()) + " values.";
        return false;
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            m.Set(r, c, v[size_t(r * 4 + c)]);
    }
    return true;
}

bool ParseCluster(const FbxRecord& record, ParsedCluster& cluster, std::string& error)
{
    cluster.name = BareName(TextOf(&record, 1));
    if (const FbxRecord* r = record.Find("Indexes"); r != nullptr && !r->values.empty())
        cluster.indices = r->values[0].AsInts();
    if (const FbxRecord* r = record.Find("Weights"); r != nullptr && !r->values.empty())
        cluster.weights = r->values[0].AsDoubles();
    // Checked here because the build step walks the indices and reads the weight at the same
    // position without a test of its own.
    if (cluster.indices.size() != cluster.weights.size()) {
        error = "The FBX cluster \"" + cluster.name + "\" has " + std::to_string(cluster.indices.size()) +
                " indices but " + std::to_string(cluster.weights.size()) + " weights.";
        return false;
    }
    return ParseMatrix(record, "Transform", cluster.transform, error) &&
           ParseMatrix(record, "TransformLink", cluster.transformLink, error);
}

// All three vectors have one entry per key after ParseCurve succeeds, so a key can be put together
// from a single position.
struct ParsedCurve {
    std::vector<int64_t> times;
    std::vector<double> values;
    std::vector<FbxAnimCurveDef::EInterpolationType> interpolations;
};

// Constant is tested before linear, so flags with both set give constant. Cubic is what remains
// when neither bit is set, which covers flags of 0. Other bits of the flags are ignored.
FbxAnimCurveDef::EInterpolationType InterpolationOf(int64_t flags)
{
    if (flags & FbxAnimCurveDef::eInterpolationConstant)
        return FbxAnimCurveDef::eInterpolationConstant;
    if (flags & FbxAnimCurveDef::eInterpolationLinear)
        return FbxAnimCurveDef::eInterpolationLinear;
    return FbxAnimCurveDef::eInterpolationCubic;
}

bool ParseCurve(const FbxRecord& record, ParsedCurve& curve, std::string& error)
{
    if (const FbxRecord* r = record.Find("KeyTime"); r != nullptr && !r->values.empty())
        curve.times = r->values[0].AsInts();
    if (const FbxRecord* r = record.Find("KeyValueFloat"); r != nullptr && !r->values.empty())
        curve.values = r->values[0].AsDoubles();
    if (curve.times.size() != curve.values.size()) {
        error = "An FBX animation curve has " + std::to_string(curve.times.size()) + " key times but " +
                std::to_string(curve.values.size()) + " values.";
        return false;
    }
    for (double v : curve.values) {
        // Keys are stored as float, and converting a double beyond the float range is undefined in
        // C++. The test comes before the narrowing in FromRecords; an infinite value fails it as
        // well.
        if (std::fabs(v) > std::numeric_limits<float>::max()) {
            error = "An FBX animation curve has a value out of range.";
            return false;
        }
    }
    // Flags are shared by runs of keys, their lengths in the reference counts.
    std::vector<int64_t> flags, counts;
    if (const FbxRecord* r = record.Find("KeyAttrFlags"); r != nullptr && !r->values.empty())
        flags = r->values[0].AsInts();
    if (const FbxRecord* r = record.Find("KeyAttrRefCount"); r != nullptr && !r->values.empty())
        counts = r->values[0].AsInts();
    // With the flags A, B, the counts 2, 3 and five keys, the result is A, A, B, B, B. The inner
    // loop stops at the number of keys, so a huge count in the file cannot make the vector grow
    // beyond it, and a count of zero or less adds nothing.
    for (size_t f = 0; f < flags.size() && f < counts.size(); ++f) {
        for (int64_t k = 0; k < counts[f] && curve.interpolations.size() < curve.times.size(); ++k)
            curve.interpolations.push_back(InterpolationOf(flags[f]));
    }
    // Keys not covered by any run, or a curve without flags, become cubic. This also gives the
    // vector exactly one entry per key, as the build step requires.
    curve.interpolations.resize(curve.times.size(), FbxAnimCurveDef::eInterpolationCubic);
    return true;
}

// Sets the object's properties of the names the record lists, each as the
// type the property holds.
void SetObjectProperties(const FbxRecord& record, FbxObject& object)
{
    const FbxRecord* properties = record.Find("Properties70");
    if (properties == nullptr)
        return;
    for (const FbxRecord* p : properties->FindAll("P")) {
        // Names the object does not have are skipped, so a file may list properties unknown to
        // this program. Five values are the least an entry with a value can have: the four texts
        // and the value itself.
        FbxProperty property = object.FindProperty(TextOf(p).c_str());
        if (!property.IsValid() || p->values.size() < 5)
            continue;
        // The type held now decides how the file's value is read, not the type named in the
        // record. A text is taken only for a string property, and a number is never written into a
        // string.
        const FbxPropertyValue current = property.GetValue();
        const FbxRecordValue& first = p->values[4];
        if (std::holds_alternative<FbxString>(current)) {
            if (first.IsText())
                property.SetValue(FbxString(first.AsText().c_str()));
            continue;
        }
        if (first.IsText())
            continue;
        if (std::holds_alternative<bool>(current)) {
            property.SetValue(first.AsInt() != 0);
        } else if (std::holds_alternative<int>(current)) {
            const int64_t n = first.AsInt();
            // A number that does not fit an int is dropped and the property keeps its value; a
            // plain cast would store some other number.
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                property.SetValue(static_cast<int>(n));
        } else if (std::holds_alternative<double>(current)) {
            // The vector case after this one needs seven values, four texts and three numbers, and
            // is skipped when the second or third component is a text.
            property.SetValue(first.AsDouble());
        } else if (p->values.size() >= 7 && !p->values[5].IsText() && !p->values[6].IsText()) {
            property.SetValue(FbxDouble3(first.AsDouble(), p->values[5].AsDouble(), p->values[6].AsDouble()));
        }
    }
}

// Holds just the name and the shading kind, and points at the record for the rest. The record
// belongs to the tree passed to FromRecords, so this struct must not outlive that call.
struct ParsedMaterial {
    std::string name;
    bool phong = true;
    const FbxRecord* record = nullptr;
};

// The reverse of MappingName, with three spellings accepted for the control point mapping. It
// returns false for other texts, an empty one included, and ParseLayer turns that into an error.
bool MappingOf(const std::string& name, FbxLayerElement::EMappingMode& mode)
{
    if (name == "ByVertice" || name == "ByVertex" || name == "ByControlPoint")
        mode = FbxLayerElement::eByControlPoint;
    else if (name == "ByPolygonVertex")
        mode = FbxLayerElement::eByPolygonVertex;
    else if (name == "ByPolygon")
        mode = FbxLayerElement::eByPolygon;
    else if (name == "AllSame")
        mode = FbxLayerElement::eAllSame;
    else
        return false;
    return true;
}

// Reads one layer element; width is the numbers per direct value (0 for
// the material layer, which has only indices).
bool ParseLayer(const FbxRecord& record, const char* directName, const char* indexName, size_t width,
                const ParsedGeometry& geometry, ParsedLayer& layer, std::string& error)
{
    layer.name = TextOf(record.Find("Name"));
    const std::string mapping = TextOf(record.Find("MappingInformationType"));
    if (!MappingOf(mapping, layer.mapping)) {
        error = "The FBX file has a " + record.name + " of the unknown mapping \"" + mapping + "\".";
        return false;
    }
    const std::string reference = TextOf(record.Find("ReferenceInformationType"));
    layer.reference = reference == "Direct" ? FbxLayerElement::eDirect : FbxLayerElement::eIndexToDirect;
    // The number of entries the mapping calls for. A single quad has four points, four polygon
    // vertices and one polygon, so the expected count is 4 by control point, 4 by polygon vertex
    // and 1 by polygon. All-same layers keep the 1.
    size_t expected = 1;
    switch (layer.mapping) {
    case FbxLayerElement::eByControlPoint: expected = geometry.points.size() / 3; break;
    case FbxLayerElement::eByPolygonVertex: expected = geometry.polygonVertices.size(); break;
    case FbxLayerElement::eByPolygon: expected = geometry.polygons; break;
    default: break;
    }
    // Material layers pass a null name here, so their direct values stay empty.
    const FbxRecord* direct = directName ? record.Find(directName) : nullptr;
    if (direct != nullptr && !direct->values.empty())
        layer.direct = direct->values[0].AsDoubles();
    const FbxRecord* index = record.Find(indexName);
    if (index != nullptr && !index->values.empty())
        layer.index = index->values[0].AsInts();
    // A material layer counts as indexed whatever its reference text says, since indices are all
    // it has.
    const bool indexed = width == 0 || layer.reference != FbxLayerElement::eDirect;
    const size_t directCount = width == 0 ? 0 : layer.direct.size() / width;
    if (width != 0 && layer.direct.size() % width != 0) {
        error = "The FBX file has a " + record.name + " of an incomplete value.";
        return false;
    }
    // What is compared with the mesh depends on the reference: the indices when indexed, the
    // values when direct. Twelve numbers of width 3 are four direct normals, enough for a quad by
    // polygon vertex; with an index array the same four normals could serve any number of corners.
    const size_t count = indexed ? layer.index.size() : directCount;
    // A layer of all-same values may hold more than one.
    if (layer.mapping == FbxLayerElement::eAllSame ? count < 1 : count != expected) {
        error = "The FBX file has a " + record.name + " of " + std::to_string(count) + " values where the mesh needs " +
                std::to_string(expected) + ".";
        return false;
    }
    // Each index must name a complete value of this layer. Material indices cannot be tested this
    // way, because the materials hang on the model; FromRecords checks them once it knows the
    // connections.
    if (indexed && width != 0) {
        for (int64_t i : layer.index) {
            if (i < 0 || static_cast<size_t>(i) >= directCount) {
                error = "The FBX file has a " + record.name + " index out of range.";
                return false;
            }
        }
    }
    // The upper limit keeps the cast to int in FillLayer exact, and the lower one lets FromRecords
    // compare the index with a count after casting it to size_t.
    if (width == 0) {
        for (int64_t i : layer.index) {
            if (i < 0 || i > std::numeric_limits<int>::max()) {
                error = "The FBX file has a material index out of range.";
                return false;
            }
        }
    }
    return true;
}

// The order matters: points and polygon vertices are read and checked first, because ParseLayer
// takes its expected counts from them. The first failing check sets the error text and ends the
// reading.
bool ParseGeometry(const FbxRecord& record, ParsedGeometry& geometry, std::string& error)
{
    geometry.name = BareName(TextOf(&record, 1));
    const FbxRecord* vertices = record.Find("Vertices");
    if (vertices != nullptr && !vertices->values.empty())
        geometry.points = vertices->values[0].AsDoubles();
    const FbxRecord* indices = record.Find("PolygonVertexIndex");
    if (indices != nullptr && !indices->values.empty())
        geometry.polygonVertices = indices->values[0].AsInts();
    if (geometry.points.size() % 3 != 0) {
        error = "The FBX mesh \"" + geometry.name + "\" has an incomplete vertex.";
        return false;
    }
    const int64_t pointCount = static_cast<int64_t>(geometry.points.size() / 3);
    // BuildMesh passes counts and indices on as int, so both arrays have to fit that range.
    if (pointCount > std::numeric_limits<int>::max() ||
        geometry.polygonVertices.size() > size_t(std::numeric_limits<int>::max())) {
        error = "The FBX mesh \"" + geometry.name + "\" is too large.";
        return false;
    }
    for (int64_t i : geometry.polygonVertices) {
        // Decodes a closing corner: -4 stands for point 3, as 4 - 1 = 3. The decoded value is
        // compared with the point count, so in a mesh of four points -4 passes and -5 does not.
        const int64_t index = i < 0 ? -i - 1 : i;
        if (index >= pointCount) {
            error = "The FBX mesh \"" + geometry.name + "\" names a vertex it does not have.";
            return false;
        }
        // Adds 1 for a closing corner and 0 for any other, so the sum is the number of polygons.
        geometry.polygons += i < 0;
    }
    // Without a negative entry at the end, BuildMesh would begin a polygon and never end it. A
    // mesh without polygons passes.
    if (!geometry.polygonVertices.empty() && geometry.polygonVertices.back() >= 0) {
        error = "The last polygon of the FBX mesh \"" + geometry.name + "\" is not closed.";
        return false;
    }
    for (const FbxRecord* r : record.FindAll("LayerElementNormal")) {
        // The layer is put into the list first and parsed in place. If it fails, the half-read
        // entry does no harm, since FromRecords gives up before building.
        geometry.normals.emplace_back();
        if (!ParseLayer(*r, "Normals", "NormalsIndex", 3, geometry, geometry.normals.back(), error))
            return false;
    }
    for (const FbxRecord* r : record.FindAll("LayerElementUV")) {
        geometry.uvs.emplace_back();
        if (!ParseLayer(*r, "UV", "UVIndex", 2, geometry, geometry.uvs.back(), error))
            return false;
    }
    for (const FbxRecord* r : record.FindAll("LayerElementMaterial")) {
        geometry.materials.emplace_back();
        if (!ParseLayer(*r, nullptr, "Materials", 0, geometry, geometry.materials.back(), error))
            return false;
    }
    return true;
}

// Shared by normals, UVs and materials. The direct values differ in type between them, so
// BuildMesh adds those itself.
template <class Element>
void FillLayer(Element& element, const ParsedLayer& layer)
{
    element.SetMappingMode(layer.mapping);
    element.SetReferenceMode(layer.reference);
    for (int64_t i : layer.index)
        element.GetIndexArray().Add(static_cast<int>(i));
}

// Relies on the checks in ParseGeometry and tests nothing again: the points come in threes, the
// indices exist, the last polygon is closed and the layers have the right counts.
FbxMesh* BuildMesh(FbxScene& scene, const ParsedGeometry& g)
{
    FbxMesh* mesh = FbxMesh::Create(&scene, g.name.c_str());
    const int count = static_cast<int>(g.points.size() / 3);
    mesh->InitControlPoints(count);
    for (int i = 0; i < count; ++i)
        mesh->SetControlPointAt(FbxVector4(g.points[3 * i], g.points[3 * i + 1], g.points[3 * i + 2]), i);
    // Tells whether a polygon is under way. For the entries 0, 1, -3, 2, 3, -1 a polygon begins at
    // 0 and ends at -3 with point 2, and the next begins at 2 and ends at -1 with point 0.
    bool open = false;
    for (int64_t i : g.polygonVertices) {
        if (!open)
            mesh->BeginPolygon();
        open = true;
        mesh->AddPolygon(static_cast<int>(i < 0 ? -i - 1 : i));
        if (i < 0) {
            mesh->EndPolygon();
            open = false;
        }
    }
    for (const ParsedLayer& layer : g.normals) {
        FbxLayerElementNormal* element = mesh->CreateElementNormal();
        element->SetName(layer.name.c_str());
        FillLayer(*element, layer);
        // Normals are stored with three numbers, so the fourth component is set to 0. The bound i
        // + 2 keeps the reads inside the array.
        for (size_t i = 0; i + 2 < layer.direct.size(); i += 3)
            element->GetDirectArray().Add(FbxVector4(layer.direct[i], layer.direct[i + 1], layer.direct[i + 2], 0.0));
    }
    for (const ParsedLayer& layer : g.uvs) {
        FbxLayerElementUV* element = mesh->CreateElementUV(layer.name.c_str());
        FillLayer(*element, layer);
        for (size_t i = 0; i + 1 < layer.direct.size(); i += 2)
            element->GetDirectArray().Add(FbxVector2(layer.direct[i], layer.direct[i + 1]));
    }
    for (const ParsedLayer& layer : g.materials) {
        FbxLayerElementMaterial* element = mesh->CreateElementMaterial();
        element->SetName(layer.name.c_str());
        FillLayer(*element, layer);
    }
    return mesh;
}

FbxSurfaceMaterial* BuildMaterial(FbxScene& scene, const ParsedMaterial& parsed)
{
    // Two views of one object: for a Phong material both pointers name the same object, and for a
    // Lambert one phong stays null, which skips the specular part below.
    FbxSurfaceLambert* lambert = nullptr;
    FbxSurfacePhong* phong = nullptr;
    if (parsed.phong)
        lambert = phong = FbxSurfacePhong::Create(&scene, parsed.name.c_str());
    else
        lambert = FbxSurfaceLambert::Create(&scene, parsed.name.c_str());
    const FbxRecord& r = *parsed.record;
    FbxDouble3 v;
    double n = 0;
    // Each value is set only if the record has it, so missing ones keep what the new material
    // starts with. The locals v and n are shared by all the reads, which works because a failed
    // read does not lead to a Set.
    if (PropertyVector(r, FbxSurfaceMaterial::sEmissive, v))
        lambert->Emissive.Set(v);
    if (PropertyVector(r, FbxSurfaceMaterial::sAmbient, v))
        lambert->Ambient.Set(v);
    if (PropertyVector(r, FbxSurfaceMaterial::sDiffuse, v))
        lambert->Diffuse.Set(v);
    if (PropertyNumber(r, FbxSurfaceMaterial::sDiffuseFactor, n))
        lambert->DiffuseFactor.Set(n);
    if (PropertyNumber(r, FbxSurfaceMaterial::sTransparencyFactor, n))
        lambert->TransparencyFactor.Set(n);
    if (phong != nullptr) {
        if (PropertyVector(r, FbxSurfaceMaterial::sSpecular, v))
            phong->Specular.Set(v);
        if (PropertyNumber(r, FbxSurfaceMaterial::sSpecularFactor, n))
            phong->SpecularFactor.Set(n);
        if (PropertyNumber(r, FbxSurfaceMaterial::sShininess, n))
            phong->Shininess.Set(n);
    }
    return lambert;
}

} // namespace

// The top-level records are made in the order they appear in the result. References such as header
// and global are used up before the next record is added to the root, since adding may move the
// earlier ones.
FbxRecord FbxSceneRecords::ToRecords(const FbxScene& scene, uint32_t version)
{
    FbxRecord root;
    FbxRecord& header = root.Add("FBXHeaderExtension");
    header.Add("FBXHeaderVersion").AddInt(kFbxHeaderVersion);
    header.Add("FBXVersion").AddInt(version);
    header.Add("Creator").AddString("Quilvanix");

    FbxRecord& global = root.Add("GlobalSettings");
    global.Add("Version").AddInt(kGlobalSettingsVersion);
    FbxRecord& globalProperties = global.Add("Properties70");
    AddIntP(globalProperties, "UpAxis", kUpAxis);
    AddIntP(globalProperties, "UpAxisSign", 1);
    AddIntP(globalProperties, "FrontAxis", kFrontAxis);
    AddIntP(globalProperties, "FrontAxisSign", 1);
    AddIntP(globalProperties, "CoordAxis", kCoordAxis);
    AddIntP(globalProperties, "CoordAxisSign", 1);
    AddP(globalProperties, "UnitScaleFactor", "double", "Number", "")
        .AddDouble(scene.GetGlobalSettings().GetSystemUnit().GetScaleFactor());
    AddP(globalProperties, "TimeMode", "enum", "", "").AddInt(scene.GetGlobalSettings().GetTimeMode());
    AddP(globalProperties, "CustomFrameRate", "double", "Number", "")
        .AddDouble(scene.GetGlobalSettings().GetCustomFrameRate());

    FbxRecord& documents = root.Add("Documents");
    documents.Add("Count").AddInt(1);
    FbxRecord& document = documents.Add("Document");
    document.AddLong(static_cast<int64_t>(scene.GetUniqueID())).AddString("Scene").AddString("Scene");
    // The scene's root node gets no Model record. It is known by this id alone, and nodes without
    // another parent are connected to it.
    document.Add("RootNode").AddLong(kSceneRootId);

    // The walk runs before Definitions is written, because that record holds the counts. The
    // writer keeps its records apart, so they can still follow Definitions in the root.
    SceneWriter writer;
    if (const FbxNode* sceneRoot = scene.GetRootNode()) {
        for (int c = 0; c < sceneRoot->GetChildCount(); ++c)
            writer.AddNode(*sceneRoot->GetChild(c), kSceneRootId);
    }
    writer.AddAnimation(scene);
    FbxRecord& definitions = root.Add("Definitions");
    definitions.Add("Version").AddInt(kDefinitionsVersion);
    definitions.Add("Count").AddInt(writer.models + writer.geometries + writer.materials + writer.deformers);
    AddDefinition(definitions, "Model", writer.models);
    AddDefinition(definitions, "Geometry", writer.geometries);
    AddDefinition(definitions, "Material", writer.materials);
    AddDefinition(definitions, "Deformer", writer.deformers);
    AddDefinition(definitions, "Cache", writer.caches);
    AddDefinition(definitions, "AnimationStack", writer.animations);
    AddDefinition(definitions, "Texture", writer.textures);
    root.children.push_back(std::move(writer.objects));
    root.children.push_back(std::move(writer.connections));
    return root;
}

// Returns false with a text in error if the records do not hold together. Those returns all come
// before the first Create call, and after that point an incomplete link leads to an object being
// left out, not to a failure. The tree must stay alive during the call, as several maps point into
// it.
bool FbxSceneRecords::FromRecords(const FbxRecord& root, FbxScene& scene, std::string& error)
{
    std::map<int64_t, ParsedModel> models;
    std::map<int64_t, ParsedGeometry> geometries;
    std::map<int64_t, ParsedMaterial> materials;
    std::map<int64_t, ParsedSkin> skins;
    std::map<int64_t, ParsedCluster> clusters;
    // The maps are sorted by id, which says nothing about the order in the file. These lists keep
    // that order, and the build loops follow them so that the objects are created in the order
    // they were listed.
    std::vector<int64_t> skinOrder, clusterOrder;
    std::map<int64_t, const FbxRecord*> stacks;
    std::map<int64_t, std::string> layers;
    std::set<int64_t> curveNodes;
    std::map<int64_t, ParsedCurve> curves;
    std::vector<int64_t> stackOrder, layerOrder, curveOrder;
    std::map<int64_t, const FbxRecord*> textures;
    std::vector<int64_t> textureOrder;
    std::map<int64_t, const FbxRecord*> attributes;
    std::map<int64_t, const FbxRecord*> vertexCaches, caches;
    std::vector<int64_t> vertexCacheOrder;
    std::vector<int64_t> modelOrder, geometryOrder, materialOrder;
    // Holds the root's id from the start, so an object that claims the id 0 is refused as a
    // duplicate. If it were let in, a connection to 0 could mean either that object or the scene's
    // root.
    std::set<int64_t> ids{kSceneRootId};
    if (const FbxRecord* objects = root.Find("Objects")) {
        for (const FbxRecord& object : objects->children) {
            const std::string& subtype = TextOf(&object, 2);
            const bool known = object.name == "Model" || object.name == "Material" ||
                               (object.name == "Geometry" && subtype == "Mesh") ||
                               (object.name == "Deformer" &&
                                (subtype == "Skin" || subtype == "Cluster" || subtype == "VertexCacheDeformer")) ||
                               object.name == "Cache" || object.name == "AnimationStack" ||
                               object.name == "AnimationLayer" || object.name == "AnimationCurveNode" ||
                               object.name == "AnimationCurve" || object.name == "Texture" ||
                               (object.name == "NodeAttribute" && (subtype == "Camera" || subtype == "LimbNode"));
            // Skipped before the id is looked at, so a record of an unread kind is no error even
            // without an id, and its connections later match no map.
            if (!known)
                continue;
            if (object.values.size() < 2 || !object.values[0].IsInteger()) {
                error = "The FBX file has a " + object.name + " without its id.";
                return false;
            }
            const int64_t id = object.values[0].AsInt();
            if (!ids.insert(id).second) {
                error = "The FBX file has two objects of the id " + std::to_string(id) + ".";
                return false;
            }
            if (object.name == "Model") {
                ParsedModel& model = models[id];
                model.name = BareName(TextOf(&object, 1));
                model.type = TextOf(&object, 2);
                // The results are ignored on purpose: a missing property leaves the identity
                // default of ParsedModel.
                PropertyVector(object, "Lcl Translation", model.translation);
                PropertyVector(object, "Lcl Rotation", model.rotation);
                PropertyVector(object, "Lcl Scaling", model.scaling);
                modelOrder.push_back(id);
            } else if (object.name == "NodeAttribute") {
                attributes[id] = &object;
            } else if (object.name == "Texture") {
                textures[id] = &object;
                textureOrder.push_back(id);
            } else if (object.name == "AnimationStack") {
                stacks[id] = &object;
                stackOrder.push_back(id);
            } else if (object.name == "AnimationLayer") {
                layers[id] = BareName(TextOf(&object, 1));
                layerOrder.push_back(id);
            } else if (object.name == "AnimationCurveNode") {
                curveNodes.insert(id);
            } else if (object.name == "AnimationCurve") {
                if (!ParseCurve(object, curves[id], error))
                    return false;
                curveOrder.push_back(id);
            } else if (object.name == "Deformer" && subtype == "VertexCacheDeformer") {
                vertexCaches[id] = &object;
                vertexCacheOrder.push_back(id);
            } else if (object.name == "Cache") {
                caches[id] = &object;
            } else if (object.name == "Deformer" && subtype == "Skin") {
                ParsedSkin& skin = skins[id];
                skin.name = BareName(TextOf(&object, 1));
                const std::string& type = TextOf(object.Find("SkinningType"));
                skin.type = type == "Rigid"            ? FbxSkin::eRigid
                            : type == "DualQuaternion" ? FbxSkin::eDualQuaternion
                            : type == "Blend"          ? FbxSkin::eBlend
                                                       : FbxSkin::eLinear;
                skinOrder.push_back(id);
            } else if (object.name == "Deformer") {
                // Just clusters arrive here. The test at the top of the loop lets three deformer
                // subtypes through, and the branches above have taken the other two.
                if (!ParseCluster(object, clusters[id], error))
                    return false;
                clusterOrder.push_back(id);
            } else if (object.name == "Geometry") {
                if (!ParseGeometry(object, geometries[id], error))
                    return false;
                geometryOrder.push_back(id);
            } else {
                // The remaining kind is Material. Anything added to the list of known kinds needs
                // a branch of its own above, or it would be read as a material.
                ParsedMaterial& material = materials[id];
                material.name = BareName(TextOf(&object, 1));
                // Only the exact text "lambert" gives a Lambert material; a missing or different
                // shading model is read as Phong.
                material.phong = TextOf(object.Find("ShadingModel")) != "lambert";
                material.record = &object;
                materialOrder.push_back(id);
            }
        }
    }

    // Connections between objects this layer reads; others are left out.
    std::map<int64_t, int64_t> parentOf, geometryOf, skinGeometry, clusterSkin, clusterLink, layerStack, curveNodeLayer;
    // Curve node to model and property; curve to curve node and channel.
    std::map<int64_t, std::pair<int64_t, std::string>> curveNodeTarget, curveChannel;
    std::multimap<int64_t, std::pair<int64_t, std::string>> textureTargets;
    std::map<int64_t, int64_t> attributeOf, vertexCacheGeometry, cacheOf;
    std::map<int64_t, std::vector<int64_t>> childrenOf, materialsOf;
    std::vector<int64_t> rootChildren;
    if (const FbxRecord* connections = root.Find("Connections")) {
        for (const FbxRecord* c : connections->FindAll("C")) {
            // A connection has its kind, child, parent and perhaps a property, in that order. The
            // kind is not tested: what the two ids belong to decides the meaning, along with the
            // property where one is needed.
            if (c->values.size() < 3 || !c->values[1].IsInteger() || !c->values[2].IsInteger())
                continue;
            const int64_t child = c->values[1].AsInt();
            const int64_t parent = c->values[2].AsInt();
            // An id belongs to one kind of object, so at most one branch below fits a connection.
            // A model may be the child of a model or of a cluster, and there the parent's kind
            // tells the two apart.
            const bool parentIsModel = models.count(parent) != 0;
            if (models.count(child) != 0 && (parentIsModel || parent == kSceneRootId)) {
                // A model has one parent: the first connection wins.
                if (parentOf.count(child) != 0 || child == parent)
                    continue;
                parentOf[child] = parent;
                (parentIsModel ? childrenOf[parent] : rootChildren).push_back(child);
            } else if (geometries.count(child) != 0 && parentIsModel) {
                // Keyed by the model, and emplace keeps an existing entry, so a model takes the
                // first mesh connected to it while one mesh can serve several models.
                geometryOf.emplace(parent, child);
            } else if (materials.count(child) != 0 && parentIsModel) {
                // Appended in file order, since the position in this list is the number that
                // material layers refer to.
                materialsOf[parent].push_back(child);
            } else if (attributes.count(child) != 0 && parentIsModel) {
                attributeOf.emplace(parent, child);
            } else if (textures.count(child) != 0 && materials.count(parent) != 0 && !TextOf(c, 3).empty()) {
                // A multimap, because one texture may be connected to several properties and
                // materials.
                textureTargets.emplace(child, std::make_pair(parent, TextOf(c, 3)));
            } else if (layers.count(child) != 0 && stacks.count(parent) != 0) {
                layerStack.emplace(child, parent);
            } else if (curveNodes.count(child) != 0 && layers.count(parent) != 0) {
                curveNodeLayer.emplace(child, parent);
            } else if (curveNodes.count(child) != 0 && parentIsModel && !TextOf(c, 3).empty()) {
                curveNodeTarget.emplace(child, std::make_pair(parent, TextOf(c, 3)));
            } else if (curves.count(child) != 0 && curveNodes.count(parent) != 0 &&
                       TextOf(c, 3).rfind(kChannelPrefix, 0) == 0) {
                // Strips the two characters of the prefix, so "d|X" leaves the channel "X". The
                // test above admits only names that begin with the prefix.
                curveChannel.emplace(child, std::make_pair(parent, TextOf(c, 3).substr(kChannelPrefix.size())));
            } else if (vertexCaches.count(child) != 0 && geometries.count(parent) != 0) {
                vertexCacheGeometry.emplace(child, parent);
            } else if (caches.count(child) != 0 && vertexCaches.count(parent) != 0) {
                cacheOf.emplace(parent, child);
            } else if (skins.count(child) != 0 && geometries.count(parent) != 0) {
                skinGeometry.emplace(child, parent);
            } else if (clusters.count(child) != 0 && skins.count(parent) != 0) {
                clusterSkin.emplace(child, parent);
            } else if (models.count(child) != 0 && clusters.count(parent) != 0) {
                // Turned round compared with the skin links: the cluster is the parent in the file
                // but the key here, so a cluster gets at most one bone while a model can be the
                // bone of many clusters.
                clusterLink.emplace(parent, child);
            }
        }
    }
    // A loop of parents would have no way to the root.
    for (const auto& [id, model] : models) {
        // Climbs from each model towards the root and counts the steps. Without a loop, n models
        // allow at most n - 1 steps, so exceeding n proves one. With two models that are each
        // other's parent, the climb is stopped at step 3. The count test in the loop condition
        // keeps the lookup from inserting new entries.
        int64_t at = id;
        for (size_t steps = 0; parentOf.count(at) != 0 && parentOf[at] != kSceneRootId; ++steps) {
            at = parentOf[at];
            if (steps > models.size()) {
                error = "The models of the FBX file are their own parents.";
                return false;
            }
        }
    }
    // Material layers index the materials of every model that uses the mesh.
    for (const auto& [modelId, geometryId] : geometryOf) {
        // A model with two materials allows the indices 0 and 1. ParseLayer has already refused
        // negative indices, so the cast below cannot turn one into a large number.
        const size_t count = materialsOf.count(modelId) ? materialsOf[modelId].size() : 0;
        for (const ParsedLayer& layer : geometries[geometryId].materials) {
            for (int64_t i : layer.index) {
                if (static_cast<size_t>(i) >= count) {
                    error = "The FBX mesh \"" + geometries[geometryId].name + "\" uses a material its model lacks.";
                    return false;
                }
            }
        }
    }
    // A cluster's indices name control points of the mesh its skin deforms.
    for (const auto& [clusterId, skinId] : clusterSkin) {
        const auto g = skinGeometry.find(skinId);
        // A skin without a mesh counts as having no points, so a cluster in it passes only if it
        // has no indices.
        const size_t points = g == skinGeometry.end() ? 0 : geometries[g->second].points.size() / 3;
        for (int64_t i : clusters[clusterId].indices) {
            if (i < 0 || static_cast<size_t>(i) >= points) {
                error = "The FBX cluster \"" + clusters[clusterId].name + "\" names a vertex its mesh does not have.";
                return false;
            }
        }
    }
    FbxNode* sceneRoot = scene.GetRootNode();
    if (sceneRoot == nullptr) {
        error = "The scene has no root node.";
        return false;
    }

    // Everything checked: the objects are made.
    std::map<int64_t, FbxNode*> nodes;
    // All nodes are made before anything refers to them: clusters link to them, children are
    // attached to them, and curves look up their properties.
    for (int64_t id : modelOrder) {
        const ParsedModel& model = models[id];
        FbxNode* node = FbxNode::Create(&scene, model.name.c_str());
        node->LclTranslation.Set(model.translation);
        node->LclRotation.Set(model.rotation);
        node->LclScaling.Set(model.scaling);
        nodes[id] = node;
    }
    std::map<int64_t, FbxMesh*> meshes;
    for (int64_t id : geometryOrder)
        meshes[id] = BuildMesh(scene, geometries[id]);
    std::map<int64_t, FbxSurfaceMaterial*> builtMaterials;
    for (int64_t id : materialOrder)
        builtMaterials[id] = BuildMaterial(scene, materials[id]);
    // Skins on their meshes, clusters (of a skin on a mesh) in their skins.
    std::map<int64_t, FbxSkin*> builtSkins;
    for (int64_t id : skinOrder) {
        const auto g = skinGeometry.find(id);
        // A skin connected to no mesh is not created. It is then missing from builtSkins, which
        // makes the loop over the clusters leave out its clusters too.
        if (g == skinGeometry.end())
            continue;
        FbxSkin* skin = FbxSkin::Create(&scene, skins[id].name.c_str());
        skin->SetSkinningType(skins[id].type);
        meshes[g->second]->AddDeformer(skin);
        builtSkins[id] = skin;
    }
    // Vertex-cache deformers on their meshes, each with its cache file.
    std::map<int64_t, FbxCache*> builtCaches;
    for (int64_t id : vertexCacheOrder) {
        const auto g = vertexCacheGeometry.find(id);
        if (g == vertexCacheGeometry.end())
            continue;
        FbxVertexCacheDeformer* deformer =
            FbxVertexCacheDeformer::Create(&scene, BareName(TextOf(vertexCaches[id], 1)).c_str());
        SetObjectProperties(*vertexCaches[id], *deformer);
        meshes[g->second]->AddDeformer(deformer);
        const auto c = cacheOf.find(id);
        if (c == cacheOf.end())
            continue;
        // A reference to the map's slot, which is null on first use. The cache is created then and
        // stored through the reference, so that further deformers connected to the same cache
        // share one object.
        FbxCache*& cache = builtCaches[c->second];
        if (cache == nullptr) {
            const FbxRecord& record = *caches[c->second];
            cache = FbxCache::Create(&scene, BareName(TextOf(&record, 1)).c_str());
            std::string relative;
            std::string absolute;
            double type = 0;
            if (const FbxRecord* properties = record.Find("Properties70")) {
                for (const FbxRecord* p : properties->FindAll("P")) {
                    // Read by a loop of its own because PropertyNumbers skips text values.
                    if (p->values.size() > 4 && p->values[4].IsText()) {
                        if (TextOf(p) == "CacheFileName")
                            relative = p->values[4].AsText();
                        else if (TextOf(p) == "CacheFileAbsoluteName")
                            absolute = p->values[4].AsText();
                    }
                }
            }
            cache->SetCacheFileName(relative.c_str(), absolute.c_str());
            // If the record has no type, the 0 set above stays. Any number other than that of
            // eMaxPointCacheV2 gives a Maya cache.
            PropertyNumber(record, "CacheFileType", type);
            cache->SetCacheFileFormat(static_cast<int>(type) == FbxCache::eMaxPointCacheV2 ? FbxCache::eMaxPointCacheV2
                                                                                           : FbxCache::eMayaCache);
        }
        deformer->SetCache(cache);
    }
    for (int64_t id : clusterOrder) {
        const auto s = clusterSkin.find(id);
        // Needs the skins built above, so this loop must stay behind theirs. Clusters join their
        // skin in file order.
        if (s == clusterSkin.end() || builtSkins.count(s->second) == 0)
            continue;
        const ParsedCluster& parsed = clusters[id];
        FbxCluster* cluster = FbxCluster::Create(&scene, parsed.name.c_str());
        for (size_t i = 0; i < parsed.indices.size(); ++i)
            cluster->AddControlPointIndex(static_cast<int>(parsed.indices[i]), parsed.weights[i]);
        cluster->SetTransformMatrix(parsed.transform);
        cluster->SetTransformLinkMatrix(parsed.transformLink);
        if (const auto link = clusterLink.find(id); link != clusterLink.end())
            cluster->SetLink(nodes[link->second]);
        builtSkins[s->second]->AddCluster(cluster);
    }
    for (int64_t id : modelOrder) {
        FbxNode* node = nodes[id];
        // One attribute per node, by precedence: a connected mesh, then a connected camera, then
        // the model's own type. A skeleton is made from the type "LimbNode" and named after the
        // model, so its NodeAttribute record is not consulted. A model of another type without
        // mesh or camera gets no attribute.
        if (auto g = geometryOf.find(id); g != geometryOf.end()) {
            node->SetNodeAttribute(meshes[g->second]);
        } else if (auto a = attributeOf.find(id);
                   a != attributeOf.end() && TextOf(attributes[a->second], 2) == "Camera") {
            FbxCamera* camera = FbxCamera::Create(&scene, BareName(TextOf(attributes[a->second], 1)).c_str());
            SetObjectProperties(*attributes[a->second], *camera);
            node->SetNodeAttribute(camera);
        } else if (models[id].type == "LimbNode") {
            FbxSkeleton* skeleton = FbxSkeleton::Create(&scene, models[id].name.c_str());
            skeleton->SetSkeletonType(FbxSkeleton::eLimbNode);
            node->SetNodeAttribute(skeleton);
        } else if (models[id].type == "Null") {
            node->SetNodeAttribute(FbxNull::Create(&scene, models[id].name.c_str()));
        }
        // Added in the order of the connections, which makes the indices of the mesh's material
        // layers point to the right materials. For a model without any, the lookup creates an
        // empty list and the loop does nothing.
        for (int64_t m : materialsOf[id])
            node->AddMaterial(builtMaterials[m]);
        for (int64_t c : childrenOf[id])
            node->AddChild(nodes[c]);
    }
    for (int64_t id : modelOrder) {
        // Models that no connection gives a parent are placed under the root, behind those
        // connected to it, so none is left outside the tree.
        if (parentOf.count(id) == 0)
            rootChildren.push_back(id);
    }
    for (int64_t id : rootChildren)
        sceneRoot->AddChild(nodes[id]);

    // The file's unit and time mode; other settings keep the scene's.
    if (const FbxRecord* global = root.Find("GlobalSettings")) {
        FbxGlobalSettings& settings = scene.GetGlobalSettings();
        double value = 0;
        // Zero and negative units are ignored and the scene keeps its own.
        if (PropertyNumber(*global, "UnitScaleFactor", value) && value > 0)
            settings.SetSystemUnit(FbxSystemUnit(value));
        // The range is tested on the double before the casts, so the enum only receives a number
        // from 0 up to, but not including, eModesCount.
        if (PropertyNumber(*global, "TimeMode", value) && value >= 0 &&
            value < static_cast<double>(FbxTime::eModesCount))
            settings.SetTimeMode(static_cast<FbxTime::EMode>(static_cast<int>(value)));
        if (PropertyNumber(*global, "CustomFrameRate", value))
            settings.SetCustomFrameRate(value);
    }

    // File textures on the material properties they are connected to.
    for (int64_t id : textureOrder) {
        const FbxRecord& record = *textures[id];
        FbxFileTexture* texture = FbxFileTexture::Create(&scene, BareName(TextOf(&record, 1)).c_str());
        texture->SetFileName(TextOf(record.Find("FileName")).c_str());
        texture->SetRelativeFileName(TextOf(record.Find("RelativeFilename")).c_str());
        FbxDouble3 v;
        // A missing value leaves the new texture's own setting. The wrap modes below work the same
        // way: if present, 1 means clamp and any other number means repeat.
        if (PropertyVector(record, "Translation", v))
            texture->Translation.Set(v);
        if (PropertyVector(record, "Rotation", v))
            texture->Rotation.Set(v);
        if (PropertyVector(record, "Scaling", v))
            texture->Scaling.Set(v);
        double mode = 0;
        if (PropertyNumber(record, "WrapModeU", mode))
            texture->WrapModeU.Set(mode == 1 ? FbxTexture::eClamp : FbxTexture::eRepeat);
        if (PropertyNumber(record, "WrapModeV", mode))
            texture->WrapModeV.Set(mode == 1 ? FbxTexture::eClamp : FbxTexture::eRepeat);
        if (const FbxRecord* properties = record.Find("Properties70")) {
            // The UV set is a text, which PropertyNumbers would pass over, so its entry is looked
            // up here.
            for (const FbxRecord* p : properties->FindAll("P")) {
                if (TextOf(p) == "UVSet" && p->values.size() > 4 && p->values[4].IsText())
                    texture->UVSet.Set(FbxString(p->values[4].AsText().c_str()));
            }
        }
        // The materials have been built by now, so each target id gives an object. The texture is
        // connected to the property of that name, and a name the material does not have is
        // skipped. A texture without targets is still created.
        const auto [first, last] = textureTargets.equal_range(id);
        for (auto t = first; t != last; ++t) {
            FbxProperty property = builtMaterials[t->second.first]->FindProperty(t->second.second.c_str());
            if (property.IsValid())
                property.ConnectSrcObject(texture);
        }
    }

    // Stacks, their layers, and the curves of the models' properties.
    std::map<int64_t, FbxAnimLayer*> builtLayers;
    for (int64_t id : stackOrder) {
        const FbxRecord& record = *stacks[id];
        FbxAnimStack* stack = FbxAnimStack::Create(&scene, BareName(TextOf(&record, 1)).c_str());
        double ticks = 0;
        if (PropertyNumber(record, "LocalStart", ticks))
            stack->LocalStart.Set(ticks);
        if (PropertyNumber(record, "LocalStop", ticks))
            stack->LocalStop.Set(ticks);
        if (PropertyNumber(record, "ReferenceStart", ticks))
            stack->ReferenceStart.Set(ticks);
        if (PropertyNumber(record, "ReferenceStop", ticks))
            stack->ReferenceStop.Set(ticks);
        // The first stack of the file becomes the current one, unless the scene already had a
        // current stack, which is then kept.
        if (scene.GetCurrentAnimationStack() == nullptr)
            scene.SetCurrentAnimationStack(stack);
        for (int64_t layerId : layerOrder) {
            const auto s = layerStack.find(layerId);
            // Layers are created under the stack they are connected to, in file order. One
            // connected to no stack is not created, and its curves are dropped in the loop below
            // because builtLayers lacks it.
            if (s == layerStack.end() || s->second != id)
                continue;
            FbxAnimLayer* layer = FbxAnimLayer::Create(&scene, layers[layerId].c_str());
            stack->AddMember(layer);
            builtLayers[layerId] = layer;
        }
    }
    for (int64_t id : curveOrder) {
        // A curve reaches its property by two steps, from curve to curve node and from there to
        // both the layer and the model. If any link is missing the curve is left out and reading
        // goes on.
        const auto channel = curveChannel.find(id);
        if (channel == curveChannel.end())
            continue;
        const int64_t curveNode = channel->second.first;
        const auto layer = curveNodeLayer.find(curveNode);
        const auto target = curveNodeTarget.find(curveNode);
        if (layer == curveNodeLayer.end() || builtLayers.count(layer->second) == 0 || target == curveNodeTarget.end())
            continue;
        FbxProperty property = nodes[target->second.first]->FindProperty(target->second.second.c_str());
        if (!property.IsValid())
            continue;
        // The property hands out the curve for this layer and channel, so two curves connected to
        // the same property, layer and channel are not told apart by their ids here.
        FbxAnimCurve* curve = property.GetCurve(builtLayers[layer->second], channel->second.second.c_str(), true);
        if (curve == nullptr)
            continue;
        const ParsedCurve& parsed = curves[id];
        for (size_t k = 0; k < parsed.times.size(); ++k) {
            const FbxTime time(parsed.times[k]);
            // KeyAdd gives the position of the key for that time, and KeySet must use it and not
            // k, because the two need not agree when the file's times are unsorted or repeated.
            // The values and interpolations at k exist since ParseCurve made the three lists
            // equally long.
            const int index = curve->KeyAdd(time);
            curve->KeySet(index, time, static_cast<float>(parsed.values[k]), parsed.interpolations[k]);
        }
    }
    return true;
}
