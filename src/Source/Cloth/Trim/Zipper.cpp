/*
 * Ties together the parts of a zipper: two tape line groups, a teeth pattern for each, an optional
 * slider, a shared fabric and the seam groups that close it. Settings are kept here and pushed to
 * whichever teeth patterns exist, while fold values live in the tapes' seam groups and are read
 * back from there. Selection and visibility are spread over the parts in the same way. Teeth
 * patterns are held by reference count, so releasing them means letting go first and purging the
 * library afterwards. Material setup expects the fabric to be set before it runs.
 */
#include "Source/Cloth/Trim/Zipper.h"

#include <algorithm>
#include <cmath>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Cloth/Trim/ZipperTeethPattern.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Cloth/Trim/Zipper";

// The row's material; the first row when the list has fewer rows (a
// colourway added without its rows), null without rows.
const Material2D* RowOrFirst(const Material2DList& list, unsigned int row)
{
    if (list.GetRowCount() == 0)
        return nullptr;
    const int index = row < static_cast<unsigned int>(list.GetRowCount()) ? static_cast<int>(row) : 0;
    return list.GetRow(index).get();
}

// A preset file's name without its extension.
QString PresetBaseName(const QString& file)
{
    // Cuts at the last dot only, so "a.b.c" becomes "a.b"; a name without a dot is returned whole.
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? file : file.left(dot);
}

size_t EditorZipperCount()
{
    // Without pattern editor items the count is 0, so numbering starts at 1.
    ClothItems* items = Library::GetInstance()->GetPatternEditorItems();
    return items != nullptr ? items->GetKindItems<Zipper>().size() : 0u;
}

void RefreshMainFrameLists()
{
    if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
        frame->RefreshSceneTree(nullptr);
}

bool AnyMeshSelected(const ZipperSlider& slider)
{
    std::vector<MatMesh*> meshes;
    slider.CollectMeshes(meshes);
    return std::any_of(meshes.begin(), meshes.end(), [](const MatMesh* mesh) { return mesh && mesh->IsSelected(); });
}

} // namespace

Zipper::Zipper()
{
    Init();
}

Zipper::Zipper(std::vector<ThickParametricLine*> side0, std::vector<ThickParametricLine*> side1)
{
    // Init comes first because it sets the plain name "Zipper", which the numbered one then
    // replaces. With two zippers in the editor's list the name becomes "Zipper_3".
    Init();
    Element::SetName(QStringLiteral("Zipper_%1").arg(EditorZipperCount() + 1));
    RefreshMainFrameLists();
    for (ThickParametricLine* line : side0)
        if (line)
            tapeLines[0].AddLine(line);
    for (ThickParametricLine* line : side1)
        if (line)
            tapeLines[1].AddLine(line);
}

void Zipper::Init()
{
    SetTypeAndName(kElementType, QStringLiteral("Zipper"));
    for (ParametricLineGroupElement& tape : tapeLines)
        tape.SetTypeAndName(kTapeLineType, QStringLiteral("ZipperTeeth"));
}

Zipper::~Zipper()
{
    ReleaseTeeth();
    zipupGroups.clear();
}

void Zipper::ReleaseTeeth()
{
    for (int side = 0; side < kSideCount; ++side) {
        // The pointer is taken before the holder is emptied, so the count read afterwards no
        // longer includes this zipper's hold. A pattern that something else still holds is left
        // alone.
        Pattern* teeth = GetTeethPattern(side);
        teethPatterns[static_cast<size_t>(side)].Set(nullptr);
        if (teeth != nullptr && teeth->GetReferCount() == 0)
            Library::GetInstance()->PurgePatternsAndMaterials();
    }
}

void Zipper::SetSlider(std::unique_ptr<ZipperSlider> value)
{
    // The zipper owns its slider: the previous one is deleted here, so pointers to it or its parts
    // must not be kept across this call. Null removes the slider.
    slider = std::move(value);
}

void Zipper::SetFabric(std::shared_ptr<Fabric> value)
{
    // The zipper and both teeth patterns share one fabric object, so a later change to it reaches
    // both sides. A null fabric is passed on to the teeth too.
    fabric = std::move(value);
    for (int side = 0; side < kSideCount; ++side)
        if (Pattern* teeth = GetTeethPattern(side))
            teeth->SetFabric(fabric);
}

SeamLinePairGroupList Zipper::GetZipupGroupList() const
{
    SeamLinePairGroupList list(false);
    // Holders that are empty or hold another kind of element are skipped, so the list can be
    // shorter than zipupGroups.
    for (const HeldElement& held : zipupGroups)
        if (auto* group = dynamic_cast<SeamLinePairGroup*>(held.Get()))
            list.push_back(group);
    return list;
}

SeamLinePairGroup* Zipper::GetZipupGroup() const
{
    for (const HeldElement& held : zipupGroups)
        if (auto* group = dynamic_cast<SeamLinePairGroup*>(held.Get()))
            return group;
    return nullptr;
}

void Zipper::AddZipupGroup(SeamLinePairGroup* group)
{
    if (group == nullptr)
        return;
    // Duplicates are not checked: adding a group twice makes two entries, and GetZipupGroupList
    // then returns it twice.
    zipupGroups.emplace_back();
    zipupGroups.back().Set(group);
}

// --- Queries. ---

bool Zipper::Contains(const Element* element) const
{
    // Null must be turned away first: an absent teeth pattern or slider part is null as well and
    // would compare equal to it.
    if (element == nullptr)
        return false;
    for (int side = 0; side < kSideCount; ++side) {
        if (element == &tapeLines[static_cast<size_t>(side)] || element == GetTeethPattern(side))
            return true;
    }
    if (!slider)
        return false;
    if (element == slider.get() || element == slider->GetSliderNode() || element == slider->GetPullerNode())
        return true;
    std::vector<MatMesh*> meshes;
    slider->CollectMeshes(meshes);
    if (std::find(meshes.begin(), meshes.end(), element) != meshes.end())
        return true;
    return element == slider->GetSliderShape() || element == slider->GetPullerShape();
}

bool Zipper::IsSelected() const
{
    // Picked in the scene tree the zipper itself is selected.
    if (Element::IsSelected())
        return true;
    if (tapeLines[0].Element::IsSelected() || tapeLines[1].Element::IsSelected())
        return true;
    return IsSliderSelected();
}

bool Zipper::IsTapeSelected() const
{
    // The qualified call reads the tape element's own selection and bypasses any override in the
    // line group class.
    return tapeLines[0].Element::IsSelected() || tapeLines[1].Element::IsSelected();
}

bool Zipper::IsSliderSelected() const
{
    // Picking in the 3D view can select a single mesh, so a selected mesh counts as much as the
    // slider's own flag.
    return slider != nullptr && (slider->IsSelected() || AnyMeshSelected(*slider));
}

bool Zipper::SelectUnlessLinkedSelected()
{
    bool result = false;
    for (ParametricLineGroupElement& tape : tapeLines)
        result = tape.Element::SelectUnlessLinkedSelected();
    return result;
}

void Zipper::Deselect()
{
    Element::Deselect();
    for (ParametricLineGroupElement& tape : tapeLines)
        tape.Element::Deselect();
    for (int side = 0; side < kSideCount; ++side)
        if (Pattern* teeth = GetTeethPattern(side))
            teeth->Deselect();
    if (slider)
        slider->Deselect();
}

void Zipper::CollectTapePatterns(std::set<Pattern*>& out) const
{
    // The set is emptied, not extended, and a pattern touched by several tape lines appears in it
    // once.
    out.clear();
    for (const ParametricLineGroupElement& tape : tapeLines)
        for (const ThickParametricLine* line : tape)
            if (line != nullptr)
                if (auto* pattern = dynamic_cast<Pattern*>(line->GetPattern()))
                    out.insert(pattern);
}

float Zipper::GetLineLength() const
{
    // The two sides may differ in length, so their mean is used: 200 and 204 give 202.
    return (tapeLines[0].GetTotalLength() + tapeLines[1].GetTotalLength()) / 2.0f;
}

// --- Settings. ---

void Zipper::SetEnableZipup(bool on)
{
    if (on == enableZipup)
        return;
    enableZipup = on;
    // A zipper that is too short keeps the flag on, but its zip-up seams are disabled just as if
    // it were off.
    if (on && !IsZipupTooShort())
        ApplyZipupEnable();
    else
        DisableZipupSeams();
    // A changed seam state does not fit a simulation mesh that already exists, so that mesh's
    // simulation is cleared; without one there is nothing to drop.
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (cloth != nullptr && cloth->HasSimulationMesh())
        cloth->ClearSimulation();
}

void Zipper::SetWidth(float value)
{
    // The finite test is needed for NaN, which passes both the equality and the <= 0 comparison.
    if (value == width || !std::isfinite(value) || value <= 0.0f)
        return;
    width = value;
    for (int side = 0; side < kSideCount; ++side) {
        ZipperTeethPattern* teeth = GetTeeth(side);
        if (!teeth)
            continue;
        teeth->SetHeight(value);
        mat3 m = teeth->GetLocalMatrix();
        // The teeth are scaled across the strip rather than rebuilt: a width of twice
        // kBuiltTeethWidth gives a factor of 2. The other matrix entries stay as they are.
        m[4] = value / kBuiltTeethWidth; // row 1, column 1
        teeth->SetLocalMatrix(m);
    }
    SetTapesArranged(false);
    // The texture tile depends on the width, so it must follow; false leaves the grain angles as
    // they were.
    UpdateTextureScale(false);
}

void Zipper::SetThickness(float value)
{
    // Unlike the width, a thickness of 0 is accepted.
    if (value == thickness || !std::isfinite(value) || value < 0.0f)
        return;
    thickness = value;
    for (int side = 0; side < kSideCount; ++side)
        if (Pattern* teeth = GetTeethPattern(side))
            teeth->SetAdditionalRenderingThickness(value);
}

void Zipper::SetParticleDistance(float value)
{
    if (value == particleDistance || !std::isfinite(value) || value <= 0.0f)
        return;
    // For the teeth this distance is the edge length of their mesh, which is why 0 is refused.
    particleDistance = value;
    for (int side = 0; side < kSideCount; ++side)
        if (Pattern* teeth = GetTeethPattern(side))
            teeth->SetEdgeLength(value);
}

void Zipper::SetFoldAngle(int degrees)
{
    // The zipper keeps no copy of the angle. It goes to each seam group of both tapes, and
    // GetFoldAngle later reads it from the first tape's first group.
    for (ParametricLineGroupElement& tape : tapeLines)
        for (SeamLinePairGroup* group : tape.GetSeamGroups())
            if (group)
                group->SetFoldAngle(degrees);
}

void Zipper::SetFoldStrength(int value)
{
    for (ParametricLineGroupElement& tape : tapeLines)
        for (SeamLinePairGroup* group : tape.GetSeamGroups())
            if (group)
                group->SetFoldStrength(value);
}

int Zipper::GetFoldAngle() const
{
    const SeamLinePairGroupList& groups = tapeLines[0].GetSeamGroups();
    kqAssert(!groups.empty() && groups.front() != nullptr, kSource, __LINE__);
    // Without a seam group the assert reports it and 180 is returned as the fallback.
    return groups.empty() || !groups.front() ? 180 : groups.front()->GetFoldAngle();
}

int Zipper::GetFoldStrength() const
{
    const SeamLinePairGroupList& groups = tapeLines[0].GetSeamGroups();
    kqAssert(!groups.empty() && groups.front() != nullptr, kSource, __LINE__);
    // The fallback here is 0, again only after the assert has reported the missing group.
    return groups.empty() || !groups.front() ? 0 : groups.front()->GetFoldStrength();
}

void Zipper::SetTeethActiveFlag(bool flag)
{
    for (int side = 0; side < kSideCount; ++side) {
        Pattern* teeth = GetTeethPattern(side);
        kqAssert(teeth != nullptr, kSource, __LINE__);
        if (teeth)
            teeth->SetActiveFlag(flag);
    }
    // Activating goes through ApplyZipupEnable, while deactivating disables the zip-up seams
    // directly. enableZipup itself is not changed.
    if (flag)
        ApplyZipupEnable();
    else
        DisableZipupSeams();
}

void Zipper::SetTeethFreeze(bool flag)
{
    for (int side = 0; side < kSideCount; ++side) {
        Pattern* teeth = GetTeethPattern(side);
        kqAssert(teeth != nullptr, kSource, __LINE__);
        if (teeth)
            teeth->SetFreeze(flag);
    }
    // The seams run opposite to this flag: freezing the teeth disables them, and unfreezing calls
    // ApplyZipupEnable.
    if (flag)
        DisableZipupSeams();
    else
        ApplyZipupEnable();
}

bool Zipper::GetTeethActiveFlag() const
{
    // Side 0 answers for both, since SetTeethActiveFlag writes the same flag to each side; the
    // assert only checks that both exist.
    const Pattern* teeth = GetTeethPattern(0);
    kqAssert(teeth != nullptr && GetTeethPattern(1) != nullptr, kSource, __LINE__);
    return teeth != nullptr && teeth->IsActive();
}

bool Zipper::IsTeethFrozen() const
{
    const Pattern* teeth = GetTeethPattern(0);
    kqAssert(teeth != nullptr && GetTeethPattern(1) != nullptr, kSource, __LINE__);
    return teeth != nullptr && teeth->IsFrozen();
}

void Zipper::SetVisible(bool shown)
{
    Element::SetVisible(shown);
    for (int side = 0; side < kSideCount; ++side) {
        // The tapes store the opposite sense, hidden instead of shown. Teeth are switched through
        // their render mesh and skipped while they have none.
        tapeLines[static_cast<size_t>(side)].SetHidden(!shown);
        if (Pattern* teeth = GetTeethPattern(side))
            if (MatShape* rendered = teeth->GetRenderMesh())
                rendered->SetVisible(shown);
    }
    if (slider)
        slider->SetVisible(shown);
}

void Zipper::SetDefaultMaterial()
{
    if (!fabric)
        return;
    fabric->SetEditable(false);
    fabric->SetZipperTeethFabric(true);
    Library* library = Library::GetInstance();
    const QStringList& presets = library->GetFabricPresetNames();
    for (qsizetype i = 0; i < presets.size(); ++i) {
        // The search does not stop at a match, so among presets that differ only in extension the
        // last one that loads wins. The fabric receives a copy of the properties, leaving the
        // preset untouched.
        if (PresetBaseName(presets[i]) != QLatin1String(kHardwarePresetName))
            continue;
        if (const std::shared_ptr<Fabric> preset = library->GetFabricPreset(static_cast<int>(i)))
            fabric->AssignPhysicalProperty(preset->CopyPhysicalProperty());
    }
    // The side faces need a material of their own before the loop below, which loads the texture
    // into front and side separately.
    EnableSideFaces();
    const QString path = GetPlasticTexturePath();
    for (int row = 0; row < fabric->GetRowCount(); ++row) {
        Material2D* faces = fabric->GetMaterial2D(row);
        FaceMaterial* front = faces != nullptr ? faces->GetFaceRaw(kFaceFront) : nullptr;
        FaceMaterial* side = faces != nullptr ? faces->GetFaceRaw(kFaceSide) : nullptr;
        kqAssert(front != nullptr && side != nullptr, kSource, __LINE__);
        if (front == nullptr || side == nullptr)
            continue;
        if (!library->LoadTextureToMaterials({front, side}, path)) {
            qCWarning(lcModel, "%s: the teeth texture %s cannot be read", qUtf8Printable(GetName()),
                      qUtf8Printable(path));
            // Each row loads the same file, so after one failure the remaining rows are not tried.
            break;
        }
    }
}

void Zipper::EnableSideFaces()
{
    if (!fabric)
        return;
    Library* library = Library::GetInstance();
    // The own-material switch is made for the current colourway, so each one is made current in
    // turn and the previous index is restored at the end. The loop runs once even when the
    // colourway list is empty.
    const int previous = library->GetCurrentColorwayIndex();
    const int count = std::max(1, static_cast<int>(library->GetColorways().size()));
    for (int i = 0; i < count; ++i) {
        library->SwitchColorwayQuietly(i);
        fabric->SetFaceOwnMaterial(true, kFaceSide);
    }
    library->SwitchColorwayQuietly(previous);
}

void Zipper::UpdateTextureScale(bool resetGrain)
{
    if (!fabric)
        return;
    // One tile spans twice the teeth width, and its height keeps the image's proportions: width 5
    // with a 40 by 20 image gives a tile of 10 by 5.
    const float tile = 2.0f * width;
    for (int row = 0; row < fabric->GetRowCount(); ++row) {
        const Material2D* faces = fabric->GetMaterial2D(row);
        if (faces == nullptr)
            continue;
        for (unsigned int face : {kFaceFront, kFaceSide}) {
            const FaceMaterial* material = faces->GetFaceRaw(face);
            if (material == nullptr)
                continue;
            for (int kind : {static_cast<int>(kTextureBaseColor), static_cast<int>(kTextureNormalMap),
                             static_cast<int>(kTextureRoughness)}) {
                Texture* texture = material->FindTextureByType(kind);
                if (texture == nullptr)
                    continue;
                const vec2 image = texture->GetImageSizeMM();
                // An image without a size is skipped, which also prevents a division by zero.
                if (image.x > 0.0f && image.y > 0.0f)
                    texture->SetSize(vec2(tile, tile * image.y / image.x));
            }
        }
    }
    const int count = std::max(1, GrainLineInfoList::ColorwayCount());
    for (int side = 0; side < kSideCount; ++side) {
        Pattern* teeth = GetTeethPattern(side);
        if (teeth == nullptr)
            continue;
        // Grain lines are stored per colourway, and the second bound covers teeth that have fewer
        // of them than there are colourways.
        for (int i = 0; i < count && i < teeth->GetGrainLineCount(); ++i) {
            // The two sides get opposite angles so that their textures face each other. The angle
            // is set only on request, the translation on each call.
            if (resetGrain)
                teeth->SetAngleAt(i, side == 0 ? 90.0f : -90.0f);
            teeth->SetTranslationAt(i, vec2(0.0f, -2.5f));
        }
    }
}

QString Zipper::GetPlasticTexturePath()
{
    return GetReadOnlyDataPathOrProgramFolder() + QStringLiteral("Preset/Zipper/Plastic.png");
}

void Zipper::SetDirtyLevel(int level)
{
    for (int side = 0; side < kSideCount; ++side) {
        if (Pattern* teeth = GetTeethPattern(side))
            Shape2D::MarkForUpdate(teeth, level, true);
        // The shapes of the lines the tapes follow are marked along with the teeth; a line without
        // a shape is skipped.
        for (ThickParametricLine* line : tapeLines[static_cast<size_t>(side)])
            if (line && line->GetShape())
                Shape2D::MarkForUpdateDefault(line->GetShape(), level);
    }
}

bool Zipper::ApplyColorwayMaterials(unsigned int row)
{
    if (slider == nullptr) {
        qCWarning(lcModel, "%s: colourway materials not applied, it has no slider", qUtf8Printable(GetName()));
        return false;
    }
    // Slider and puller rows are looked up separately: row 3 of a two-row list falls back to row
    // 0, and an empty list passes null.
    return slider->ApplyRowMaterials(RowOrFirst(sliderMaterials, row), RowOrFirst(pullerMaterials, row));
}

} // namespace Quilvane
