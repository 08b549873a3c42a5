/*
 * Holds what button head styles and buttonhole styles share: sizes, anchors on a 3D model, file
 * paths, preview and name. SaveStyleMap and LoadStyleMap convert this state to and from a keyed
 * record, while TakeLegacyFields fills it from older records. Sizes are kept in millimetres and
 * converted only by the display methods, and changes to them go through virtual setters that are
 * empty here. Placed items are found by walking the library's patterns and comparing the style
 * they use with this one. List items, thumbnails and the current style are kept in step through
 * the Library singleton and its main frame, which may be null.
 */
#include "Source/Ingredient/Trim/ButtonStyleBase.h"

#include <algorithm>
#include <map>

#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/FileNameComponent.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LocalText.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStylePackage.h"
#include "Source/Ingredient/Trim/IStyleUser.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Trim/ButtonStyleBase";
// The MatShape's element type code in the style map.
constexpr int kMatShapeElementType = 22;
// Thumbnails larger than this are not opened.
constexpr qint64 kMaxThumbnailBytes = qint64(64) << 20;
// The two factors are reciprocals: 10 mm gives 15.748 lignes, and 15.748 * 0.635 leads back to 10
// mm. Change them together, or a width shown and entered again will drift.
constexpr float kLignesPerMillimetre = 1.574803f;
constexpr float kMillimetresPerLigne = 0.635f;

// Stays null until SetButtonStyleReader is called; ReadButtonStyle then returns null.
ButtonStyleReader styleReader = nullptr;

// Text is stored as local 8-bit bytes rather than as a string value, so ReadText has to decode
// with the matching function.
void InsertText(KqVariantMap& map, const char* key, const QString& text)
{
    const QByteArray bytes = ToLocal8Bit(text);
    KqVariantMapInsert(map, key, KqVariantFromByteArray(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// When the key is absent, out keeps its value and false is returned, so a caller can leave a
// default in place.
bool ReadText(const KqVariantMap& map, const char* key, QString& out)
{
    std::vector<char> bytes;
    if (!KqVariantMapGetByteArray(map, key, bytes))
        return false;
    out = FromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return true;
}

// A stored file name read against folder: absent counts as empty.
QString ReadFileName(const KqVariantMap& map, const char* key, const QString& folder)
{
    QString name;
    ReadText(map, key, name);
    return JoinStyleFile(folder, name);
}

} // namespace

ButtonStyleBase::ButtonStyleBase(bool head, bool isDefault) : FabricShape2D(false, false, true, false, false)
{
    // Reset clears isDefaultStyle, so the constructor's argument has to be stored after it.
    Reset();
    isHeadStyle = head;
    isDefaultStyle = isDefault;
}

ButtonStyleBase::~ButtonStyleBase() = default;

// Returns the name, type, sizes, preview, model shape and paths to their starting values; the
// anchors and isHeadStyle are left alone. The name is cleared through Element::SetName because
// this class's SetName would also refresh the main frame's views.
void ButtonStyleBase::Reset()
{
    Element::SetName(QString());
    buttonType = 0;
    heightOffset = 0.0f;
    objWidth = 0.0f;
    objThickness = 0.0f;
    planarSize = 0.0f;
    thickness = 0.0f;
    previewPixmap.reset();
    matShape.Set(nullptr);
    isDefaultStyle = false;
    objPath = kNoStyleFile;
    thumbnailPath = kNoStyleFile;
    buttonHoleImagePath = kNoStyleFile;
    buttonHoleMapPath = kNoStyleFile;
}

// --- Element and fabric-shape operations. ---

Material* ButtonStyleBase::GetMaterial(const unsigned int& /*face*/)
{
    return nullptr;
}

void ButtonStyleBase::SetName(const QString& name)
{
    Element::SetName(name);
    UpdateListItem();
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshColorwayView();
}

bool ButtonStyleBase::IsSelected() const
{
    return Element::IsSelected();
}

void ButtonStyleBase::Select()
{
    Element::Select();
}

// Makes this style the library's current one of its kind, whatever the element's selection call
// reports. The cast to the concrete class picks which current style is set, and the element's
// result is passed on unchanged.
bool ButtonStyleBase::SelectUnlessLinkedSelected()
{
    const bool linkedSelected = Element::SelectUnlessLinkedSelected();
    Library* library = Library::GetInstance();
    if (auto* head = dynamic_cast<ButtonHeadStyle*>(this))
        library->SetCurrentButtonHeadStyle(head);
    else if (auto* hole = dynamic_cast<ButtonHoleStyle*>(this))
        library->SetCurrentButtonHoleStyle(hole);
    return linkedSelected;
}

void ButtonStyleBase::SelectFromRecord(const SelectedElement& /*record*/)
{
    Select();
}

void ButtonStyleBase::Deselect()
{
    Element::Deselect();
}

void ButtonStyleBase::CollectSelected(std::vector<Element*>& out)
{
    // A style that is selected but not listed is left out of the selection.
    if (IsListed() && IsSelected())
        out.push_back(this);
}

void ButtonStyleBase::Save(KqVariantMap& map)
{
    SaveStyleMap(map);
}

void ButtonStyleBase::CollectMaterials(std::vector<Material*>& materials)
{
    // The base implementation runs only when the style has a fabric of its own.
    if (fabric)
        FabricShape2D::CollectMaterials(materials);
}

std::shared_ptr<Fabric> ButtonStyleBase::GetFabric()
{
    return fabric;
}

std::shared_ptr<Fabric> ButtonStyleBase::GetFabricConst() const
{
    return fabric;
}

float ButtonStyleBase::GetMeshArea() const
{
    const float area = FabricShape2D::GetMeshArea();
    if (objWidth <= 0.0f)
        return area;
    // The mesh has the model's size while the button is planarSize wide, and area grows with the
    // square of the scale. A model 10 wide used at 20 has ratio 2 and four times the area. A model
    // width of 0 or less returns the unscaled area, which avoids the division.
    const float ratio = planarSize / objWidth;
    return area * ratio * ratio;
}

int ButtonStyleBase::GetIndexInLibrary() const
{
    // The base belongs to no list; the concrete styles override this with their position.
    return -1;
}

// This setter and the two below do nothing here, so a size passed through them is stored only
// where a concrete style overrides them.
void ButtonStyleBase::SetWidth(float /*width*/) {}

void ButtonStyleBase::SetThickness(float /*thickness*/) {}

void ButtonStyleBase::SetSize(float /*width*/, float /*thickness*/) {}

// --- The style map. ---

void ButtonStyleBase::SaveStyleMap(KqVariantMap& map)
{
    KqVariantMap shapeMap;
    SaveFabricShape(shapeMap, PieceWriteStores::OfLibrary(*Library::GetInstance()));
    KqVariantMapInsert(map, "mapFabricShape2D", KqVariantFromMap(shapeMap));
    KqVariantMap meshMap;
    Mesh3D::Save(meshMap);
    KqVariantMapInsert(map, "mapMesh3D", KqVariantFromMap(meshMap));
    InsertText(map, "qsName", GetName());
    KqVariantMapInsert(map, "enButtonType", KqVariantFromInt(buttonType));
    KqVariantMapInsert(map, "fObjWidth", KqVariantFromFloat(objWidth));
    KqVariantMapInsert(map, "fPlanarSize", KqVariantFromFloat(planarSize));
    KqVariantMapInsert(map, "fObjThickness", KqVariantFromFloat(objThickness));
    KqVariantMapInsert(map, "fThickness", KqVariantFromFloat(thickness));
    KqVariantMapInsert(map, "fHeightOffset", KqVariantFromFloat(heightOffset));
    KqVariantArray anchorList;
    // Anchors are written in order and carry no index, so an entry's position in the list is what
    // identifies it on loading.
    for (const ButtonStyleAnchor& anchor : anchors) {
        KqVariantMap anchorMap;
        KqVariantMapInsert(anchorMap, "uiTriIndex", KqVariantFromUInt(anchor.triangleIndex));
        KqVariantMapInsert(anchorMap, "v3Barycentric", KqVariantFromVec3(anchor.barycentric));
        anchorList.push_back(KqVariantFromMap(anchorMap));
    }
    KqVariantMapInsert(map, "listTriBary", KqVariantFromList(anchorList));
    // The type code is stored beside the shape's own data because LoadStyleMap refuses a shape
    // record without the matching code. A style without a MatShape writes no such record.
    if (MatShape* shape = GetMatShape()) {
        KqVariantMap shapeRecord;
        KqVariantMapInsert(shapeRecord, "enElementType", KqVariantFromInt(kMatShapeElementType));
        shape->Save(shapeRecord);
        KqVariantMapInsert(map, "mapMatShape", KqVariantFromMap(shapeRecord));
    }
    // Only the bare file names are stored, which lets a record be read from another folder;
    // LoadStyleMap joins them to the folder it is given.
    InsertText(map, "qsThumbnailName", StyleFileName(thumbnailPath));
    InsertText(map, "qsObjName", StyleFileName(objPath));
    InsertText(map, "qsButtonHoleImageName", StyleFileName(buttonHoleImagePath));
    InsertText(map, "qsButtonHoleMapName", StyleFileName(buttonHoleMapPath));
}

// Reads the record written by SaveStyleMap. Absent keys mostly leave the current value in place,
// so it is best called on a freshly reset style. The four file paths are the exception and are
// assigned in every case. The mesh is loaded early because the height check near the end needs its
// positions.
void ButtonStyleBase::LoadStyleMap(const KqVariantMap& map, int version, const QString& folder)
{
    KqVariantMap nested;
    if (KqVariantMapGetMap(map, "mapFabricShape2D", nested)) {
        uint32_t fabricIndex = 0;
        LoadFabricShape(nested, version, folder, fabricIndex, false);
    }
    if (KqVariantMapGetMap(map, "mapMesh3D", nested))
        Mesh3D::Load(nested);
    QString name;
    // Element::SetName changes the name without the list and colorway refreshes that this class's
    // SetName would cause.
    if (ReadText(map, "qsName", name))
        Element::SetName(name);
    KqVariantMapGetInt(map, "enButtonType", buttonType);
    // Sizes that are not finite would spread to every placed item.
    KqVariantMapGetFiniteFloat(map, "fObjWidth", objWidth, "button style");
    KqVariantMapGetFiniteFloat(map, "fPlanarSize", planarSize, "button style");
    KqVariantMapGetFiniteFloat(map, "fObjThickness", objThickness, "button style");
    KqVariantMapGetFiniteFloat(map, "fThickness", thickness, "button style");
    KqVariantMapGetFiniteFloat(map, "fHeightOffset", heightOffset, "button style");
    KqVariantArray anchorList;
    if (KqVariantMapGetList(map, "listTriBary", anchorList)) {
        // The loop stops at the shorter of the two lists: surplus entries are ignored, and anchors
        // with no entry keep their values. An entry that is not a map is skipped without shifting
        // the ones after it.
        for (size_t i = 0; i < anchorList.size() && i < anchors.size(); ++i) {
            KqVariantMap anchorMap;
            if (!anchorList[i].toMap(anchorMap))
                continue;
            KqVariantMapGetUInt(anchorMap, "uiTriIndex", anchors[i].triangleIndex);
            vec3 weights;
            // Weights that are not finite are dropped, because they would make GetAnchorPosition
            // return a position that is not finite.
            if (KqVariantMapGetVec3(anchorMap, "v3Barycentric", weights) && IsFinite(weights))
                anchors[i].barycentric = weights;
        }
    }
    int shapeType = 0;
    // The conditions run left to right, so the type code is looked up only in a shape record that
    // was found. A record with another code is not loaded as a MatShape.
    if (KqVariantMapGetMap(map, "mapMatShape", nested) && KqVariantMapGetInt(nested, "enElementType", shapeType) &&
        shapeType == kMatShapeElementType) {
        auto* shape = new MatShape;
        std::map<unsigned int, Shape*> shapeIds;
        shape->Load(nested, static_cast<unsigned int>(version), shapeIds, folder);
        // The shape joins the library's material shapes as well as becoming this style's matShape,
        // so both refer to the same object.
        Library::GetInstance()->GetMaterialShapes().push_back(shape);
        SetMatShape(shape);
    }
    objPath = ReadFileName(map, "qsObjName", folder);
    thumbnailPath = ReadFileName(map, "qsThumbnailName", folder);
    buttonHoleImagePath = ReadFileName(map, "qsButtonHoleImageName", folder);
    buttonHoleMapPath = ReadFileName(map, "qsButtonHoleMapName", folder);
    if (thumbnailPath != kNoStyleFile) {
        const QFileInfo info(thumbnailPath);
        QImage picture;
        // The size is checked before the picture is loaded, so an oversized file is never decoded.
        // On failure the preview stays as it was.
        if (info.isFile() && info.size() <= kMaxThumbnailBytes && picture.load(thumbnailPath))
            SetPreviewPixmap(picture);
    }
    // Older packages of a model whose centre axis met no triangle carry an
    // offset of about 3.4e38 mm, which every new button would take as its
    // thread length: an offset outside the model's height gives way to its
    // lowest point, at or above 0.
    float low = 0.0f;
    float high = 0.0f;
    // The accepted range is stretched to include 0, so an offset of 0 passes for a model lying
    // wholly above or below it. With heights 2 to 5, an offset of 9 becomes 2; with heights -1 to
    // 4, an offset of 3.4e38 becomes 0. Without a mesh there is no range and the offset stays.
    if (GetMeshHeightRange(low, high) && (heightOffset > std::max(high, 0.0f) || heightOffset < std::min(low, 0.0f)))
        heightOffset = std::max(low, 0.0f);
    // Done last, when the mesh and the stored sizes have been read.
    if (auto* head = dynamic_cast<ButtonHeadStyle*>(this))
        head->UpdateObjSize();
}

// Counterpart of LoadStyleMap for records in the older stream form. It only sets paths and does
// not open the files, so a preview has to be loaded by the caller. Unlike LoadStyleMap, it sets
// the name through this class's SetName, which also refreshes the list item.
void ButtonStyleBase::TakeLegacyFields(const LegacyButtonStyleFields& fields, const ButtonStylePackage& package)
{
    ButtonStyleBase::SetName(fields.name);
    buttonType = fields.buttonType;
    objWidth = fields.objWidth;
    // Some records carry no planar size; planarSize then keeps its earlier value instead of taking
    // an unset field.
    if (fields.hasPlanarSize)
        planarSize = fields.planarSize;
    thumbnailPath = package.EntryPath(fields.thumbnailName);
    objPath = package.EntryPath(fields.objName);
    buttonHoleImagePath = package.EntryPath(fields.holeImageName);
    buttonHoleMapPath = package.EntryPath(fields.holeMapName);
}

// Finds the lowest and highest y among the vertices. On false, low and high are not written, so
// callers must check the result first.
bool ButtonStyleBase::GetMeshHeightRange(float& low, float& high) const
{
    const vec3* positions = GetPositions();
    // The smaller of the two counts bounds the loop, which keeps it within both.
    const uint32_t count = std::min(GetVertexCount(), GetOwnVertexCount());
    if (positions == nullptr || count == 0)
        return false;
    low = positions[0].y;
    high = positions[0].y;
    for (uint32_t i = 1; i < count; ++i) {
        low = std::min(low, positions[i].y);
        high = std::max(high, positions[i].y);
    }
    return true;
}

// --- Anchors. ---

const ButtonStyleAnchor& ButtonStyleBase::GetAnchor(int index) const
{
    kqAssert(index >= 0 && index < 3, kSource, __LINE__);
    // A reference has to be returned even for a bad index, so the index is clamped: 5 gives anchor
    // 2. SetAnchor ignores such an index instead, and GetAnchorPosition answers with the origin.
    return anchors[static_cast<size_t>(std::clamp(index, 0, 2))];
}

void ButtonStyleBase::SetAnchor(int index, const ButtonStyleAnchor& anchor)
{
    kqAssert(index >= 0 && index < 3, kSource, __LINE__);
    if (index >= 0 && index < 3)
        anchors[static_cast<size_t>(index)] = anchor;
}

// Turns an anchor, which is a triangle and three weights, into a point on the model. A missing
// mesh, a triangle past the end or a corner past the vertex count gives the origin, so the origin
// does not by itself prove that the anchor resolved.
vec3 ButtonStyleBase::GetAnchorPosition(int index) const
{
    kqAssert(index >= 0 && index < 3, kSource, __LINE__);
    if (index < 0 || index >= 3)
        return vec3(0.0f, 0.0f, 0.0f);
    const ButtonStyleAnchor& anchor = anchors[static_cast<size_t>(index)];
    const vec3* positions = GetPositions();
    const uint32_t* indices = GetTriangleIndices();
    const uint32_t count = GetVertexCount();
    if (positions == nullptr || indices == nullptr || anchor.triangleIndex >= GetTriangleCount3D())
        return vec3(0.0f, 0.0f, 0.0f);
    // Each triangle takes three consecutive indices, so triangle 4 starts at index 12. The cast
    // widens the value before the multiplication, so a large triangle number does not wrap in 32
    // bits where size_t is wider.
    const uint32_t* corners = indices + size_t(anchor.triangleIndex) * 3;
    if (corners[0] >= count || corners[1] >= count || corners[2] >= count)
        return vec3(0.0f, 0.0f, 0.0f);
    const vec3& b = anchor.barycentric;
    // Weights (0.5, 0.5, 0) give the midpoint of the first edge. The weights are not normalised
    // here, so the point lies in the triangle's plane only if they add up to 1.
    return positions[corners[0]] * b.x + positions[corners[1]] * b.y + positions[corners[2]] * b.z;
}

// --- Model shape. ---

MatShape* ButtonStyleBase::GetMatShape() const
{
    // Null both when no shape is set and when the referenced shape is of another type.
    return dynamic_cast<MatShape*>(matShape.Get());
}

void ButtonStyleBase::SetMatShape(MatShape* shape)
{
    matShape.Set(shape);
}

// Keeps the shape's mesh order and leaves out meshes of other types, so an index into the result
// need not match the shape's own mesh index.
std::vector<TrimMatMesh*> ButtonStyleBase::GetTrimMeshes() const
{
    std::vector<TrimMatMesh*> meshes;
    if (MatShape* shape = GetMatShape()) {
        for (unsigned int i = 0; i < shape->GetMatMeshCount(); ++i) {
            if (auto* mesh = dynamic_cast<TrimMatMesh*>(shape->GetMatMeshAt(i)))
                meshes.push_back(mesh);
        }
    }
    return meshes;
}

TrimMatMesh* ButtonStyleBase::GetFirstTrimMesh() const
{
    const std::vector<TrimMatMesh*> meshes = GetTrimMeshes();
    return meshes.empty() ? nullptr : meshes.front();
}

void ButtonStyleBase::SetPreviewPixmap(const QImage& image)
{
    // A null image clears the preview, so previewPixmap is set only when it holds a picture.
    if (image.isNull())
        previewPixmap.reset();
    else
        previewPixmap = std::make_unique<QImage>(image);
}

// --- Display units. ---

float ButtonStyleBase::GetWidthForDisplay() const
{
    const Library* library = Library::GetInstance();
    // With ligne sizes in use, a 20 mm button shows as about 31.5; otherwise the library's display
    // unit applies. SetWidthFromDisplay makes the same choice, and the two must stay a matching
    // pair.
    return library->IsLigneSizeUsed() ? planarSize * kLignesPerMillimetre : library->ToDisplayUnit(planarSize);
}

float ButtonStyleBase::GetWidthInDisplayUnit() const
{
    return Library::GetInstance()->ToDisplayUnit(planarSize);
}

void ButtonStyleBase::SetWidthFromDisplay(float value)
{
    const Library* library = Library::GetInstance();
    // The converted width goes to the virtual SetWidth, so the concrete style also updates what
    // depends on it.
    SetWidth(library->IsLigneSizeUsed() ? value * kMillimetresPerLigne : library->FromDisplayUnit(value));
}

void ButtonStyleBase::SetWidthFromDisplayUnit(float value)
{
    SetWidth(Library::GetInstance()->FromDisplayUnit(value));
}

float ButtonStyleBase::GetThicknessForDisplay() const
{
    return Library::GetInstance()->ToDisplayUnit(thickness);
}

void ButtonStyleBase::SetThicknessFromDisplay(float value)
{
    SetThickness(Library::GetInstance()->FromDisplayUnit(value));
}

// --- Content. ---

void ButtonStyleBase::CopyAttributes(const ButtonStyleBase& other, bool applySize, bool copyName)
{
    if (copyName)
        Element::SetName(other.GetName());
    buttonType = other.buttonType;
    objWidth = other.objWidth;
    objThickness = other.objThickness;
    // The size goes through the virtual SetSize rather than into the fields, so the concrete style
    // can resize its placed items. Without applySize, planarSize and thickness keep their values.
    if (applySize)
        SetSize(other.planarSize, other.thickness);
    thumbnailPath = other.thumbnailPath;
    objPath = other.objPath;
    buttonHoleImagePath = other.buttonHoleImagePath;
    buttonHoleMapPath = other.buttonHoleMapPath;
}

// Compares the floats exactly and the paths by file name alone, so a/b.obj and c/b.obj count as
// the same model. The style name and both thickness values take no part.
bool ButtonStyleBase::IsSameAs(const ButtonStyleBase& other) const
{
    return buttonType == other.buttonType && objWidth == other.objWidth && heightOffset == other.heightOffset &&
           planarSize == other.planarSize && StyleFileName(objPath) == StyleFileName(other.objPath) &&
           StyleFileName(thumbnailPath) == StyleFileName(other.thumbnailPath) &&
           StyleFileName(buttonHoleImagePath) == StyleFileName(other.buttonHoleImagePath) &&
           StyleFileName(buttonHoleMapPath) == StyleFileName(other.buttonHoleMapPath);
}

bool ButtonStyleBase::IsSameAsWithFabric(const ButtonStyleBase& other) const
{
    // The fabrics are compared by pointer: two separate Fabric objects with equal content make the
    // styles different.
    return IsSameAs(other) && GetFabricConst() == other.GetFabricConst();
}

bool ButtonStyleBase::IsSameAsWithMesh(const ButtonStyleBase& other) const
{
    // Meshes are compared by their vertex and triangle counts only; positions are not looked at.
    return IsSameAs(other) && uiVertexCount2D == other.uiVertexCount2D && uiTriangleCount == other.uiTriangleCount &&
           GetVertexCount() == other.GetVertexCount() && GetTriangleCount3D() == other.GetTriangleCount3D() &&
           GetFabricConst() == other.GetFabricConst();
}

// --- Items using the style. ---

void ButtonStyleBase::CollectButtonsUsingStyle(std::vector<ButtonHead*>& out) const
{
    // Matches are appended to out, which is not cleared first.
    std::vector<Pattern*> patterns;
    Library::GetInstance()->CollectAllPatterns(patterns);
    for (Pattern* pattern : patterns) {
        auto* button = dynamic_cast<ButtonHead*>(pattern);
        if (button != nullptr && UsedStyleOf(button) == this)
            out.push_back(button);
    }
}

void ButtonStyleBase::CollectButtonHolesUsingStyle(std::vector<ButtonHole*>& out) const
{
    std::vector<Pattern*> patterns;
    Library::GetInstance()->CollectAllPatterns(patterns);
    for (Pattern* pattern : patterns) {
        // Buttonholes are prints lying on a pattern, so the search goes through each pattern's
        // print list, whereas button heads are patterns themselves. Matches are appended to out.
        for (PrintTexture* print : pattern->listPrintTexture) {
            auto* hole = dynamic_cast<ButtonHole*>(print);
            if (hole != nullptr && UsedStyleOf(hole) == this)
                out.push_back(hole);
        }
    }
}

// Redraws the swatch of the front material in each colorway of the style's own fabric. The list
// thumbnail is updated even when there is no fabric.
void ButtonStyleBase::RefreshColorwayMaterials()
{
    if (std::shared_ptr<Fabric> own = GetFabricConst()) {
        const int count = static_cast<int>(Library::GetInstance()->GetColorways().size());
        for (int i = 0; i < count; ++i) {
            if (FaceMaterial* material = own->GetFaceMaterialOfColorway(i, kFaceFront))
                CreateMaterialSwatchPixmap(material);
        }
    }
    UpdateListThumbnail();
}

bool ButtonStyleBase::IsCurrentStyle() const
{
    const Library* library = Library::GetInstance();
    // isHeadStyle decides which of the two current styles to compare with. The cast to the base
    // makes both sides pointers of one type.
    if (isHeadStyle)
        return static_cast<const ButtonStyleBase*>(library->GetCurrentButtonHeadStyle()) == this;
    return static_cast<const ButtonStyleBase*>(library->GetCurrentButtonHoleStyle()) == this;
}

void ButtonStyleBase::UpdateListItem()
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (frame == nullptr)
        return;
    // The main frame has a separate call for each concrete style, so the type is tested. While the
    // base constructor runs neither cast succeeds, and nothing would be refreshed.
    if (auto* head = dynamic_cast<ButtonHeadStyle*>(this))
        frame->RefreshButtonHeadStyleItem(head);
    else if (auto* hole = dynamic_cast<ButtonHoleStyle*>(this))
        frame->RefreshButtonHoleStyleItem(hole);
}

void ButtonStyleBase::UpdateListThumbnail()
{
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    if (frame == nullptr)
        return;
    if (isHeadStyle)
        frame->RefreshButtonHeadStyleThumbnails();
    else
        frame->RefreshButtonHoleStyleThumbnails();
}

// --- File names. ---

QString StyleFileName(const QString& path)
{
    if (path == kNoStyleFile)
        return path;
    QString name = path;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

// Puts a stored name under folder, with any directories in the name dropped first: from
// ../x/hole.png only hole.png is passed on. No separator is added, so folder must already end with
// one. The marker for no file comes back unchanged, so callers can still test for it.
QString JoinStyleFile(const QString& folder, const QString& name)
{
    if (name == kNoStyleFile)
        return kNoStyleFile;
    const QString fileName = StyleFileName(name);
    // Only a name that is one harmless component may follow the folder, so
    // that a package cannot point its style at a file elsewhere.
    return fileName.isEmpty() ? folder : folder + MakeFileNameComponent(fileName);
}

// The placed items that offer the style-user interface answer through it;
// the others are asked for their style directly.
ButtonStyleBase* UsedStyleOf(ButtonHead* button)
{
    // A null item has a null style, so it never matches a style in the Collect methods.
    if (button == nullptr)
        return nullptr;
    if (auto* user = dynamic_cast<IStyleUser*>(button))
        return user->GetUsedStyle();
    return button->GetHeadStyle();
}

ButtonStyleBase* UsedStyleOf(ButtonHole* hole)
{
    if (hole == nullptr)
        return nullptr;
    if (auto* user = dynamic_cast<IStyleUser*>(hole))
        return user->GetUsedStyle();
    return hole->GetHoleStyle();
}

// Installs the function ReadButtonStyle forwards to. A later call replaces the earlier reader, and
// null removes it.
void SetButtonStyleReader(ButtonStyleReader reader)
{
    styleReader = reader;
}

// Passes the request to the installed reader. Callers must handle null, which is the result
// whenever no reader is installed.
ButtonStyleBase* ReadButtonStyle(const QString& path, bool head, bool defaultMark)
{
    return styleReader ? styleReader(path, head, defaultMark) : nullptr;
}

} // namespace Quilvane
