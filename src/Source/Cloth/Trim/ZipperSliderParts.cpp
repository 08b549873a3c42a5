// The zipper slider's packages, size, arrangement, materials and record.
#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Cloth/Trim/ZipperSliderFile.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/UnRe/UnReTransformTransformer3D.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/Cloth/Trim/ZipperSlider";

// Key of the node hierarchy and of its older one-node form.
const char* const kNewTreeKey = "mapNewTF3D";
const char* const kOldTreeKey = "mapTF3D";
const char* const kPullerIndexKey = "uiPullerIndex";
// Keys of Transformer3D's record that the older form rewrites.
const char* const kChildrenKey = "listChildrenTransformer3D";
const char* const kShapesKey = "listMatShape";
const char* const kTypeKey = "enElementType";
// "uiPullerIndex" of a record that does not replace it.
constexpr unsigned int kUnsetPullerIndex = 2;
// Mesh scale per unit of size: a size-90 slider is read at scale 9.
constexpr float kScalePerSize = 10.0f * 0.01f;
// Specular exponent of a package's materials.
constexpr float kPackageShininess = 51.0f;
// Textures of this kind are dropped from a package's materials.
constexpr int kDroppedTextureKind = 11;

// Gauge sizes by the Library's size entry text.
float SizeOfGauge(const QString& text)
{
    struct Gauge {
        const char* name;
        float size;
    };
    static const Gauge kGauges[] = {{"#3", 90.0f}, {"#5", 110.0f}, {"#7", 130.0f}, {"#8", 155.0f}, {"#10", 175.0f}};
    for (const Gauge& gauge : kGauges) {
        if (text == QLatin1String(gauge.name))
            return gauge.size;
    }
    // "Custom" has no size of its own. The 0 it gives is one that SetSize does not scale by.
    kqAssert(text == QLatin1String("Custom"), kSource, __LINE__);
    return 0.0f;
}

void RefreshRenderData(MatShape* shape)
{
    if (shape != nullptr && shape->GetShape() != nullptr)
        InvalidateShapePositionBuffer(shape->GetShape());
}

// Moves the node by the translation before what it already does.
void TranslateNode(Transformer3D* node, const vec3& delta)
{
    if (node == nullptr)
        return;
    // The shift is multiplied on the left, so it runs along the parent's axes and a turn the node
    // already has does not bend it. A puller that was rotated keeps its rotation when its pivot
    // moves.
    node->SetLocalMatrix(Mat4Multiply(Mat4Translation(delta), node->GetLocalMatrix()));
    node->UpdateWorldMatrix();
}

vec3 TranslationOf(const mat4& m)
{
    // Elements 12 to 14 hold the translation.
    return vec3(m[12], m[13], m[14]);
}

void SetTranslation(mat4& m, const vec3& t)
{
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
}

// The first render shape the node holds; null when none.
MatShape* FirstMatShape(const Transformer3D* node)
{
    for (SceneObject* object : node->GetSceneObjects()) {
        if (auto* shape = dynamic_cast<MatShape*>(object))
            return shape;
    }
    return nullptr;
}

// The first child node; null when none.
Transformer3D* FirstChildNode(const Transformer3D* node)
{
    for (Transformer* child : node->GetChildren()) {
        if (auto* found = dynamic_cast<Transformer3D*>(child))
            return found;
    }
    return nullptr;
}

// The loader lists every render shape it reads with the Library; the slider
// owns its two, so they leave that list.
std::unique_ptr<MatShape> AdoptLoadedShape(MatShape* shape)
{
    SceneObjectVector<MatShape*>& listed = Library::GetInstance()->GetMaterialShapes();
    std::vector<MatShape*>& entries = listed;
    // The pointer has to leave the list before the slider owns the shape; otherwise the Library
    // would still list it after the slider deleted it.
    entries.erase(std::remove(entries.begin(), entries.end(), shape), entries.end());
    return std::unique_ptr<MatShape>(shape);
}

// Every render shape the load gave the node and its subtree: out of the
// Library's list and deleted.
void DeleteLoadedShapes(Transformer3D& root)
{
    std::vector<Transformer3D*> nodes;
    root.CollectSubtree(nodes);
    for (Transformer3D* node : nodes) {
        // Shapes are gathered first because RemoveSceneObject changes the list that the loop above
        // would be walking.
        std::vector<MatShape*> shapes;
        for (SceneObject* object : node->GetSceneObjects()) {
            if (auto* shape = dynamic_cast<MatShape*>(object))
                shapes.push_back(shape);
        }
        for (MatShape* shape : shapes) {
            node->RemoveSceneObject(shape);
            AdoptLoadedShape(shape).reset();
        }
        // Scene objects that are not render shapes are only detached here, not deleted.
        node->DetachSceneObjects();
    }
}

// Every child node the load made, with its subtree and their shapes.
void DeleteChildNodes(Transformer3D& node)
{
    // The children are copied out first, as deleting one changes the parent's list. Each child's
    // shapes go before the child, while its subtree can still be walked.
    std::vector<Transformer3D*> nodes;
    for (Transformer* child : node.GetChildren()) {
        if (auto* found = dynamic_cast<Transformer3D*>(child))
            nodes.push_back(found);
    }
    for (Transformer3D* child : nodes) {
        DeleteLoadedShapes(*child);
        Transformer3D::DeleteOwned(child);
    }
}

// A loaded image file: one file name in the folder.
QString LoadedImagePath(const QString& folder, const QString& storedName, QImage& image)
{
    const QString path = ZipperSliderFile::FileInFolder(folder, storedName);
    QImage loaded;
    // On failure image stays as it was and the empty path tells the caller that there is none.
    if (path.isEmpty() || !loaded.load(path))
        return {};
    image = loaded;
    return path;
}

// The list's rows from the shape's first mesh material: every row's front
// face a copy of it.
void BuildListFromShape(Material2DList& list, const MatShape* shape)
{
    const MatMesh* mesh = shape != nullptr ? shape->GetMatMeshAt(0) : nullptr;
    const Material* source = mesh != nullptr ? mesh->GetMaterial() : nullptr;
    if (source == nullptr)
        return;
    // Each row gets a material object of its own, so changing one row's colour leaves the others
    // alone. Without a source material the list stays as it is.
    for (int r = 0; r < list.GetRowCount(); ++r) {
        auto* face = new FaceMaterial();
        face->CopyFrom(*source);
        list.GetRow(r)->SetFace(kFaceFront, face);
    }
}

} // namespace

// --- Parts and queries. ---

ZipperSlider* ZipperSlider::GetPartKind(const MatShape* shape, int& kind)
{
    // Needed because a missing part's pointer is null as well: a null shape would otherwise match
    // it. For a shape of neither part, kind is left untouched.
    if (shape == nullptr)
        return nullptr;
    if (shape == pullerShape.get()) {
        kind = kPullerPartKind;
        return this;
    }
    if (shape == sliderShape.get()) {
        kind = kSliderPartKind;
        return this;
    }
    return nullptr;
}

void ZipperSlider::CollectShapes(std::vector<MatShape*>& shapes, QStringList& names, bool visibleOnly) const
{
    // Slider before puller, with one name added for each shape, so both lists stay in step. With
    // visibleOnly the slider as a whole and the part itself both have to be visible.
    for (MatShape* shape : {sliderShape.get(), pullerShape.get()}) {
        if (shape == nullptr || (visibleOnly && !(IsVisible() && shape->IsVisible())))
            continue;
        shapes.push_back(shape);
        names.push_back(shape->GetName());
    }
}

void ZipperSlider::NumberExportVertices(std::map<std::pair<int, int>, bool>& used,
                                        std::map<std::pair<int, int>, int>& indices, int& meshCounter,
                                        int& vertexCounter) const
{
    for (const MatShape* shape : {sliderShape.get(), pullerShape.get()}) {
        const uint32_t count = shape != nullptr ? shape->GetVertexCount() : 0;
        if (count == 0)
            continue;
        // Both counters run on from the caller's values. From mesh 4 and vertex 100, a slider of 3
        // vertices and a puller of 2 give the keys (4, 0..2) the numbers 100 to 102 and (5, 0..1)
        // the numbers 103 and 104; the counters end at 6 and 105.
        for (uint32_t v = 0; v < count; ++v) {
            const std::pair<int, int> key(meshCounter, static_cast<int>(v));
            used[key] = true;
            indices[key] = vertexCounter++;
        }
        // A part without vertices uses up no mesh number, so the numbers have no gaps.
        ++meshCounter;
    }
}

int ZipperSlider::GetSliderShapeID() const
{
    return sliderShape != nullptr ? static_cast<int>(sliderShape->GetID()) : -1;
}

int ZipperSlider::GetPullerShapeID() const
{
    return pullerShape != nullptr ? static_cast<int>(pullerShape->GetID()) : -1;
}

void ZipperSlider::SelectPullerOnly()
{
    // With one part missing the selection stays as it is.
    if (sliderShape == nullptr || pullerShape == nullptr)
        return;
    DeselectSliderMeshes();
    ForEachMesh(pullerShape.get(), [](unsigned int, MatMesh* mesh) { mesh->Select(); });
}

void ZipperSlider::DeselectSliderMeshes()
{
    ForEachMesh(sliderShape.get(), [](unsigned int, MatMesh* mesh) { mesh->Deselect(); });
}

void ZipperSlider::CollectImageNames(std::set<QString>& out) const
{
    // Names go in as they are, so a part without an image adds an empty one.
    out.insert(sliderImageName);
    out.insert(pullerImageName);
}

// --- Packages. ---

bool ZipperSlider::LoadSliderPackage(const QString& path)
{
    return LoadPartPackage(path, true);
}

bool ZipperSlider::LoadPullerPackage(const QString& path)
{
    return LoadPartPackage(path, false);
}

bool ZipperSlider::LoadPackages(const QString& sliderPath, const QString& pullerPath)
{
    // The slider goes first and the puller is tried only when it has loaded. A puller that fails
    // leaves the new slider in place.
    return LoadSliderPackage(sliderPath) && LoadPullerPackage(pullerPath);
}

QString ZipperSlider::GetDefaultSliderPackagePath()
{
    // The parts are joined without a separator, so the folder text has to end in one.
    return GetReadOnlyDataPathOrProgramFolder() + QStringLiteral("Preset/Zipper/Slider_01.zsd");
}

QString ZipperSlider::GetDefaultPullerPackagePath()
{
    return GetReadOnlyDataPathOrProgramFolder() + QStringLiteral("Preset/Zipper/Puller_01.zpl");
}

QString ZipperSlider::GetSliderPresetFolder()
{
    // Ends in a separator, so a file name can be added directly.
    return GetAssetsFolderPath() + QStringLiteral("Preferences/Zipper_Preset/Slider/");
}

QString ZipperSlider::GetPullerPresetFolder()
{
    return GetAssetsFolderPath() + QStringLiteral("Preferences/Zipper_Preset/Puller/");
}

bool ZipperSlider::LoadPartPackage(const QString& path, bool isSlider)
{
    ZipperSliderFile file;
    if (!file.Extract(path, isSlider))
        return false;
    ObjLoader loader;
    // Starts from the present pivot because ReadMesh leaves it untouched when the mesh has no
    // marker; such a slider then moves the puller by zero.
    vec3 pivot = v3PullerPosition;
    QString texturePath;
    // The mesh is read at the current size, so a part loaded after a size change fits the other
    // one. At size 90 the scale is 9, at 110 it is 11.
    if (!file.ReadMesh(fSliderSizePresetSize * kScalePerSize, loader, pivot, texturePath)) {
        ShowTypedMessageBox(QStringLiteral("Failed to load OBJ."), 2);
        return false;
    }
    // The package has read: from here on the part changes.
    const QString image = file.KeepImage();
    if (!image.isEmpty()) {
        if (isSlider) {
            sliderThumbnail = file.GetImage();
            sliderImageName = image;
        } else {
            pullerThumbnail = file.GetImage();
            pullerImageName = image;
        }
    }

    auto shape = std::make_unique<MatShape>(loader, false, true);
    // The geometry is brought up to date and its render data refreshed before the part takes the
    // shape over.
    shape->GetShape()->UpdateGeometry(true);
    RefreshRenderData(shape.get());
    if (isSlider)
        SetSliderShape(std::move(shape));
    else
        SetPullerShape(std::move(shape));
    SelectUnlessLinkedSelected();

    Texture* texture = nullptr;
    if (!texturePath.isEmpty()) {
        // The texture is copied out of the extraction folder, which goes when this call ends. If
        // that copy fails the part loads without a texture.
        const QString kept = ZipperSliderFile::KeepFile(texturePath);
        if (!kept.isEmpty()) {
            texture = new Texture(kept, QString());
            Library::GetInstance()->AppendTexture(texture);
        }
    }
    ApplyPackageMaterials(texture);
    // The faces were given copies of the texture, so the one appended above can go here if nothing
    // else refers to it.
    Library::GetInstance()->PurgeUnreferencedTextures();

    // Only a slider's mesh sets the pivot. A marker in a puller's mesh is still taken out of it,
    // but its position is not used.
    if (isSlider) {
        const vec3 old = v3PullerPosition;
        v3PullerPosition = pivot;
        if (pullerNode != nullptr) {
            // Moving by the difference, rather than setting the position, keeps whatever turn the
            // puller has and carries it along to the new slider's pivot.
            TranslateNode(pullerNode.get(), pivot - old);
            RefreshRenderData(pullerShape.get());
        }
    }
    if (!shown) {
        shown = true;
        if (sliderShape != nullptr)
            sliderShape->SetVisible(IsVisible());
    }
    return true;
}

void ZipperSlider::ApplyPackageMaterials(Texture* texture)
{
    // The given texture is copied onto each face; a purge on the way must
    // not take it.
    if (texture != nullptr)
        texture->IncreaseReferCount();
    auto apply = [texture](FaceMaterial* material) {
        material->SetColorRGB(1.0f, 1.0f, 1.0f);
        material->SetGlossinessFromShininess(kPackageShininess);
        // Without a texture the face keeps the base-colour textures it has; its colour and
        // glossiness are set all the same.
        if (texture != nullptr && material->GetBaseColorTexture() != texture) {
            // Removing the old textures purges the library's unreferenced
            // textures: the copy is held through it.
            auto* copy = new Texture(*texture);
            copy->IncreaseReferCount();
            Library::GetInstance()->AppendTexture(copy);
            material->RemoveBaseColorTextures();
            material->SetBaseColorTexture(copy);
            // The hold is given up only after the material has been handed the copy; before that,
            // the copy would have no reference when the purge runs.
            copy->DecreaseReferCount();
        }
        material->RemoveTexturesByType(kDroppedTextureKind);
        // Comes last so that the swatch shows the colour and textures set above.
        CreateMaterialSwatchPixmap(material);
    };
    ShowRowFaces(sliderShape.get(), sliderMaterials, apply);
    ShowRowFaces(pullerShape.get(), pullerMaterials, apply);
    if (texture != nullptr)
        texture->DecreaseReferCount();
}

// --- Size. ---

void ZipperSlider::SetSize(int presetIndex, float size)
{
    // The index is stored even when the size is then left alone, so choosing "Custom", whose
    // preset size is 0, changes the choice and not the parts.
    iSliderSizePresetIndex = presetIndex;
    // Zero, negative, infinite and NaN sizes stop here. The stored size therefore stays finite and
    // above zero, which the division below and every later call rely on.
    if (size == fSliderSizePresetSize || !std::isfinite(size) || !(size > 0.0f))
        return;
    // Scaling is relative to the present size: from 90 to 110 the factor is about 1.222, and going
    // back multiplies by about 0.818.
    const float f = size / fSliderSizePresetSize;
    fSliderSizePresetSize = size;
    const vec3 old = v3PullerPosition;
    v3PullerPosition = old * f;
    // The pivot grows with the parts, so the puller node moves by the pivot's change. Scaling the
    // points alone would leave it hanging at the old place.
    TranslateNode(pullerNode.get(), v3PullerPosition - old);
    for (MatShape* shape : {sliderShape.get(), pullerShape.get()}) {
        if (shape == nullptr || shape->GetShape() == nullptr)
            continue;
        shape->GetShape()->Scale(f);
        RefreshRenderData(shape);
    }
}

float ZipperSlider::GetPresetSize(int presetIndex)
{
    const QStringList& names = Library::GetInstance()->GetZipperSizeNames();
    // Indices count from 1, and anything below that takes the first entry: 3 reads names[2], while
    // 1, 0 and -1 read names[0]. An index past the end gives 0.
    const int position = presetIndex > 0 ? presetIndex - 1 : 0;
    if (position >= names.size())
        return 0.0f;
    return SizeOfGauge(names[position]);
}

// --- Arrangement. ---

bool ZipperSlider::RotatePart(Transformer3D* node, const mat4& parentWorld, const vec3& reference, const mat4& rotation)
{
    const vec3 p = node->GetWorldPosition();
    mat4 world = node->GetWorldMatrix();
    // Turns the part about its own world position: that point is moved to the origin, the rotation
    // applied and the point moved back. A translation of (5, 0, 0) at position (5, 0, 0) becomes
    // 0, which no turn shifts, and returns to 5; a translation within the given matrix is added on
    // top.
    SetTranslation(world, TranslationOf(world) - p);
    world = Mat4Multiply(rotation, world);
    SetTranslation(world, TranslationOf(world) + p);
    // The node stores its matrix relative to its parent, so the parent's world matrix is taken out
    // again.
    const mat4 local = Mat4Multiply(Mat4Inverse(parentWorld), world);
    const vec3 offset = TranslationOf(local) - reference;
    // Written as a negated "within range" so that NaN, which fails every comparison, is refused as
    // well. The node is changed only after this test, so a refused move leaves no trace.
    if (!(std::fabs(offset.x) <= kMaxPartOffset && std::fabs(offset.y) <= kMaxPartOffset &&
          std::fabs(offset.z) <= kMaxPartOffset))
        return false;
    node->SetLocalMatrix(local);
    node->UpdateWorldMatrix();
    return true;
}

bool ZipperSlider::RotatePuller(const mat4& rotation)
{
    if (pullerShape == nullptr || pullerNode == nullptr || sliderNode == nullptr)
        return false;
    // The puller's offset is measured from the pivot, where ResetArrangement puts it, in the
    // slider node's frame.
    return RotatePart(pullerNode.get(), sliderNode->GetWorldMatrix(), v3PullerPosition, rotation);
}

bool ZipperSlider::RotateSlider(const mat4& rotation)
{
    if (sliderShape == nullptr || sliderNode == nullptr)
        return false;
    // The slider node rests at the origin of this object's frame, so its offset is measured from
    // zero.
    return RotatePart(sliderNode.get(), GetWorldMatrix(), vec3(0.0f, 0.0f, 0.0f), rotation);
}

bool ZipperSlider::MovePart(Transformer3D* part, const mat4& transform)
{
    if (part == nullptr)
        return false;
    // The node type tells how far up the owner is: the slider node's parent, or the puller node's
    // grandparent. The owner then has to name this very node as its part, so a node that only
    // carries the type is not moved.
    if (part->GetType() == kSliderNodeType) {
        auto* slider = dynamic_cast<ZipperSlider*>(part->GetParent());
        return slider != nullptr && slider->GetSliderNode() == part && slider->RotateSlider(transform);
    }
    if (part->GetType() == kPullerNodeType) {
        Transformer* sliderNode = part->GetParent();
        auto* slider = sliderNode != nullptr ? dynamic_cast<ZipperSlider*>(sliderNode->GetParent()) : nullptr;
        return slider != nullptr && slider->GetPullerNode() == part && slider->RotatePuller(transform);
    }
    return false;
}

void ZipperSlider::ResetArrangement()
{
    if (sliderNode == nullptr || pullerNode == nullptr)
        return;
    kqAssert(Library::GetInstance()->GetPatternEditor() != nullptr, kSource, __LINE__);
    const std::vector<Transformer3D*> nodes = {sliderNode.get(), pullerNode.get()};
    // The matrices are taken before the change and listed in the order of nodes; the undo step
    // pairs the two lists.
    const std::vector<mat4> before = {sliderNode->GetLocalMatrix(), pullerNode->GetLocalMatrix()};
    sliderNode->SetLocalMatrix(Mat4Identity());
    pullerNode->SetLocalMatrix(Mat4Translation(v3PullerPosition));
    // World matrices are updated from the top down, since each node's depends on its parent's.
    UpdateWorldMatrix();
    sliderNode->UpdateWorldMatrix();
    pullerNode->UpdateWorldMatrix();
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::make_unique<UnReTransformTransformer3D>(nullptr, nodes, before));
}

// --- Materials. ---

Material* ZipperSlider::GetSliderMaterial(unsigned int mesh) const
{
    return RowFaceOfMesh(sliderMaterials.GetCurrent(), mesh);
}

Material* ZipperSlider::GetPullerMaterial(unsigned int mesh) const
{
    return RowFaceOfMesh(pullerMaterials.GetCurrent(), mesh);
}

void ZipperSlider::CollectMaterials(std::vector<Material*>& out) const
{
    // Goes by the meshes and not by the material lists, so the materials come as the parts now
    // show them. Meshes without one are skipped, and a material shared by several meshes comes up
    // once for each.
    auto append = [&out](unsigned int, MatMesh* mesh) {
        if (Material* material = mesh->GetMaterial())
            out.push_back(material);
    };
    ForEachMesh(sliderShape.get(), append);
    ForEachMesh(pullerShape.get(), append);
}

void ZipperSlider::RefreshSwatches()
{
    for (const Material2DList* list : {&sliderMaterials, &pullerMaterials}) {
        // Goes through all rows, not just the current one, so a row chosen later has its swatch
        // ready.
        for (int c = 0; c < list->GetRowCount(); ++c) {
            if (FaceMaterial* front = RowFaceOfMesh(list->GetRow(c).get(), kFaceFront))
                CreateMaterialSwatchPixmap(front);
        }
    }
}

// --- Record. ---

void ZipperSlider::Save(KqVariantMap& map)
{
    // The record carries the parts twice: as the node tree, which LoadRecord prefers, and as one
    // node with a flat shape list.
    KqVariantMap tree;
    Transformer3D::Save(tree);

    // The older readers know one node holding both shapes, the puller's
    // placed in the slider node's frame.
    KqVariantMap older = tree;
    // The child nodes are dropped from the older form because their shapes are listed on the node
    // itself below.
    KqVariantMapRemove(older, kChildrenKey);
    KqVariantArray shapes;
    KqVariantMapGetList(older, kShapesKey, shapes);
    auto shapeRecord = [](MatShape* shape) {
        KqVariantMap record;
        if (shape != nullptr) {
            KqVariantMapInsert(record, kTypeKey, KqVariantFromInt(shape->GetType()));
            shape->Save(record);
        }
        // A missing shape gives an empty record and still takes its place in the list, so the
        // puller's index does not shift.
        return record;
    };
    shapes.push_back(KqVariantFromMap(shapeRecord(sliderShape.get())));
    const bool movePuller = pullerShape != nullptr && pullerShape->GetShape() != nullptr;
    // The puller's points are relative to its node, which the older form lacks, so they are moved
    // to the pivot for the writing and moved back right after. Only the pivot is folded in: turns
    // of the slider and puller nodes are not part of the older form.
    if (movePuller)
        pullerShape->GetShape()->Translate(v3PullerPosition);
    shapes.push_back(KqVariantFromMap(shapeRecord(pullerShape.get())));
    if (movePuller)
        pullerShape->GetShape()->Translate(-v3PullerPosition);
    KqVariantMapRemove(older, kShapesKey);
    KqVariantMapInsert(older, kShapesKey, KqVariantFromList(shapes));

    KqVariantMapInsert(map, kNewTreeKey, KqVariantFromMap(tree));
    KqVariantMapInsert(map, kOldTreeKey, KqVariantFromMap(older));
    // The slider was appended first and the puller second. Index 1 counts on this node holding no
    // shapes of its own, which would come before them.
    KqVariantMapInsert(map, kPullerIndexKey, KqVariantFromUInt(1));

    KqVariantMap sliderList;
    sliderMaterials.Save(sliderList);
    KqVariantMapInsert(map, "mapSliderMaterial2D", KqVariantFromMap(sliderList));
    KqVariantMap pullerList;
    pullerMaterials.Save(pullerList);
    KqVariantMapInsert(map, "mapPullerMaterial2D", KqVariantFromMap(pullerList));

    KqVariantMapInsert(map, "v3PullerPosition", KqVariantFromVec3(v3PullerPosition));
    KqVariantMapInsert(map, "v3NormalVector", KqVariantFromVec3(v3NormalVector));
    KqVariantMapInsert(map, "uiSliderShapePresetIndex", KqVariantFromUInt(uiSliderShapePresetIndex));
    KqVariantMapInsert(map, "uiPullerShapePresetIndex", KqVariantFromUInt(uiPullerShapePresetIndex));
    KqVariantMapInsert(map, "iSliderSizePresetIndex", KqVariantFromInt(iSliderSizePresetIndex));
    KqVariantMapInsert(map, "fSliderSizePresetSize", KqVariantFromFloat(fSliderSizePresetSize));
    // Only the file name is stored, as LoadRecord looks for the image in the folder it is given.
    SetValueMapString(map, "strSliderImageName", QFileInfo(sliderImageName).fileName());
    SetValueMapString(map, "strPullerImageName", QFileInfo(pullerImageName).fileName());
}

namespace {

// A part's shape is written again, and moved, only with its points.
bool HasPoints(MatShape* shape)
{
    return shape != nullptr && shape->GetShape() != nullptr && shape->GetShape()->GetPositionData() != nullptr;
}

} // namespace

bool ZipperSlider::AdoptLoadedParts()
{
    // The expected tree is this object, then the slider node with its shape, then the puller node
    // with its shape. All four are looked up and tested before anything moves, so on failure the
    // loaded tree is still whole for DropLoadedParts.
    Transformer3D* part = FirstChildNode(this);
    MatShape* partShape = part != nullptr ? FirstMatShape(part) : nullptr;
    Transformer3D* puller = part != nullptr ? FirstChildNode(part) : nullptr;
    MatShape* pullerPartShape = puller != nullptr ? FirstMatShape(puller) : nullptr;
    // A shape without points is not written again, so a slider made of one
    // could not be read back: it counts as missing.
    if (!HasPoints(partShape) || !HasPoints(pullerPartShape)) {
        qCWarning(lcModel, "Zipper slider record: the slider and puller nodes with their shapes are missing");
        return false;
    }
    part->SetType(kSliderNodeType);
    puller->SetType(kPullerNodeType);
    // Nodes and shapes beyond the two parts are none of the slider's.
    part->RemoveSceneObject(partShape);
    // Both shapes and both nodes are taken out of the tree before the deletions below, which
    // remove whatever is still attached. With the puller left under the slider node,
    // DeleteChildNodes(*part) would delete it.
    puller->RemoveSceneObject(pullerPartShape);
    puller->DetachFromParent();
    part->DetachFromParent();
    DeleteChildNodes(*this);
    DeleteChildNodes(*part);
    DeleteChildNodes(*puller);
    // Clears further shapes from the three nodes. This has to run before the kept shapes are added
    // back, since it deletes every shape it finds there.
    DeleteLoadedShapes(*this);
    DeleteLoadedShapes(*part);
    DeleteLoadedShapes(*puller);
    // Ownership passes to the members first and the tree is then rebuilt from them: slider node
    // under this object, puller node under the slider node.
    sliderNode.reset(part);
    pullerNode.reset(puller);
    AddChild(sliderNode.get());
    sliderNode->AddChild(pullerNode.get());
    sliderShape = AdoptLoadedShape(partShape);
    pullerShape = AdoptLoadedShape(pullerPartShape);
    sliderNode->AddSceneObject(sliderShape.get());
    pullerNode->AddSceneObject(pullerShape.get());
    return true;
}

bool ZipperSlider::AdoptOlderParts(unsigned int pullerIndex)
{
    std::vector<MatShape*> own;
    for (SceneObject* object : GetSceneObjects()) {
        if (auto* shape = dynamic_cast<MatShape*>(object))
            own.push_back(shape);
    }
    // The index is tested before it is used on the list: the unset value 2 is above 1, so a record
    // without a puller index is refused here.
    if (own.size() != 2 || pullerIndex > 1 || !HasPoints(own[0]) || !HasPoints(own[1])) {
        qCWarning(lcModel, "Zipper slider record: the older form holds %d shapes and puller index %u",
                  static_cast<int>(own.size()), pullerIndex);
        return false;
    }
    MatShape* puller = own[pullerIndex];
    // With two shapes, 1 minus the index is the other one: puller index 1 makes own[0] the slider,
    // index 0 makes it own[1].
    MatShape* slider = own[1 - pullerIndex];
    RemoveSceneObject(puller);
    RemoveSceneObject(slider);
    DeleteChildNodes(*this);
    sliderShape = AdoptLoadedShape(slider);
    pullerShape = AdoptLoadedShape(puller);
    Transformer3D* part = EnsureSliderNode();
    part->SetTransformerShapeRender(false);
    part->AddSceneObject(sliderShape.get());
    pullerNode = std::make_unique<Transformer3D>();
    pullerNode->SetType(kPullerNodeType);
    pullerNode->SetTransformerShapeRender(false);
    // Uses the pivot, which LoadRecord has read before calling this.
    pullerNode->SetLocalMatrix(Mat4Translation(v3PullerPosition));
    part->AddChild(pullerNode.get());
    pullerNode->AddSceneObject(pullerShape.get());
    if (pullerShape->GetShape() != nullptr) {
        // Undoes the shift that Save puts into the older form. With the pivot at (0, -5, 0), a
        // point at (0, -8, 0) becomes (0, -3, 0), and the node's translation shows it at -8 again.
        pullerShape->GetShape()->Translate(-v3PullerPosition);
        RefreshRenderData(pullerShape.get());
    }
    return true;
}

void ZipperSlider::DropLoadedParts()
{
    // Shapes go before the nodes that hold them and the puller node before its parent. The last
    // two calls remove what the load attached and no member owns.
    DropShape(pullerShape);
    DropShape(sliderShape);
    pullerNode.reset();
    sliderNode.reset();
    DeleteChildNodes(*this);
    DeleteLoadedShapes(*this);
}

bool ZipperSlider::LoadRecord(const KqVariantMap& map, const PatternList* patterns, int patternOffset,
                              const QString& folder)
{
    KqVariantMapGetVec3(map, "v3PullerPosition", v3PullerPosition);
    KqVariantMapGetVec3(map, "v3NormalVector", v3NormalVector);
    // A non-finite pivot would spread into the puller node's matrix and points, so the origin
    // takes its place.
    if (!std::isfinite(v3PullerPosition.x) || !std::isfinite(v3PullerPosition.y) || !std::isfinite(v3PullerPosition.z))
        v3PullerPosition = vec3(0.0f, 0.0f, 0.0f);
    // The parts of a slider read anew replace none it had: a new slider.
    DropShape(pullerShape);
    DropShape(sliderShape);
    pullerNode.reset();
    sliderNode.reset();

    KqVariantMap tree;
    bool adopted = false;
    // Save writes both forms; the tree wins because it also keeps how the parts are turned. The
    // older form is read only when there is no tree.
    if (KqVariantMapGetMap(map, kNewTreeKey, tree)) {
        LoadStandalone(tree, patterns, patternOffset, folder);
        adopted = AdoptLoadedParts();
    } else if (KqVariantMapGetMap(map, kOldTreeKey, tree)) {
        LoadStandalone(tree, patterns, patternOffset, folder);
        unsigned int pullerIndex = kUnsetPullerIndex;
        KqVariantMapGetUInt(map, kPullerIndexKey, pullerIndex);
        adopted = AdoptOlderParts(pullerIndex);
    } else {
        qCWarning(lcModel, "Zipper slider record: no node record");
    }
    if (!adopted) {
        DropLoadedParts();
        return false;
    }
    // Set after the load, so the values hold whatever the record's node said.
    SetType(kElementType);
    SetTransformerShapeRender(false);
    UpdateWorldMatrix();
    sliderNode->UpdateWorldMatrix();
    pullerNode->UpdateWorldMatrix();

    KqVariantMap list;
    // A record without a material list gets its rows from the loaded shape's first material, so
    // the parts keep their look.
    if (KqVariantMapGetMap(map, "mapSliderMaterial2D", list))
        sliderMaterials.Load(list, folder, 1000, false, false);
    else
        BuildListFromShape(sliderMaterials, sliderShape.get());
    if (KqVariantMapGetMap(map, "mapPullerMaterial2D", list))
        pullerMaterials.Load(list, folder, 1000, false, false);
    else
        BuildListFromShape(pullerMaterials, pullerShape.get());
    // Puts the lists' materials on the meshes and makes their swatches. The purge comes after
    // this, when the textures in use have their references.
    ShowRowFaces(sliderShape.get(), sliderMaterials, CreateMaterialSwatchPixmap);
    ShowRowFaces(pullerShape.get(), pullerMaterials, CreateMaterialSwatchPixmap);
    Library::GetInstance()->PurgeUnreferencedTextures();

    KqVariantMapGetUInt(map, "uiSliderShapePresetIndex", uiSliderShapePresetIndex);
    KqVariantMapGetUInt(map, "uiPullerShapePresetIndex", uiPullerShapePresetIndex);
    KqVariantMapGetInt(map, "iSliderSizePresetIndex", iSliderSizePresetIndex);
    float size = fSliderSizePresetSize;
    // Set directly and not through SetSize, which would scale the points that were just read. Only
    // a finite size above zero is taken, since SetSize divides by it.
    if (KqVariantMapGetFiniteFloat(map, "fSliderSizePresetSize", size, "ZipperSlider") && size > 0.0f)
        fSliderSizePresetSize = size;

    QString name;
    GetValueMapString(map, "strSliderImageName", name);
    // When the image is missing or does not load, the name becomes empty and the thumbnail is not
    // replaced.
    sliderImageName = LoadedImagePath(folder, name, sliderThumbnail);
    // Cleared so that the slider's name cannot stand in for a puller name the record lacks.
    name.clear();
    GetValueMapString(map, "strPullerImageName", name);
    pullerImageName = LoadedImagePath(folder, name, pullerThumbnail);
    SetVisible(IsVisible());
    return true;
}

} // namespace Quilvane
