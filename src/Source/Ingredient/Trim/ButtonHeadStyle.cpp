/*
 * Keeps a button style's size, meshes, anchors and fabric in step with the buttons that use it.
 * Size changes go through SetSize, which turns old and new values into factors and passes them to
 * each button. CopyFrom swaps in the content of another style and scales the buttons the other
 * way, so that they keep their size on the new mesh. ComputeAnchors measures the 3D mesh with rays
 * and lifts it to the cloth, so it needs the meshes to be built first. The Library singleton
 * supplies the style list, the cloth controller and the views to refresh.
 */
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/RayGeometry.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/Ingredient/Trim/IStyleUser.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Trim/ButtonHeadStyle";
// Sizes at or below this count as not set.
constexpr float kUnsetSize = 0.1f;
constexpr float kScaleTolerance = 1e-5f;
// The rays of the anchors start this far below the model.
constexpr float kRayStart = 50.0f;
constexpr float kSnapTolerance = 1e-5f;

// The factor from old to value: 12 after 8 gives 1.5. An old size near zero gives 1, because a
// division by it would blow the buttons up.
float Ratio(float value, float old)
{
    return old < kScaleTolerance ? 1.0f : value / old;
}

// Pulls a weight that rounding left beside 0 or 1 onto it: 0.000004 becomes 0 and 0.999995 becomes
// 1. Other weights pass unchanged.
float Snap(float w)
{
    if (std::fabs(w) <= kSnapTolerance)
        return 0.0f;
    if (std::fabs(w - 1.0f) <= kSnapTolerance)
        return 1.0f;
    return w;
}

// A missing or unreadable picture gives null, and the style is still built; users of the icons
// must expect null.
std::unique_ptr<Texture> LoadIcon(const QString& relativePath)
{
    const QString folder = GetReadOnlyDataPath();
    const QString path = folder + relativePath;
    // An empty folder would leave a relative path, which would be looked up in the working
    // directory. The two parts are simply joined, so the folder has to end with a separator.
    if (folder.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    auto icon = std::make_unique<Texture>(path, QString());
    if (icon->GetImage() == nullptr)
        return nullptr;
    return icon;
}

} // namespace

void ApplyButtonPhysicalProperty(Fabric& fabric)
{
    // Starts from the fabric's present values, so the fields not set below keep theirs.
    PatternPhysicalProperty physical = fabric.GetPhysicalProperty();
    physical.fDensity = 0.0003f;
    physical.fSuK = 320000.0f;
    physical.fSvK = 320000.0f;
    physical.fHK = 320000.0f;
    physical.fBuK = 15000.0f;
    physical.fBvK = 15000.0f;
    physical.fBuLR = 0.01f;
    physical.fBvLR = 0.01f;
    physical.fIDS = 0.0001f;
    physical.fFriction = 0.03f;
    physical.fBucklingStiffnessU = 0.99f;
    physical.fBucklingStiffnessV = 0.99f;
    fabric.SetPhysicalProperty(physical);
}

// The other constructors delegate to this one, so the button values and icons are in place before
// they load or copy anything.
ButtonHeadStyle::ButtonHeadStyle() : ButtonStyleBase(true, false)
{
    SetType(kButtonHeadStyleType);
    if (fabric)
        ApplyButtonPhysicalProperty(*fabric);
    CreateIcons();
}

ButtonHeadStyle::ButtonHeadStyle(const ButtonHeadStyle& other, bool deepCopyMesh) : ButtonHeadStyle()
{
    // The result is not passed on: when CopyFrom refuses other, the new object remains a default
    // style.
    CopyFrom(other, deepCopyMesh, true, true);
}

ButtonHeadStyle::ButtonHeadStyle(const KqVariantMap& map, int version, const QString& folder) : ButtonHeadStyle()
{
    KqVariantMap nested;
    if (KqVariantMapGetMap(map, "mapButtonStyleBase", nested))
        LoadStyleMap(nested, version, folder);
    if (fabric && KqVariantMapGetMap(map, "mapFabric", nested))
        fabric->LoadFromRecord(nested, folder, version);
}

ButtonHeadStyle::~ButtonHeadStyle()
{
    lockMoveIcon.reset();
    unlockIcon.reset();
    lockIcon.reset();
}

void ButtonHeadStyle::CreateIcons()
{
    lockMoveIcon = LoadIcon(QStringLiteral("Preset/DefaultImage/Button_Lock_Move.png"));
    unlockIcon = LoadIcon(QStringLiteral("Preset/DefaultImage/Button_Unlock.png"));
    lockIcon = LoadIcon(QStringLiteral("Preset/DefaultImage/Button_Lock.png"));
}

Material* ButtonHeadStyle::GetMaterial(const unsigned int& face)
{
    return fabric ? fabric->GetMaterial(face) : nullptr;
}

int ButtonHeadStyle::GetIndexInLibrary() const
{
    const int index = Library::GetInstance()->GetButtonHeadStyles().IndexOf(this);
    // The style must already be in the library's list, since the index is searched for on each
    // call.
    kqAssert(index >= 0, kSource, __LINE__);
    return index;
}

void ButtonHeadStyle::SetWidth(float width)
{
    // Passing the present thickness gives that side a factor of 1, so only the width rescales the
    // buttons. SetThickness does the same the other way round.
    SetSize(width, thickness);
}

void ButtonHeadStyle::SetThickness(float value)
{
    SetSize(planarSize, value);
}

void ButtonHeadStyle::SetSize(float width, float value)
{
    // Both factors must be taken before StoreSize overwrites the old sizes. Going from width 10
    // and thickness 2 to 15 and 2 gives a = 1.5 and b = 1.
    const float a = Ratio(width, planarSize);
    const float b = Ratio(value, thickness);
    StoreSize(width, value);
    std::vector<ButtonHead*> buttons;
    CollectButtonsUsingStyle(buttons);
    for (ButtonHead* button : buttons) {
        if (auto* user = dynamic_cast<IStyleUser*>(button))
            user->ApplyStyleScale(a, b);
    }
    Controller* cloth = Library::GetInstance()->GetClothController();
    const bool scaled = std::fabs(a - 1.0f) > kScaleTolerance || std::fabs(b - 1.0f) > kScaleTolerance;
    // The simulated result is dropped only when a button really changed shape; setting the same
    // size again keeps it.
    if (!buttons.empty() && cloth != nullptr && scaled)
        cloth->ClearSimulation();
}

void ButtonHeadStyle::UpdateObjSize()
{
    // objThickness doubles as the mark that the model was measured, so repeated calls do not read
    // the file again.
    if (objPath == kNoStyleFile || objThickness > kUnsetSize)
        return;
    vec3 min;
    vec3 max;
    bool measured = false;
    if (QFileInfo(objPath).isFile()) {
        ObjLoader loader(objPath, 1.0f);
        measured = loader.IsLoaded() && loader.TriangulateMeshes() && GetObjBoundingBox(loader, min, max);
    }
    if (!measured) {
        // A value of 1 lies above kUnsetSize, so a file that failed is not tried again on the next
        // call.
        objThickness = 1.0f;
        thickness = 1.0f;
        return;
    }
    objWidth = max.x - min.x;
    // A size the user or a record already set is kept; only an unset one is taken from the model.
    // Going through SetWidth also informs the buttons.
    if (planarSize <= kUnsetSize)
        SetWidth(objWidth);
    objThickness = max.y - min.y;
    if (thickness <= kUnsetSize)
        SetThickness(objThickness);
}

bool ButtonHeadStyle::GetObjBoundingBox(const ObjLoader& loader, vec3& min, vec3& max)
{
    const std::vector<vec3>& positions = loader.GetPositions();
    if (positions.empty())
        return false;
    // Starting from the first position keeps the origin out of the box when the model lies away
    // from it.
    vec3 low = positions.front();
    vec3 high = positions.front();
    for (const vec3& p : positions) {
        low = vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    min = low;
    max = high;
    return true;
}

// Shoots one ray up the Y axis for the lowest and highest hit (anchors 0 and 1) and one along +X
// at mid-height for the outermost hit (anchor 2). For a model from Y = -1 to 3, lowest is 49 and
// top is 53, heightOffset becomes -1, and the mesh is raised by 1 and the offset set to 0.
void ButtonHeadStyle::ComputeAnchors()
{
    vec3* positions = GetPositions();
    const uint32_t* indices = GetTriangleIndices();
    // The smaller count bounds every access to positions; corners rejects a triangle that refers
    // beyond it, and the loops skip it.
    const uint32_t vertexCount = std::min(GetVertexCount(), GetOwnVertexCount());
    const uint32_t triangleCount = indices != nullptr ? GetTriangleCount3D() : 0;
    auto corners = [&](uint32_t k, vec3& c0, vec3& c1, vec3& c2) {
        const uint32_t* t = indices + size_t(k) * 3;
        if (t[0] >= vertexCount || t[1] >= vertexCount || t[2] >= vertexCount)
            return false;
        c0 = positions[t[0]];
        c1 = positions[t[1]];
        c2 = positions[t[2]];
        return true;
    };

    float lowest = std::numeric_limits<float>::max();
    float top = 0.0f;
    bool axisHit = false;
    // With this origin and a unit direction, a hit at height y has t = y + 50.
    const vec3 originA(0.0f, -kRayStart, 0.0f);
    const vec3 up(0.0f, 1.0f, 0.0f);
    for (uint32_t k = 0; positions != nullptr && k < triangleCount; ++k) {
        vec3 c0, c1, c2;
        float u = 0.0f, v = 0.0f, t = 0.0f;
        if (!corners(k, c0, c1, c2) || !RayTriangleIntersectPoints(c0, c1, c2, originA, up, u, v, t))
            continue;
        axisHit = true;
        // The weights of c0, c1 and c2, which add up to 1.
        const vec3 triple(1.0f - u - v, u, v);
        if (t < lowest) {
            lowest = t;
            anchors[0] = ButtonStyleAnchor{k, triple};
        }
        if (t > top) {
            top = t;
            anchors[1] = ButtonStyleAnchor{k, triple};
        }
    }
    if (!axisHit) {
        // A model that its centre axis misses (a ring, a toggle) is measured
        // by its bounding box, so that it still sits on the cloth.
        float minY = 0.0f;
        float maxY = 0.0f;
        GetMeshHeightRange(minY, maxY);
        // Adding kRayStart puts the box heights in the same form as the ray distances, so the
        // steps below serve both cases.
        lowest = minY + kRayStart;
        top = maxY + kRayStart;
    }

    // Halfway between lowest and top, turned back into a height: 49 and 53 give 51 - 50 = 1.
    const vec3 originB(0.0f, (lowest + top) * 0.5f - kRayStart, 0.0f);
    const vec3 side(1.0f, 0.0f, 0.0f);
    float best = 0.0f;
    for (uint32_t k = 0; positions != nullptr && k < triangleCount; ++k) {
        vec3 c0, c1, c2;
        float u = 0.0f, v = 0.0f, t = 0.0f;
        if (!corners(k, c0, c1, c2) || !RayTriangleIntersectPoints(c0, c1, c2, originB, side, u, v, t))
            continue;
        // The ray starts on the axis, so the farthest hit is the outer wall and nearer ones are
        // inner walls. Without a hit anchor 2 keeps its old value.
        if (t > best) {
            best = t;
            anchors[2] = ButtonStyleAnchor{k, vec3(1.0f - u - v, u, v)};
        }
    }
    for (ButtonStyleAnchor& anchor : anchors)
        anchor.barycentric = vec3(Snap(anchor.barycentric.x), Snap(anchor.barycentric.y), Snap(anchor.barycentric.z));

    // Done last, because both rays use the positions before the lift. The anchors stay valid: they
    // hold a triangle and weights, not coordinates. A mesh that already lies above Y = 0 is not
    // lowered, and its offset is kept.
    heightOffset = lowest - kRayStart;
    if (heightOffset < 0.0f) {
        for (uint32_t i = 0; positions != nullptr && i < vertexCount; ++i)
            positions[i].y -= heightOffset;
        heightOffset = 0.0f;
    }
}

bool ButtonHeadStyle::CopyFrom(const ButtonHeadStyle& other, bool deepCopyMesh, bool applySize, bool copyName)
{
    MatShape* source = other.GetMatShape();
    // A style is drawn by one render mesh; anything else would leave the
    // buttons without a material to show.
    if (source == nullptr || source->GetMatMeshCount() != 1)
        return false;
    // Comes after the mesh check, so a style without a single render mesh gets false even when
    // copied onto itself.
    if (&other == this)
        return true;

    CopyMeshesFrom(const_cast<ButtonHeadStyle*>(&other));
    anchors = other.anchors;

    MatShape* shape = source;
    if (deepCopyMesh) {
        shape = new MatShape(*source);
        // The library's list holds the new shape as well as the style; a shared shape is not added
        // again.
        Library::GetInstance()->GetMaterialShapes().push_back(shape);
    }
    SetMatShape(shape);

    if (fabric && other.fabric && fabric != other.fabric)
        fabric->CopyFrom(*other.fabric, deepCopyMesh);
    // The shape arrives with other's material. Pointing it to this style's own keeps it from
    // depending on other, which may be a temporary as in LoadFromFile.
    if (MatMesh* mesh = shape->GetMatMeshAt(0))
        mesh->SetMaterial(GetMaterial(kFaceFront));

    // Buttons keep their size on the new mesh; a side either style does not
    // measure stays as it is.
    auto keep = [](float oldSize, float newSize) {
        return oldSize < kScaleTolerance || newSize < kScaleTolerance ? 1.0f : oldSize / newSize;
    };
    // Taken while objWidth and objThickness still describe the old mesh, so before CopyAttributes.
    // A model 20 wide replacing one of 10 gives 0.5, which halves the new mesh on the buttons.
    const float widthKeep = keep(objWidth, other.objWidth);
    const float thicknessKeep = keep(objThickness, other.objThickness);
    // Width serves both X and Z; thickness is along Y.
    const vec3 keepScale(widthKeep, thicknessKeep, widthKeep);
    std::vector<ButtonHead*> buttons;
    CollectButtonsUsingStyle(buttons);
    for (ButtonHead* button : buttons) {
        if (auto* user = dynamic_cast<IStyleUser*>(button))
            user->TakeStyleContent(*this, keepScale);
        Shape2D::MarkForUpdateDefault(button, 5);
    }

    CopyAttributes(other, applySize, copyName);
    // Goes with the meshes it was measured on, like the anchors, so ComputeAnchors need not run
    // again.
    heightOffset = other.heightOffset;
    if (const QImage* preview = other.GetPreviewPixmap())
        SetPreviewPixmap(*preview);
    else
        ClearPreviewPixmap();

    RefreshColorwayMaterials();
    // The views are refreshed only now, when meshes, attributes and preview all belong to the new
    // content. Without a main frame just the redraw is left.
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame()) {
        frame->RefreshButtonHeadStyleThumbnails();
        frame->RefreshButtonHeadStyleItem(this);
        frame->RefreshColorwayView();
    }
    Library::GetInstance()->RedrawViews();
    return true;
}

Texture* ButtonHeadStyle::GetLockIcon(int kind) const
{
    if (kind == 1)
        return lockMoveIcon.get();
    if (kind == 2)
        return unlockIcon.get();
    return nullptr;
}

ButtonHeadStyle* ButtonHeadStyle::GetDocumentStyle(unsigned int i)
{
    const ButtonHeadStyleLibrary& list = Library::GetInstance()->GetButtonHeadStyles();
    return i < list.size() ? list[i] : nullptr;
}

void ButtonHeadStyle::SaveToMap(KqVariantMap& map, std::set<QString>& fileSet)
{
    KqVariantMap styleMap;
    SaveStyleMap(styleMap);
    KqVariantMapInsert(map, "mapButtonStyleBase", KqVariantFromMap(styleMap));
    // Only a file that exists is listed, and the set keeps a path shared by several styles from
    // being listed twice.
    if (thumbnailPath != kNoStyleFile && QFileInfo(thumbnailPath).isFile())
        fileSet.insert(thumbnailPath);
}

} // namespace Quilvane
