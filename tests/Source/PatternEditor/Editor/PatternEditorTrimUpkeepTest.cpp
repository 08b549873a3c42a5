// Trims that follow the garment's edits: zippers that an edit left invalid
// leave inside that edit's undo step, and Unglue lets the selected trims go
// of their patterns as one step.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/GlueData.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/FreshPatternEditorTest.h"

using namespace Quilvane;

namespace {

// A trim drawn by one triangle on a 3D node of its own, which carries its
// glue.
class NodeTrim : public TrimObject {
public:
    NodeTrim() : shape(new MatShape({vec3(0, 0, 0), vec3(10, 0, 0), vec3(0, 10, 0)}, {0, 1, 2}))
    {
        node.AddSceneObject(shape);
    }
    ~NodeTrim() override
    {
        node.RemoveSceneObject(shape);
        delete shape;
    }
    MatShape* GetTrimShape() const override { return shape; }

    Transformer3D node;
    MatShape* shape;
};

GlueData GlueOn(const Pattern& pattern, int triangle)
{
    GlueData glue;
    glue.patternID = pattern.GetID();
    glue.iGluedPatternTriangleIndex = triangle;
    glue.v3GluedPatternTriangleABC = vec3(0.2f, 0.3f, 0.5f);
    glue.m4LocalMatrixOnGluedPatternTriangle = Mat4Translation(vec3(1.0f, 2.0f, 3.0f));
    glue.v2LocalPositionOnGluedPattern = vec2(4.0f, 5.0f);
    glue.v2LocalAxisXOnGluedPattern = vec2(0.0f, 1.0f);
    return glue;
}

void ExpectSameGlue(const GlueData& a, const GlueData& b, const char* what)
{
    EXPECT_EQ(a.patternID, b.patternID) << what;
    EXPECT_EQ(a.iGluedPatternTriangleIndex, b.iGluedPatternTriangleIndex) << what;
    EXPECT_FLOAT_EQ(a.v3GluedPatternTriangleABC.z, b.v3GluedPatternTriangleABC.z) << what;
    EXPECT_FLOAT_EQ(Mat4GetTranslation(a.m4LocalMatrixOnGluedPatternTriangle).y,
                    Mat4GetTranslation(b.m4LocalMatrixOnGluedPatternTriangle).y)
        << what;
    EXPECT_FLOAT_EQ(a.v2LocalPositionOnGluedPattern.y, b.v2LocalPositionOnGluedPattern.y) << what;
    EXPECT_FLOAT_EQ(a.v2LocalAxisXOnGluedPattern.y, b.v2LocalAxisXOnGluedPattern.y) << what;
}

class TrimUpkeepTest : public QuilvanixTest::FreshPatternEditorTest {
protected:
    // A zipper with one tape along the whole of line 0 of the first pattern
    // (100 mm) and one along the part from 0 to end of line 0 of the
    // second, each side with a teeth pattern of the garment.
    Zipper* AddZipper(Pattern* first, Pattern* second, float end)
    {
        auto* zipper = new Zipper();
        Pattern* tapeOn[2] = {first, second};
        const float ends[2] = {1.0f, end};
        for (int side = 0; side < Zipper::kSideCount; ++side) {
            Line* edge = tapeOn[side]->GetLineList().front();
            zipper->GetTapeLine(side).AddLine(new ThickParametricLine(tapeOn[side], edge, edge, 0.0f, ends[side], 3));
            zipper->SetTeethPattern(side, AddPattern());
        }
        editor->GetKindItems<Zipper>().push_back(zipper);
        return zipper;
    }

    // Any edit: a step of the stack.
    void Edit() { editor->AddUndo(new UnReFunction(editor.get(), UnReKindGeneral, QStringLiteral("Edit"))); }

    bool InGarment(const Zipper* zipper) const
    {
        const std::vector<Zipper*>& zippers = editor->GetKindItems<Zipper>();
        const bool listed = std::find(zippers.begin(), zippers.end(), zipper) != zippers.end();
        return listed && editor->GetPatterns().Contains(zipper->GetTeethPattern(0)) &&
               editor->GetPatterns().Contains(zipper->GetTeethPattern(1));
    }

    // A pattern that is not the garment's; the removed zipper's tape still
    // names it until the undo stack goes.
    std::unique_ptr<Pattern> dropped;
};

} // namespace

// An edit after which a zipper's tapes differ by more than 10 mm, or a tape
// lies on a pattern the garment lost, takes the zipper and its teeth out in
// its own undo step; undo brings them back, redo takes them out again.
TEST_F(TrimUpkeepTest, AnEditThatLeavesAZipperInvalidRemovesItInTheSameStep)
{
    struct Case {
        const char* what;
        float end; // of the second tape, on a 100 mm line
        bool dropPattern;
        bool stays;
    };
    const Case cases[] = {
        {"tapes 100 and 100 mm", 1.0f, false, true},
        {"tapes 100 and 92 mm", 0.92f, false, true},
        {"tapes 100 and 85 mm", 0.85f, false, false},
        {"a tape's pattern left the garment", 1.0f, true, false},
    };
    for (const Case& c : cases) {
        Pattern* first = AddPattern();
        if (c.dropPattern)
            dropped = std::make_unique<Pattern>(QuilvanixTest::kSquare);
        Pattern* second = c.dropPattern ? dropped.get() : AddPattern();
        Zipper* zipper = AddZipper(first, second, c.end);
        const size_t steps = editor->GetUndoStack().size();
        Edit();
        ASSERT_EQ(editor->GetUndoStack().size(), steps + 1) << c.what;
        const auto* step = dynamic_cast<const UnReMultipleOperations*>(editor->GetUndoStack().back().get());
        ASSERT_NE(step, nullptr) << c.what;
        EXPECT_EQ(step->GetText(), QStringLiteral("Edit")) << c.what;
        EXPECT_EQ(step->Count(), c.stays ? 1u : 2u) << c.what;
        EXPECT_EQ(InGarment(zipper), c.stays) << c.what;
        if (!c.stays) {
            editor->Undo();
            EXPECT_TRUE(InGarment(zipper)) << c.what;
            editor->Redo();
            EXPECT_FALSE(InGarment(zipper)) << c.what;
        }
    }
}

// Unglue: one step "Unglue" over every trim with a selected part, glued or
// not; undo glues each back with exactly its former glue, redo lets go
// again, leaving all but the pattern as the last glue had them.
TEST_F(TrimUpkeepTest, UnglueIsOneStepOverTheSelectedTrims)
{
    Pattern* pattern = AddPattern();
    auto* glued = new NodeTrim();
    auto* loose = new NodeTrim();
    auto* other = new NodeTrim();
    for (NodeTrim* trim : {glued, loose, other})
        editor->GetKindItems<TrimObject>().push_back(trim);
    const GlueData before = GlueOn(*pattern, 1);
    Transformer3D::SetGlueData(&glued->node, before);
    Transformer3D::SetGlueData(&other->node, before);

    editor->Unglue();
    EXPECT_TRUE(editor->GetUndoStack().empty()) << "nothing selected: no step";

    glued->shape->GetMatMeshAt(0)->Select();
    loose->shape->GetMatMeshAt(0)->Select();
    EXPECT_TRUE(glued->IsAnyMeshSelected());
    EXPECT_EQ(glued->GetTransformer3D(), &glued->node);
    editor->Unglue();
    ASSERT_EQ(editor->GetUndoStack().size(), 1u);
    EXPECT_EQ(editor->GetUndoStack().back()->GetText(), QStringLiteral("Unglue"));
    GlueData unglued = before;
    unglued.patternID = 0;
    ExpectSameGlue(glued->node.GetGlueData(), unglued, "unglued");
    EXPECT_EQ(loose->node.GetGlueData().patternID, 0u);
    ExpectSameGlue(other->node.GetGlueData(), before, "not selected");

    editor->Undo();
    ExpectSameGlue(glued->node.GetGlueData(), before, "undone");
    EXPECT_EQ(loose->node.GetGlueData().patternID, 0u);
    editor->Redo();
    ExpectSameGlue(glued->node.GetGlueData(), unglued, "redone");
}
