/*
 * Undoes and redoes edits to fabrics: a changed face material, a reset and a loaded fabric file.
 * Materials are kept in HeldFaceMaterials, which counts a reference on each and returns null for
 * one that is gone. The two material records walk fabrics and colourways with
 * ForEachFabricColorway, set each entry while its colourway is current, then refresh patterns and
 * swatches once. They lay out their lists differently, so their indexes are not interchangeable. A
 * reset works on whole fabrics instead, copying saved ones back or resetting again.
 */
#include "Source/PatternEditor/UnRe/UnReFabricEdits.h"

#include <QCoreApplication>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

namespace {

QString StepText(const char* text)
{
    return QCoreApplication::translate("UnReFunction", text);
}

// Walks the colourways: fabric j's entry for colourway i is at
// j * colourways + i. The current colourway is the same afterwards.
template <typename Visit>
void ForEachFabricColorway(const FabricLibrary& fabrics, Visit visit)
{
    Library* library = Library::GetInstance();
    const int previous = library->GetCurrentColorwayIndex();
    // A count of 0 is raised to 1, so the fabrics are visited at least once, as colourway 0.
    const int colorways = std::max(1, ColorwayInfoList::ColorwayCount());
    for (int i = 0; i < colorways; ++i) {
        library->SwitchColorwayQuietly(i);
        for (size_t j = 0; j < fabrics.size(); ++j) {
            // With 3 colourways, fabric 2 in colourway 1 gets index 2 * 3 + 1 = 7. A null fabric
            // is skipped but still uses up its indexes.
            if (fabrics[j])
                visit(*fabrics[j], j * static_cast<size_t>(colorways) + static_cast<size_t>(i), j, i);
        }
    }
    library->SwitchColorwayQuietly(previous);
}

void RefreshAfterFaceChange(const FabricLibrary& fabrics)
{
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        if (fabric) {
            fabric->UpdatePatternMaterials();
            fabric->RefreshSwatches();
        }
    }
}

} // namespace

HeldFaceMaterials::HeldFaceMaterials(const std::vector<FaceMaterial*>& list) : materials(list)
{
    ids.reserve(materials.size());
    for (FaceMaterial* material : materials) {
        ids.push_back(material != nullptr ? material->GetID() : 0u);
        if (material != nullptr)
            material->IncreaseReferCount();
    }
}

HeldFaceMaterials::~HeldFaceMaterials()
{
    // Going through At avoids touching a pointer whose material has been deleted since the
    // constructor counted it.
    for (size_t i = 0; i < materials.size(); ++i) {
        if (FaceMaterial* material = At(i))
            material->DecreaseReferCount();
    }
}

// The stored pointer is compared with what its ID finds now and is not followed before that, so a
// freed material, or an ID that finds another object, yields null.
FaceMaterial* HeldFaceMaterials::At(size_t index) const
{
    if (index >= materials.size() || materials[index] == nullptr)
        return nullptr;
    // A material the document lost in the meantime is skipped.
    return UIDElement::GetInstance()->Find(ids[index]) == materials[index] ? materials[index] : nullptr;
}

// --- UnReSetFaceMaterial ---

UnReSetFaceMaterial::UnReSetFaceMaterial(Editor2D* editor, const FabricLibrary& fabrics,
                                         const std::vector<FaceMaterial*>& oldMaterials,
                                         const std::vector<FaceMaterial*>& newMaterials, unsigned int face)
    : UnReFunctionCloth(editor, StepText("Set Face Material"))
    , fabrics(fabrics)
    , oldMaterials(oldMaterials)
    , newMaterials(newMaterials)
    , face(face)
{
}

void UnReSetFaceMaterial::UndoChange(Editor2D* /*editor*/)
{
    Apply(true);
}

void UnReSetFaceMaterial::RedoChange(Editor2D* /*editor*/)
{
    Apply(false);
}

void UnReSetFaceMaterial::Apply(bool useOld)
{
    // The materials made come in the same order as the old entries; none
    // were made when the own materials were taken away.
    ForEachFabricColorway(fabrics, [&](Fabric& fabric, size_t, size_t j, int i) {
        // These lists run fabric by fabric within a colourway, so the index passed by the walk
        // does not fit and is ignored. With 4 fabrics, fabric 1 in colourway 2 is at 2 * 4 + 1 =
        // 9. An index past the end of newMaterials gives null, which is then set on the face.
        const size_t index = static_cast<size_t>(i) * fabrics.size() + j;
        FaceMaterial* material = useOld ? oldMaterials.At(index) : newMaterials.At(index);
        fabric.SetFaceMaterial(face, material);
        fabric.RenameFaceMaterials();
    });
    RefreshAfterFaceChange(fabrics);
}

// --- UnReResetFabric ---

UnReResetFabric::UnReResetFabric(Editor2D* editor, const FabricLibrary& copies, const FabricLibrary& originals)
    : UnReFunctionCloth(editor, StepText("Reset Fabric"))
    , copies(copies)
    , originals(originals)
{
}

void UnReResetFabric::UndoChange(Editor2D* /*editor*/)
{
    // Copies and originals pair up by index; the shorter list ends the loop, and a pair with a
    // null in it is skipped.
    for (size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
        if (originals[i] && copies[i]) {
            originals[i]->CopyFrom(*copies[i], false);
            originals[i]->UpdatePatternMaterials();
        }
    }
}

void UnReResetFabric::RedoChange(Editor2D* /*editor*/)
{
    for (const std::shared_ptr<Fabric>& fabric : originals) {
        if (fabric)
            fabric->Reset();
    }
}

// --- UnReLoadFAB ---

UnReLoadFAB::HeldState::HeldState(const State& state)
    : names(state.names)
    , properties(state.properties)
    , descriptions(state.descriptions)
    , front(state.front)
    , back(state.back)
    , side(state.side)
{
}

void UnReLoadFAB::Describe(const Fabric& fabric, State& state)
{
    // Appending to all three lists in one call keeps them parallel, so entry j of each belongs to
    // the same fabric. The face materials are not filled in here.
    state.names.append(fabric.GetFabricName());
    state.properties.push_back(fabric.GetPhysicalProperty());
    state.descriptions.push_back({fabric.GetFabricType(), fabric.GetFabricContent(), fabric.GetFilePath(),
                                  fabric.GetWidth(), fabric.GetHeight(), fabric.IsEditable()});
}

UnReLoadFAB::UnReLoadFAB(Editor2D* editor, const FabricLibrary& fabrics, const State& before, const State& after,
                         bool showInBrowser)
    : UnReFunctionCloth(editor, StepText("Load Fabric"))
    , fabrics(fabrics)
    , before(before)
    , after(after)
    , showInBrowser(showInBrowser)
{
}

void UnReLoadFAB::Apply(const HeldState& state)
{
    for (size_t j = 0; j < fabrics.size(); ++j) {
        if (!fabrics[j])
            continue;
        // Each list is checked on its own, so a state with fewer entries leaves the remaining
        // fabrics' values as they are.
        if (j < static_cast<size_t>(state.names.size()))
            fabrics[j]->SetFabricName(state.names[static_cast<qsizetype>(j)]);
        if (j < state.properties.size()) {
            fabrics[j]->SetPhysicalProperty(state.properties[j]);
            fabrics[j]->ApplyPhysicalPropertyToPatterns();
        }
        if (j < state.descriptions.size()) {
            const Description& d = state.descriptions[j];
            fabrics[j]->SetFabricType(d.type);
            fabrics[j]->SetFabricContent(d.content);
            fabrics[j]->SetFilePath(d.filePath);
            fabrics[j]->SetWidth(d.width);
            fabrics[j]->SetHeight(d.height);
            fabrics[j]->SetEditable(d.editable);
        }
    }
    ForEachFabricColorway(fabrics, [&](Fabric& fabric, size_t index, size_t, int) {
        // A row always keeps a front material.
        if (FaceMaterial* front = state.front.At(index))
            fabric.SetFaceMaterial(kFaceFront, front);
        // Unlike the front, a null back or side is passed on, so a face without a material in this
        // state loses the one set since.
        fabric.SetFaceMaterial(kFaceBack, state.back.At(index));
        fabric.SetFaceMaterial(kFaceSide, state.side.At(index));
    });
    RefreshAfterFaceChange(fabrics);
    MainFrameBase* frame = Library::GetInstance()->GetMainFrame();
    // The fabrics are already restored here; without a frame only the display is left out.
    if (frame == nullptr)
        return;
    for (const std::shared_ptr<Fabric>& fabric : fabrics)
        frame->RefreshFabricItem(fabric.get());
    if (showInBrowser && !fabrics.empty())
        frame->ShowItemProperties(fabrics.front().get());
}

} // namespace Quilvane
