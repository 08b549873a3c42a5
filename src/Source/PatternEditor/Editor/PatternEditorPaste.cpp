// Placing the copy buffer's patterns. By the paste flags the copies are
// plain, mirrored about the paste centre, instance clones that join their
// sources' rings, or symmetric clones that become their sources' partners
// (a mirrored instance clone is a partner without symmetric sewing). Copied
// pairs and rings stay pairs and rings among the copies. A linking paste
// whose source is gone, or that would give a source a second partner, is
// refused with a message.

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReChangeInstance.h"
#include "Source/PatternEditor/UnRe/UnReChangeSymmetry.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

// The reflection about the vertical line x = x0.
mat3 MirrorAboutX(float x0)
{
    mat3 flip{};
    flip[0] = -1.0f;
    flip[4] = 1.0f;
    flip[6] = 2.0f * x0;
    flip[8] = 1.0f;
    return flip;
}

// The mean x of the copies' 3D positions; 0 when none has any.
float MeanPositionX(const std::vector<Pattern*>& patterns)
{
    double sum = 0.0;
    size_t count = 0;
    for (const Pattern* pattern : patterns) {
        if (!pattern->HasPositions())
            continue;
        const vec3* positions = pattern->GetPositions();
        for (uint32_t i = 0; i < pattern->GetVertexCount(); ++i) {
            sum += positions[i].x;
            ++count;
        }
    }
    return count == 0 ? 0.0f : static_cast<float>(sum / static_cast<double>(count));
}

Pattern* MakeCopy(Pattern& copied, bool mirror)
{
    return new Pattern(copied, mirror, nullptr, vec2(0.0f, 0.0f), vec2(0.0f, 0.0f), true, 0, false,
                       Pattern::FabricKind{}, false, true);
}

// A copy reflected in the world about the vertical line through centre.x
// and, in 3D, about the plane x = centreX3D. The copy constructor reflects
// the outline, meshes and 3D positions in the pattern's own frame about
// x = 0; the pattern's matrix then takes that reflection back into the
// world one (F M F0 stays a rotation), and each child keeps its place by
// taking F0 into its own matrix.
Pattern* MakeMirroredCopy(Pattern& copied, float centreX, float centreX3D)
{
    Pattern* made = MakeCopy(copied, true);
    const mat3 own = MirrorAboutX(0.0f);
    made->SetLocalMatrix(Mat3Multiply(Mat3Multiply(MirrorAboutX(centreX), copied.GetLocalMatrix()), own));
    for (Transformer* child : made->GetChildren()) {
        if (auto* node = dynamic_cast<Transformer2D*>(child))
            node->SetLocalMatrix(Mat3Multiply(own, node->GetLocalMatrix()));
    }
    if (made->HasPositions() && centreX3D != 0.0f) {
        std::vector<vec3> positions(made->GetPositions(), made->GetPositions() + made->GetVertexCount());
        for (vec3& position : positions)
            position.x += 2.0f * centreX3D;
        made->SetPositions(positions);
    }
    return made;
}

// A symmetric clone sits on the arrangement point symmetric to its source's,
// with the source's arc length, height and offset and the negated angle;
// the clone is placed in 3D later, with the garment.
void PlaceOnTwinArrangement(Pattern& clone, const Pattern& source)
{
    const int index = source.GetArrangementPointIndex();
    const ElementVector<Arrangement*>& points = Library::GetInstance()->GetArrangements();
    if (index < 0 || static_cast<size_t>(index) >= points.size() || points[index] == nullptr)
        return;
    auto* twin = dynamic_cast<Arrangement*>(points[index]->GetPartner());
    if (twin == nullptr)
        return;
    clone.AssignArrangement(*twin, false, false);
    clone.SetArrangementArcLength(source.arrangement.GetArcLength(), false);
    clone.SetArrangementHeight(source.arrangement.GetHeight(), false);
    clone.SetArrangementOffset(source.arrangement.GetOffset(), false);
    clone.SetArrangementAngleOfPattern(-source.arrangement.GetAngle(), false);
}

} // namespace

bool PatternEditor::PasteAt(const vec2& position, const vec2& repeatOffset, Shape2D* /*shape*/)
{
    std::vector<Pattern*> copied;
    for (Shape2D* shape : GetCopiedPatternList()) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            copied.push_back(pattern);
    }
    // Without a pattern to place, the paste mode ends at once: nothing was
    // copied, or a linking paste has no pattern to link. The buffer's inner
    // shapes and prints are placed by their own paste.
    if (copied.empty()) {
        const bool nothingCopied = GetCopiedShapeList().empty() && GetCopiedPrintTextures().empty();
        const bool linking = IsPasteSymmetric() || IsPasteAsInstances();
        if (nothingCopied || linking) {
            ShowMessageBox(nothingCopied ? Tr("Please copy a Pattern or Internal Shape first.")
                                         : Tr("A Pattern must be selected to copy as a Symmetric or Instance Clone."));
            SetEditMode(GetReturnModeAfterPlacing(), true, false);
        }
        return false;
    }

    const bool symmetric = IsPasteSymmetric();
    const bool instances = IsPasteAsInstances();
    const bool mirror = IsPasteMirrored() || symmetric;
    // A symmetric clone and a mirrored instance clone become the partner of
    // their source: a source that has one already (through any of its
    // instances) would end with two.
    const bool partnered = symmetric || (instances && mirror);
    std::vector<Pattern*> sources;
    // A source deleted since the copy lives on in the undo history only: it
    // is gone for the paste.
    for (Pattern* copy : copied) {
        auto* source = dynamic_cast<Pattern*>(copy->GetLinkedShape());
        sources.push_back(source != nullptr && GetPatterns().Contains(source) ? source : nullptr);
    }
    if (symmetric || instances) {
        const auto refuse = [this](const char* text) {
            ShowMessageBox(Tr(text));
            SetEditMode(GetReturnModeAfterPlacing(), true, false);
            return false;
        };
        for (Pattern* source : sources) {
            if (source == nullptr)
                return refuse("Please select a Pattern first.");
            if (partnered && GetSymmetryTwin<Pattern>(source, true) != nullptr)
                return refuse("This Pattern or Instance group has Symmetry applied. Please remove Symmetry and try "
                              "again.");
        }
    }

    auto composite = std::make_unique<UnReMultipleOperations>(this, Tr("Paste"));
    const vec2 centre = GetPasteCentre();
    const float centreX3D = mirror ? MeanPositionX(copied) : 0.0f;
    // Where each source lies among the copied ones, for the links among the
    // copies.
    std::map<const Pattern*, size_t> sourceIndex;
    for (size_t j = 0; j < sources.size(); ++j) {
        if (sources[j] != nullptr)
            sourceIndex.emplace(sources[j], j);
    }
    // The links are made once the copies are in the garment, so that undo
    // takes them apart while both sides are still there.
    struct Link {
        Pattern* copy;
        Pattern* other;
        bool partner;
    };
    std::vector<Link> links;
    ClothItems items;
    for (int repeat = 0; repeat < GetPasteRepeatCount(); ++repeat) {
        const vec2 offset = position + repeatOffset * static_cast<float>(repeat) - centre;
        PatternList made(false);
        std::vector<Pattern*> fresh;
        std::vector<bool> joined(copied.size(), false);
        std::vector<bool> paired(copied.size(), false);
        for (size_t j = 0; j < copied.size(); ++j) {
            Pattern* copy = mirror ? MakeMirroredCopy(*copied[j], centre.x, centreX3D) : MakeCopy(*copied[j], false);
            copy->TranslateByWorldOffset(offset);
            copy->RefreshBounds(true, false);
            Pattern* source = sources[j];
            if (source != nullptr && partnered) {
                links.push_back({copy, source, true});
                paired[j] = true;
            } else if (source != nullptr && instances) {
                links.push_back({copy, source, false});
                joined[j] = true;
            }
            made.push_back(copy);
            fresh.push_back(copy);
        }

        // Copying both halves of a pair, or several members of a ring, gives
        // a pair or a ring among the copies.
        for (size_t j = 0; j < fresh.size(); ++j) {
            Pattern* source = sources[j];
            if (source == nullptr)
                continue;
            if (!instances) {
                auto* partner = dynamic_cast<Pattern*>(static_cast<Symmetry*>(source)->GetPartner());
                const auto at = partner != nullptr ? sourceIndex.find(partner) : sourceIndex.end();
                if (at != sourceIndex.end() && at->second > j && !paired[j] && !paired[at->second]) {
                    links.push_back({fresh[j], fresh[at->second], true});
                    paired[j] = paired[at->second] = true;
                }
            }
            if (joined[j])
                continue;
            std::vector<Pattern*> ring;
            GetInstanceTwins<Pattern>(source, ring);
            for (size_t k = 1; k < ring.size(); ++k) {
                const auto at = sourceIndex.find(ring[k]);
                if (at == sourceIndex.end() || at->second == j)
                    continue;
                links.push_back({fresh[j], fresh[at->second], false});
                joined[j] = true;
                break;
            }
        }

        SeamLinePairGroupList groups(false);
        const std::vector<SeamLinePairGroup*> copiedGroups(GetCopiedSeamLinePairGroups().begin(),
                                                           GetCopiedSeamLinePairGroups().end());
        CopyGroupsOntoPatternCopies(copied, copiedGroups, made, groups);
        std::vector<SubLayer> subLayers;
        CopySubLayersOntoCopies(made, GetCopiedSubLayers(), copied, subLayers);
        for (Shape2D* copy : made)
            items.GetPatterns().push_back(copy);
        for (SeamLinePairGroup* group : groups)
            items.GetSeamLinePairGroups().push_back(group);
        items.GetSubLayers().insert(items.GetSubLayers().end(), subLayers.begin(), subLayers.end());
    }
    AddClothItemsNamed(items, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                       PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, composite.get(),
                       Tr("Paste"));
    for (const Link& link : links) {
        if (link.partner) {
            static_cast<Symmetry*>(link.copy)->SetPartner(link.other);
            // A clone pasted against its source sews symmetrically only as a
            // symmetric clone; pairs among the copies keep their sources'.
            if (std::find(sources.begin(), sources.end(), link.other) != sources.end()) {
                link.copy->bSymmetricSewing = symmetric;
                link.other->bSymmetricSewing = symmetric;
                PlaceOnTwinArrangement(*link.copy, *link.other);
            }
            SymmetryPairVector pairs;
            pairs.emplace_back(link.copy, link.other);
            composite->Add(std::make_unique<UnReChangeSymmetry>(this, pairs, SymmetryPairVector()));
        } else {
            composite->Add(std::make_unique<UnReChangeInstance>(this, link.copy, link.other));
            static_cast<Instance*>(link.copy)->LinkWith(link.other);
        }
    }
    AddUndo(std::move(composite));
    return true;
}

} // namespace Quilvane
