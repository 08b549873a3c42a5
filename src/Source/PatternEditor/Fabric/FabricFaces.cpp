// The faces of a fabric: per-colourway face materials, their names, the
// back and side faces' own materials, and the patterns that show them.
#include <algorithm>

#include <QtGlobal>

#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReFabricEdits.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/PatternEditor/FabricFaces";

} // namespace

Material* Fabric::GetMaterial(const unsigned int& face)
{
    return GetFaceMaterial(face);
}

// The back and side answers come from the fabric-wide flags, not from the current colourway's row,
// so they hold for every colourway. An unknown face number counts as absent.
bool Fabric::HasFace(unsigned int face) const
{
    switch (face) {
    case kFaceFront: return true;
    case kFaceBack: return bIsBackFaceMaterial;
    case kFaceSide: return bIsSideFaceMaterial;
    default: return false;
    }
}

// The null test after the assertion supplies a fallback of 1.0 when the face has no material. The
// getters below follow the same pattern with their own neutral values.
float Fabric::GetFaceOpacity(unsigned int face) const
{
    const FaceMaterial* material = GetFaceMaterial(face);
    kqAssert(material != nullptr, kSource, __LINE__);
    return material != nullptr ? material->GetOpacity() : 1.0f;
}

bool Fabric::GetFaceFixedAspectRatio(unsigned int face) const
{
    const FaceMaterial* material = GetFaceMaterial(face);
    kqAssert(material != nullptr, kSource, __LINE__);
    return material != nullptr && material->GetFixedAspectRatio();
}

float Fabric::GetFaceTextureAngleOfKind(unsigned int face, int kind) const
{
    const FaceMaterial* material = GetFaceMaterial(face);
    kqAssert(material != nullptr, kSource, __LINE__);
    return material != nullptr ? material->GetTextureAngle(kind) : 0.0f;
}

vec2 Fabric::GetFaceTextureSizeOfKind(unsigned int face, int kind) const
{
    const FaceMaterial* material = GetFaceMaterial(face);
    kqAssert(material != nullptr, kSource, __LINE__);
    return material != nullptr ? material->GetTextureSize(kind) : vec2(1.0f, 1.0f);
}

QImage Fabric::GetSwatchPixmap() const
{
    const FaceMaterial* front = GetFaceMaterial(kFaceFront);
    kqAssert(front != nullptr, kSource, __LINE__);
    return front != nullptr ? front->GetSwatchPixmap() : QImage();
}

// Appends one entry per face without clearing, so a caller can gather several fabrics or
// colourways in turn. Lists that start at equal length stay aligned: index i refers to the same
// call in all three.
void Fabric::CollectRawFaceMaterials(std::vector<FaceMaterial*>& front, std::vector<FaceMaterial*>& back,
                                     std::vector<FaceMaterial*>& side) const
{
    front.push_back(GetFaceMaterialRaw(kFaceFront));
    back.push_back(GetFaceMaterialRaw(kFaceBack));
    side.push_back(GetFaceMaterialRaw(kFaceSide));
}

// The flag applies to the whole fabric, but the material goes only into the current colourway's
// row. A caller that changes whether a face has its own material must therefore repeat the call
// for each colourway. The front has no flag, and the flags change even when there is no current
// row.
void Fabric::SetFaceMaterial(unsigned int face, FaceMaterial* material)
{
    if (face == kFaceBack)
        bIsBackFaceMaterial = material != nullptr;
    else if (face == kFaceSide)
        bIsSideFaceMaterial = material != nullptr;
    if (ColorwayInfo* row = GetCurrentColorwayInfo())
        row->GetMaterial2D()->SetFace(face, material);
}

// Returns the new material, or null when own is false or the face is neither back nor side. With
// own false, the null passed on clears both the slot and the face's flag. The material that was in
// the slot is not deleted here, so a caller that needs it must fetch it first.
FaceMaterial* Fabric::SetFaceOwnMaterial(bool own, unsigned int face)
{
    const bool valid = face == kFaceBack || face == kFaceSide;
    kqAssert(valid, kSource, __LINE__);
    if (!valid)
        return nullptr;
    FaceMaterial* made = nullptr;
    if (own) {
        made = new FaceMaterial();
        // Starting from a copy of the front gives the new face the front's settings instead of a
        // blank material's.
        if (const FaceMaterial* front = GetFaceMaterialRaw(kFaceFront))
            made->CopyFrom(front, true);
    }
    SetFaceMaterial(face, made);
    // Must follow SetFaceMaterial, because the renaming checks the flags and looks up the
    // materials just stored.
    RenameFaceMaterials();
    return made;
}

// Applies the change to every selected fabric in every colourway, then updates the patterns and
// optionally records one undo step for the whole operation. It works by switching the library's
// current colourway, since SetFaceMaterial writes only to the current row.
void Fabric::SetFaceOwnMaterialOfSelected(bool own, unsigned int face, bool recordUndo)
{
    Library* library = Library::GetInstance();
    FabricLibrary selected;
    library->GetListedFabrics().CollectSelected(selected);
    if (selected.empty())
        return;
    // Filled colourway by colourway, with the selected fabrics in order inside each. Two fabrics
    // and three colourways give six old entries; there are six new ones when own is true and none
    // when it is false.
    std::vector<FaceMaterial*> oldMaterials;
    std::vector<FaceMaterial*> newMaterials;
    const int previous = library->GetCurrentColorwayIndex();
    const int count = static_cast<int>(library->GetColorways().size());
    // The face flags are fabric-wide; walking every colourway keeps the own
    // materials of every row in step with them.
    for (int i = 0; i < std::max(1, count); ++i) {
        // With no colourways the loop still runs once, with index 0.
        library->SwitchColorwayQuietly(i);
        for (const std::shared_ptr<Fabric>& fabric : selected) {
            // Read before the call below replaces the slot; afterwards the old pointer could no
            // longer be reached from the row.
            oldMaterials.push_back(fabric->GetFaceMaterialRaw(face));
            if (FaceMaterial* made = fabric->SetFaceOwnMaterial(own, face))
                newMaterials.push_back(made);
        }
    }
    // The previous colourway is restored before the patterns are updated, so that they are not
    // refreshed from the last one visited.
    library->SwitchColorwayQuietly(previous);
    for (const std::shared_ptr<Fabric>& fabric : selected)
        fabric->UpdatePatternMaterials();
    if (recordUndo) {
        // The old and new pointers go to the undo entry along with the face, so one entry covers
        // all the fabrics and colourways.
        if (UndoStackHolder* stack = library->GetUndoStackHolder())
            stack->AddUndo(std::make_unique<UnReSetFaceMaterial>(nullptr, selected, oldMaterials, newMaterials, face));
    }
}

// Builds names from the fabric name, the face and the ID: a fabric "Denim" with ID 7 gets
// "Denim_FRONT_7". The ID tells apart fabrics that share a name. Back and side are renamed only
// while their flags say they have their own material.
void Fabric::RenameFaceMaterials()
{
    const QString suffix = QStringLiteral("_%1").arg(GetID());
    if (FaceMaterial* front = GetFaceMaterial(kFaceFront))
        front->SetName(qsFabricName + QStringLiteral("_FRONT") + suffix);
    if (bIsBackFaceMaterial) {
        if (FaceMaterial* back = GetFaceMaterial(kFaceBack))
            back->SetName(qsFabricName + QStringLiteral("_BACK") + suffix);
    }
    if (bIsSideFaceMaterial) {
        if (FaceMaterial* side = GetFaceMaterial(kFaceSide))
            side->SetName(qsFabricName + QStringLiteral("_SIDE") + suffix);
    }
}

void Fabric::SetOpacity(float opacity)
{
    if (FaceMaterial* front = GetFaceMaterialRaw(kFaceFront))
        front->SetOpacity(opacity);
    if (bIsBackFaceMaterial) {
        if (FaceMaterial* back = GetFaceMaterialRaw(kFaceBack))
            back->SetOpacity(opacity);
    }
    if (bIsSideFaceMaterial) {
        if (FaceMaterial* side = GetFaceMaterialRaw(kFaceSide))
            side->SetOpacity(opacity);
    }
}

// The result replaces whatever the list held and can contain the same pattern more than once, so
// its size is not a count of distinct patterns.
void Fabric::CollectPatternsUsingFabric(std::vector<Pattern*>& patterns) const
{
    patterns.clear();
    std::vector<Pattern*> editorPatterns;
    Library::GetInstance()->CollectPatternEditorPatterns(editorPatterns);
    for (Pattern* pattern : editorPatterns) {
        if (pattern->HasFabric() && pattern->GetFabricConst().get() == this) {
            patterns.push_back(pattern);
            // A pattern cut from this fabric as a whole is listed once, and its inner regions are
            // not counted on top. One with another fabric and two regions of this one is listed
            // twice.
            continue;
        }
        // A piece whose inner regions are cut from this fabric counts once
        // per region.
        std::vector<Shape2D*> inner;
        pattern->CollectInnerShapes(inner);
        for (const Shape2D* shape : inner) {
            if (shape != nullptr && shape->GetPartialFabricRef().get() == this)
                patterns.push_back(pattern);
        }
    }
}

// Here a pattern is listed at most once, for its own fabric, and inner regions are not examined.
// Prints are tested independently, so a print made of this fabric is found even on a pattern that
// uses another one.
void Fabric::CollectPatternsAndPrintsUsingFabric(std::vector<Pattern*>& patterns,
                                                 std::vector<PrintTexture*>& prints) const
{
    patterns.clear();
    prints.clear();
    std::vector<Pattern*> editorPatterns;
    Library::GetInstance()->CollectPatternEditorPatterns(editorPatterns);
    for (Pattern* pattern : editorPatterns) {
        if (pattern->HasFabric() && pattern->GetFabricConst().get() == this)
            patterns.push_back(pattern);
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print != nullptr && print->HasFabric() && print->GetFabricConst().get() == this)
                prints.push_back(print);
        }
    }
}

} // namespace Quilvane

namespace Quilvane {

void Fabric::SetFaceBaseTexture(Texture* texture, unsigned int face)
{
    FaceMaterial* material = GetFaceMaterial(face);
    if (material == nullptr)
        return;
    // A null texture is a request to empty the face, not an error.
    if (texture == nullptr) {
        material->ClearTextures();
        return;
    }
    material->AddTexture(texture);
    UpdatePatternMaterials();
}

void Fabric::AttachFaceTexture(Texture* texture, unsigned int face)
{
    if (texture == nullptr)
        return;
    if (FaceMaterial* material = GetFaceMaterial(face))
        material->AddTexture(texture, true);
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshFabricItem(this);
}

// The cheap tests come first, so an unused fabric or one without a front base texture skips the
// pattern walk. One pattern that is neither trim nor curved is enough for true; inner regions and
// prints do not count.
bool Fabric::HasTexturedPatternUse() const
{
    if (!IsUsed() || GetFaceBaseTexture(kFaceFront) == nullptr)
        return false;
    std::vector<Pattern*> editorPatterns;
    Library::GetInstance()->CollectPatternEditorPatterns(editorPatterns);
    for (const Pattern* pattern : editorPatterns) {
        if (pattern->HasFabric() && pattern->GetFabricConst().get() == this && !pattern->IsTrimKind() &&
            !pattern->IsCurvedPattern())
            return true;
    }
    return false;
}

} // namespace Quilvane
