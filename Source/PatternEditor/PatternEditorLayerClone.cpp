// Layer clones: instance copies laid over or under their sources.

#include <memory>
#include <vector>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Instance.h"
#include "Source/Ingredient/UIDElement.h"
#include "Source/PatternEditor/ClothItems.h"
#include "Source/PatternEditor/FabricLibrary.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "Source/PatternEditor/PatternList.h"
#include "Source/PatternEditor/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/SeamLinePairGroup.h"
#include "Source/PatternEditor/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnReChangeInstance.h"
#include "Source/PatternEditor/UnReFunction.h"
#include "Source/PatternEditor/UnReMultipleOperations.h"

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

// Button anchors moved from one pattern to another, kept by element ID so
// that a record outliving a pattern skips it.
class UnReMoveButtonAnchors : public UnReFunction {
public:
    struct Move {
        uint32_t button;
        size_t area;
        uint32_t from;
        uint32_t to;
    };

    UnReMoveButtonAnchors(Editor2D* editor, std::vector<Move> moves)
        : UnReFunction(editor, UnReKindCloth, QString())
        , moves(std::move(moves))
    {
    }

    // The anchor keeps its place in the pattern's own frame: source and
    // clone share it, so only the pattern and its mesh triangle change.
    static void Apply(const Move& move, uint32_t patternId)
    {
        auto* button = dynamic_cast<ButtonHead*>(UIDElement::GetInstance()->Find(move.button));
        auto* pattern = dynamic_cast<Pattern*>(UIDElement::GetInstance()->Find(patternId));
        if (!button || !pattern || move.area >= button->GetSewingAreas().size())
            return;
        ParametricPoint& anchor = button->GetSewingAreas()[move.area].center;
        anchor.SetPattern(pattern);
        anchor.Relocate();
        button->UpdateAnchorMeasures();
    }

protected:
    void UndoChange(Editor2D* /*editor*/) override
    {
        for (const Move& move : moves)
            Apply(move, move.from);
    }
    void RedoChange(Editor2D* /*editor*/) override
    {
        for (const Move& move : moves)
            Apply(move, move.to);
    }

private:
    std::vector<Move> moves;
};

} // namespace

void PatternEditor::MoveTrimsToLayerClones(const std::vector<Pattern*>& sources, const std::vector<Pattern*>& clones,
                                           bool over, UnReMultipleOperations& group)
{
    kqAssert(sources.size() == clones.size(), kSource, __LINE__);
    if (!over)
        return;
    // Buttonholes are prints of their pattern and stay with the source; the
    // clone is copied without them.
    std::vector<UnReMoveButtonAnchors::Move> moves;
    for (Shape2D* shape : GetPatterns()) {
        auto* button = dynamic_cast<ButtonHead*>(shape);
        if (!button)
            continue;
        const std::vector<ButtonSewingArea>& areas = button->GetSewingAreas();
        for (size_t area = 0; area < areas.size(); ++area) {
            for (size_t i = 0; i < sources.size(); ++i) {
                if (areas[area].center.GetPattern() == static_cast<IPatternPiece*>(sources[i])) {
                    moves.push_back({button->GetID(), area, sources[i]->GetID(), clones[i]->GetID()});
                    break;
                }
            }
        }
    }
    if (moves.empty())
        return;
    for (const UnReMoveButtonAnchors::Move& move : moves)
        UnReMoveButtonAnchors::Apply(move, move.to);
    group.Add(std::make_unique<UnReMoveButtonAnchors>(this, std::move(moves)));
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
    for (Pattern* source : sources) {
        auto* clone = new Pattern(*source, false, &offset3D, reference, vec2(0.0f, 0.0f), true, layerMode, false,
                                  Pattern::FabricKind{}, false, true);
        added.GetPatterns().push_back(clone);
        clones.push_back(clone);

        // The clone and its child shapes join their sources' instance rings,
        // so that edits of one reach the other.
        const std::vector<Shape2D*> sourceChildren = CloneableChildShapes(*source);
        const std::vector<Shape2D*> cloneChildren = CloneableChildShapes(*clone);
        kqAssert(sourceChildren.size() == cloneChildren.size(), kSource, __LINE__);
        std::vector<std::pair<Shape2D*, Shape2D*>> links{{clone, source}};
        for (size_t k = 0; k < sourceChildren.size(); ++k)
            links.emplace_back(cloneChildren[k], sourceChildren[k]);
        for (auto [member, ringOf] : links) {
            group->Add(std::make_unique<UnReChangeInstance>(this, member, ringOf));
            static_cast<Instance*>(member)->LinkWith(ringOf);
        }
        clone->Select();
    }
    kqAssert(clones.size() == sources.size(), kSource, __LINE__);

    for (size_t j = 0; j < sources.size(); ++j) {
        SewLinePair(sources[j], clones[j], added.GetSeamLinePairGroups());
        const std::vector<Shape2D*> sourceChildren = CloneableChildShapes(*sources[j]);
        const std::vector<Shape2D*> cloneChildren = CloneableChildShapes(*clones[j]);
        for (size_t k = 0; k < sourceChildren.size(); ++k)
            SewLinePair(sourceChildren[k], cloneChildren[k], added.GetSeamLinePairGroups());
    }

    AddClothItems(added, FabricLibrary(), TopStitchStylePropertyLibrary(false, nullptr),
                  PuckeringPropertyLibrary(false, nullptr), SymmetryPairVector(), true, group.get());
    MoveTrimsToLayerClones(sources, clones, over, *group);
    AddUndo(std::move(group));
    endPlacing();
}

} // namespace Quilvane
