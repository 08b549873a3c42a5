/*
 * Implements a buttonhole style whose fabric and materials come from its print rather than from
 * the base class. A new width or new content is pushed to the placed buttonholes, which are
 * collected from the library's patterns and updated through IStyleUser. SaveToMap nests the base
 * style record beside the print's size and fabric, and LoadFromMap rebuilds the print before
 * filling its fabric. Much of the class does nothing without a print, so a print has to be set
 * before content is copied in.
 */
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/Ingredient/Trim/IStyleUser.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Trim/ButtonHoleStyle";
// The version a hole style kept inside a project is read with.
constexpr int kProjectStyleMapVersion = 1000;

} // namespace

ButtonHoleStyle::ButtonHoleStyle() : ButtonStyleBase(false, false)
{
    SetType(kButtonHoleStyleType);
}

// The print is duplicated before CopyFrom runs, because CopyFrom returns at once on a style that
// has no print.
ButtonHoleStyle::ButtonHoleStyle(const ButtonHoleStyle& other, bool copyName) : ButtonHoleStyle()
{
    if (other.printTexture) {
        printTexture = std::make_unique<PrintTexture>(*other.printTexture, vec2(0.0f, 0.0f), false);
        printSize = other.printSize;
    }
    CopyFrom(other, true, copyName);
}

ButtonHoleStyle::~ButtonHoleStyle()
{
    printTexture.reset();
}

Material* ButtonHoleStyle::GetMaterial(const unsigned int& face)
{
    // A print is drawn with its fabric's face material.
    std::shared_ptr<Fabric> own = GetFabricConst();
    return own ? own->GetMaterial(face) : nullptr;
}

void ButtonHoleStyle::CollectMaterials(std::vector<Material*>& materials)
{
    if (printTexture)
        printTexture->CollectMaterials(materials);
}

std::shared_ptr<Fabric> ButtonHoleStyle::GetFabric()
{
    return GetFabricConst();
}

std::shared_ptr<Fabric> ButtonHoleStyle::GetFabricConst() const
{
    return printTexture && printTexture->HasFabric() ? printTexture->GetFabricConst() : std::shared_ptr<Fabric>();
}

int ButtonHoleStyle::GetIndexInLibrary() const
{
    const int index = Library::GetInstance()->GetButtonHoleStyles().IndexOf(this);
    kqAssert(index >= 0, kSource, __LINE__);
    return index;
}

void ButtonHoleStyle::SetWidth(float width)
{
    // A style without an image (a package that brought none) has no print
    // to size: it keeps the width for the print it may get.
    planarSize = width;
    if (!printTexture)
        return;
    const vec2 old = printSize;
    // The height is scaled by the same factor as the width: a 20 x 10 print set to 30 becomes 30 x
    // 15. An old width of 0 keeps the height and avoids dividing by zero.
    printSize = vec2(width, old.x > 0.0f ? old.y * width / old.x : old.y);
    std::vector<ButtonHole*> holes;
    CollectButtonHolesUsingStyle(holes);
    for (ButtonHole* hole : holes) {
        if (auto* user = dynamic_cast<IStyleUser*>(hole))
            user->ApplyStyleSize(printSize.x, printSize.y);
    }
}

void ButtonHoleStyle::SetThickness(float /*thickness*/) {}

void ButtonHoleStyle::SetSize(float width, float /*thickness*/)
{
    SetWidth(width);
}

void ButtonHoleStyle::SetPrintTexture(std::unique_ptr<PrintTexture> print, const vec2& size)
{
    printTexture = std::move(print);
    // Without a print the passed size is ignored, which keeps the rule that no print means (0, 0).
    printSize = printTexture ? size : vec2(0.0f, 0.0f);
}

void ButtonHoleStyle::CopyFrom(const ButtonHoleStyle& other, bool copyPrintSize, bool copyName)
{
    if (!printTexture || &other == this)
        return;
    std::shared_ptr<Fabric> own = GetFabricConst();
    std::shared_ptr<Fabric> theirs = other.GetFabricConst();
    // The content is copied into this style's own Fabric object, so pointers already held to it
    // keep working. When both prints share one Fabric there is nothing to copy.
    if (own && theirs && own != theirs)
        own->CopyFrom(*theirs, true);
    std::vector<ButtonHole*> holes;
    CollectButtonHolesUsingStyle(holes);
    for (ButtonHole* hole : holes) {
        if (auto* user = dynamic_cast<IStyleUser*>(hole))
            user->ApplyStyleFabric();
        Shape2D::MarkForUpdateDefault(hole, 4);
    }
    // This has to precede CopyAttributes, whose SetSize call ends in SetWidth and scales the
    // current printSize. With other's 20 x 10 in place, a width of 20 gives 20 x 10; a leftover 30
    // x 30 would give 20 x 20.
    if (copyPrintSize && other.printTexture)
        printSize = other.printSize;
    CopyAttributes(other, copyPrintSize, copyName);
    // CopyAttributes does not carry the preview, so it is copied here, ahead of the thumbnail
    // refreshes below.
    if (const QImage* preview = other.GetPreviewPixmap())
        SetPreviewPixmap(*preview);
    else
        ClearPreviewPixmap();
    RefreshColorwayMaterials();
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame()) {
        frame->RefreshButtonHoleStyleThumbnails();
        frame->RefreshButtonHoleStyleItem(this);
    }
    Library::GetInstance()->RedrawViews();
}

ButtonHoleStyle* ButtonHoleStyle::GetDocumentStyle(unsigned int i)
{
    const ButtonHoleStyleLibrary& list = Library::GetInstance()->GetButtonHoleStyles();
    return i < list.size() ? list[i] : nullptr;
}

void ButtonHoleStyle::SaveToMap(KqVariantMap& map)
{
    KqVariantMap styleMap;
    SaveStyleMap(styleMap);
    KqVariantMapInsert(map, "mapButtonStyleBase", KqVariantFromMap(styleMap));
    std::shared_ptr<Fabric> own = GetFabricConst();
    if (!printTexture || !own)
        return;
    KqVariantMapInsert(map, "v2PrintTextureInitialSize", KqVariantFromVec2(printSize));
    KqVariantMap fabricMap;
    own->Save(fabricMap);
    KqVariantMapInsert(map, "mapFabric", KqVariantFromMap(fabricMap));
}

bool ButtonHoleStyle::LoadFromMap(const KqVariantMap& map)
{
    KqVariantMap nested;
    if (KqVariantMapGetMap(map, "mapButtonStyleBase", nested)) {
        LoadStyleMap(nested, kProjectStyleMapVersion, QString());
        // LoadStyleMap has just set thumbnailPath from the stored name, so the reset must come
        // after it.
        thumbnailPath = kNoStyleFile;
    }
    vec2 size(0.0f, 0.0f);
    if (!KqVariantMapGetVec2(map, "v2PrintTextureInitialSize", size) || !IsFinite(size))
        size = vec2(0.0f, 0.0f);
    // The print is created even when the map holds no fabric, and before the fabric is read,
    // because GetFabricConst finds the fabric only through the print.
    SetPrintTexture(std::make_unique<PrintTexture>(), size);
    if (KqVariantMapGetMap(map, "mapFabric", nested)) {
        unsigned int fabricVersion = 0;
        KqVariantMapGetUInt(nested, "uiFabricVersion", fabricVersion);
        if (std::shared_ptr<Fabric> own = GetFabricConst())
            own->LoadRecord(nested, QString(), QString(), static_cast<int>(fabricVersion));
    }
    return true;
}

} // namespace Quilvane
