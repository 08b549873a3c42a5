// Layer clones: instance copies laid over or under their sources.

#include <memory>
#include <vector>

#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReChangeInstance.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

constexpr char kSource[] = "Source/PatternEditor/PatternEditorLayerClone";

// The child shapes a clone has at the same positions as its source: the
// copy leaves binding shapes behind, so they are not counted on either side.
std::vector<Shape2D*> CloneableChildShapes(const Pattern& pattern)
{
    std::vector<Shape2D*> shapes;
    for (Shape2D* shape : pattern.listInnerShape)
        if (shape && !shape->IsBindingShape())
            shapes.push_back(shape);
    return shapes;
}

// The 3D trims handed from sources to their clones, kept by element ID so
// that a record outliving a trim skips it.
class UnReMoveTrimsToClones : public UnReFunction {
public:
    struct TrimMove {
        uint32_t trim;
        std::vector<unsigned int> before;
        std::vector<unsigned int> after;
    };

    UnReMoveTrimsToClones(Editor2D* editor, std::vector<TrimMove> trims)
        : UnReFunction(editor, UnReKindCloth, QString())
        , trims(std::move(trims))
    {
    }

    void Apply(bool forward) const
    {
        for (const TrimMove& move : trims) {
            auto* trim = dynamic_cast<TrimObject*>(UIDElement::GetInstance()->Find(move.trim));
            if (!trim)
                continue;
            trim->ClearAnchorPatterns();
            for (unsigned int id : forward ? move.after : move.before)
                trim->AddAnchorPattern(UIDElement::GetInstance()->Find(id));
        }
    }

protected:
    void UndoChange(Editor2D* /*editor*/) override { Apply(false); }
    void RedoChange(Editor2D* /*editor*/) override { Apply(true); }

private:
    std::vector<TrimMove> trims;
};

} // namespace

void PatternEditor::MoveTrimsToLayerClones(const std::vector<Pattern*>& sources, const std::vector<Pattern*>& clones,
                                           bool over, UnReMultipleOperations& group)
{
    kqAssert(sources.size() == clones.size(), kSource, __LINE__);
    if (!over)
        return;
    const auto cloneOf = [&](uint32_t id) -> Pattern* {
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i]->GetID() == id)
                return clones[i];
        return nullptr;
    };

    std::vector<UnReMoveTrimsToClones::TrimMove> trims;
    for (TrimObject* trim : GetKindItems<TrimObject>()) {
        if (!trim)
            continue;
        std::vector<unsigned int> after = trim->GetAnchorPatternIDs();
        bool moved = false;
        for (unsigned int& id : after) {
            if (Pattern* clone = cloneOf(id)) {
                id = clone->GetID();
                moved = true;
            }
        }
        if (moved)
            trims.push_back({trim->GetID(), trim->GetAnchorPatternIDs(), std::move(after)});
    }
    if (trims.empty())
        return;
    auto record = std::make_unique<UnReMoveTrimsToClones>(this, std::move(trims));
    record->Apply(true);
    group.Add(std::move(record));
}

void PatternEditor::LayerClone(bool over)
{
    // Placing ends either way: the buffer held the ghost and goes, and the
    // mode returns to the one placing began in.
    auto endPlacing = [this] {
        ClearCopyBuffer();
        SetEditMode(GetReturnModeAfterPlacing(), true, false);
    };
    std::vector<Pattern*> sources;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern && !pattern->IsButtonHeadPattern() && pattern->IsWhollySelected(true))
            sources.push_back(pattern);
    }
    // Nothing to clone leaves no step behind.
    if (GetCopiedPatternList().empty() || sources.empty()) {
        endPlacing();
        return;
    }

    auto group = std::make_unique<UnReMultipleOperations>(this, QStringLiteral("Layer clone"));

    const vec2 offset = GetPasteOffset();
    const vec3 offset3D(offset.x, offset.y, 0.0f);
    const vec2 reference = GetCopiedPatternList().GetReferencePoint2D();
    // Normal-offset mode 1 lays the clone's cloth one layer distance along
    // the normals (over), mode 2 against them (under).
    const int layerMode = over ? 1 : 2;

    ClothItems added;
    std::vector<Pattern*> clones;
    // Each clone after its source, then their child shapes position by
    // position: the pairs that are linked and sewn.
    std::vector<std::pair<Shape2D*, Shape2D*>> pairs;
    for (Pattern* source : sources) {
        auto* clone = new Pattern(*source, false, &offset3D, reference, vec2(0.0f, 0.0f), true, layerMode, false,
                                  Pattern::FabricKind{}, false, true);
        added.GetPatterns().push_back(clone);
        clones.push_back(clone);
        clone->Select();
        const std::vector<Shape2D*> sourceChildren = CloneableChildShapes(*source);
        const std::vector<Shape2D*> cloneChildren = CloneableChildShapes(*clone);
        kqAssert(sourceChildren.size() == cloneChildren.size(), kSource, __LINE__);
        pairs.emplace_back(source, clone);
        for (size_t k = 0; k < sourceChildren.size(); ++k)
            pairs.emplace_back(sourceChildren[k], cloneChildren[k]);
    }
    kqAssert(clones.size() == sources.size(), kSource, __LINE__);

    // Each copy joins its source's instance ring, so that edits of one reach
    // the other, and is sewn to it along the whole outline.
    for (auto [source, copy] : pairs) {
        group->Add(std::make_unique<UnReChangeInstance>(this, copy, source));
        static_cast<Instance*>(copy)->LinkWith(source);
    }
    for (auto [source, copy] : pairs)
        SewLinePair(source, copy, added.GetSeamLinePairGroups());

    AddClothItems(added, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                  PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, group.get());
    MoveButtonItemsToLayerClones(sources, clones, over, group.get());
    MoveTrimsToLayerClones(sources, clones, over, *group);
    AddUndo(std::move(group));
    endPlacing();
}

} // namespace Quilvane
