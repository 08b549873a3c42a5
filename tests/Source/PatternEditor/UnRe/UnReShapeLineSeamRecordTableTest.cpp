// The history text, icon, update level and print of every shape, line and
// seam record, in one table.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnChangeSelectedOuterSeamLineType.h"
#include "Source/PatternEditor/UnRe/UnReAddCubicControlPoint.h"
#include "Source/PatternEditor/UnRe/UnReAddTLinePairOnSeamline.h"
#include "Source/PatternEditor/UnRe/UnReBezierCurveBind.h"
#include "Source/PatternEditor/UnRe/UnReBezierCurveLink.h"
#include "Source/PatternEditor/UnRe/UnReChangeLine.h"
#include "Source/PatternEditor/UnRe/UnReChangeLineType.h"
#include "Source/PatternEditor/UnRe/UnReDeleteSeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReDeleteTLinePairOnSeamLine.h"
#include "Source/PatternEditor/UnRe/UnReMergeLine.h"
#include "Source/PatternEditor/UnRe/UnReReverseSeamLine.h"
#include "Source/PatternEditor/UnRe/UnReRotateShape2D.h"
#include "Source/PatternEditor/UnRe/UnReRotation.h"
#include "Source/PatternEditor/UnRe/UnReScaling.h"
#include "Source/PatternEditor/UnRe/UnReSeamTaping.h"
#include "Source/PatternEditor/UnRe/UnReShowHideSeam.h"
#include "Source/PatternEditor/UnRe/UnReShowHideSeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReTranslateShape2D.h"
#include "Source/PatternEditor/UnRe/UnReTranslation.h"
#include "support/PrintedRecord.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;

namespace {

// A main frame whose tool action has a text and an icon, and whose 3D view
// has the focus, so that the tool action is current.
class ToolFrame : public RecordingMainFrame {
public:
    QString GetActionIconText(int action) const override { return action == kTool ? "Pick" : QString(); }
    QIcon GetActionIcon(int action) const override { return action == kTool ? icon : QIcon(); }
    bool Is3DViewFocused() const override { return true; }

    static constexpr int kTool = 20;
    QIcon icon{QStringLiteral(":/tool.png")};
};

} // namespace

TEST(ShapeLineSeamRecordTable, TextIconLevelAndPrintOfEveryRecord)
{
    Library* library = Library::GetInstance();
    library->AddFabric(std::make_shared<Fabric>(), false, false);
    ToolFrame frame;
    library->SetToolAction(5, ToolFrame::kTool);
    library->SetCurrent3DTool(5);

    QuilvanixTest::SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    SeamLinePairGroupList groups(false);
    groups.push_back(seam.group.get());
    Shape2D shape;
    Point* a = shape.AppendOutlinePoint(new Point(vec2(0, 0), false));
    Point* b = shape.AppendOutlinePoint(new Point(vec2(40, 0), false));
    Line* line = shape.AppendOutlineLine(new Line(a, b, {vec2(20, 10)}, 2, false, ElementOrigin(), ElementOrigin()));
    const auto snapshots = [&] {
        std::vector<std::unique_ptr<UndoLine>> list;
        list.push_back(std::make_unique<UndoLine>(line, &shape));
        return list;
    };
    const UnReSeamTaping::Entries taped{{seam.a.get(), seam.a->GetLineList()[0]}};
    ThickParametricLineList sideLines(false);
    sideLines.push_back(seam.group->GetSide(0)[0]);
    const std::vector<SeamLinePairGroup*> group{seam.group.get()};
    const auto noPairs = [] { return std::vector<SeamLineStitchPairList>(1, SeamLineStitchPairList(false)); };

    const std::string cloth = "- Cloth\n";
    struct Case {
        const char* name;
        std::function<std::unique_ptr<UnReFunction>()> make;
        const char* text;
        int level;
        std::string printTail;
    };
    const Case cases[] = {
        {"Quilvane::UnReTranslateShape2D",
         [&] { return std::make_unique<UnReTranslateShape2D>(nullptr, &shape, vec2(1, 0)); }, "Pick", 0, ""},
        {"Quilvane::UnReRotateShape2D",
         [&] { return std::make_unique<UnReRotateShape2D>(nullptr, &shape, vec2(0, 0), 10.0f, false); }, "Rotate", 0,
         ""},
        {"Quilvane::UnReTranslation",
         [&] {
             return std::make_unique<UnReTranslation>(nullptr, std::vector<ShapePointLine>{{&shape, 0}});
         },
         "Pick", 5, ""},
        {"Quilvane::UnReRotation",
         [&] {
             return std::make_unique<UnReRotation>(nullptr, std::vector<ShapePointLine>{{&shape, 0}});
         },
         "Pick", 5, "- shapePointLineListSize: 1\n"},
        {"Quilvane::UnReScaling",
         [&] {
             return std::make_unique<UnReScaling>(nullptr, std::vector<Shape2D*>{},
                                                  std::vector<ShapePointLine>{{&shape, 0}}, 0);
         },
         "Pick", 5, "- shapePointLineListSize: 1\n"},
        {"Quilvane::UnReMergeLine",
         [&] {
             UnReMergeLine::Snapshots shapeSnapshots;
             shapeSnapshots.push_back(std::make_unique<UndoShapePointLine>(&shape));
             std::vector<std::unique_ptr<LineList>> newLines;
             newLines.push_back(std::make_unique<LineList>(true));
             return std::make_unique<UnReMergeLine>(nullptr, std::vector<Shape2D*>{&shape}, std::move(shapeSnapshots),
                                                    std::vector<std::unique_ptr<PointList>>(1), std::move(newLines),
                                                    std::vector<std::vector<UnReMergeLine::Reattachment>>(1),
                                                    std::vector<SelectedElement>{}, std::vector<SelectedElement>{});
         },
         "Pick", 5, ""},
        {"Quilvane::UnReChangeLine", [&] { return std::make_unique<UnReChangeLine>(nullptr, snapshots()); }, "Pick", 5,
         ""},
        {"Quilvane::UnReChangeLineType",
         [&] { return std::make_unique<UnReChangeLineType>(nullptr, snapshots(), std::vector<PointList>{}); }, "Pick",
         5, ""},
        {"Quilvane::UnReAddCubicControlPoint",
         [&] {
             return std::make_unique<UnReAddCubicControlPoint>(nullptr, PointList(false), snapshots(),
                                                               std::vector<SelectedElement>{},
                                                               std::vector<SelectedElement>{});
         },
         "Pick", 5, ""},
        {"Quilvane::UnReBezierCurveLink", [&] { return std::make_unique<UnReBezierCurveLink>(nullptr, a); }, "Pick", 0,
         ""},
        {"Quilvane::UnReBezierCurveBind", [&] { return std::make_unique<UnReBezierCurveBind>(nullptr, a); }, "Pick", 0,
         ""},
        {"Quilvane::UnReAddTLinePairOnSeamline",
         [&] {
             return std::make_unique<UnReAddTLinePairOnSeamline>(nullptr, QString(), group, noPairs(), noPairs(),
                                                                 std::vector<SelectedElement>{},
                                                                 std::vector<SelectedElement>{}, 5);
         },
         "Pick", 4, ""},
        {"Quilvane::UnReDeleteTLinePairOnSeamLine",
         [&] {
             return std::make_unique<UnReDeleteTLinePairOnSeamLine>(
                 nullptr, group, noPairs(), std::vector<SelectedElement>{}, std::vector<SelectedElement>{}, 5);
         },
         "Pick", 4, ""},
        {"Quilvane::UnReDeleteSeamLinePairGroup",
         [&] {
             return std::make_unique<UnReDeleteSeamLinePairGroup>(
                 nullptr, SeamLinePairGroupList(false), std::vector<SelectedElement>{}, std::vector<SelectedElement>{});
         },
         "Pick", 5, ""},
        {"Quilvane::UnReShowHideSeam", [&] { return std::make_unique<UnReShowHideSeam>(nullptr, groups); }, "Pick", 4,
         ""},
        {"Quilvane::UnReShowHideSeamLinePairGroup",
         [&] { return std::make_unique<UnReShowHideSeamLinePairGroup>(nullptr, groups); }, "Pick", 0, ""},
        {"Quilvane::UnReReverseSeamLine", [&] { return std::make_unique<UnReReverseSeamLine>(nullptr, groups, 0); },
         "Pick", 5, ""},
        {"Quilvane::UnReSeamTaping",
         [&] { return std::make_unique<UnReSeamTaping>(nullptr, taped, UnReSeamTaping::Capture(taped)); },
         "Seam Taping", 5, ""},
        {"Quilvane::UnChangeSelectedOuterSeamLineType",
         [&] {
             return std::make_unique<UnChangeSelectedOuterSeamLineType>(
                 nullptr, UnChangeSelectedOuterSeamLineType::Capture(sideLines));
         },
         "Seam Type", 0, cloth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<UnReFunction> record = c.make();
        EXPECT_EQ(record->GetKind(), UnReKindCloth);
        EXPECT_EQ(record->GetText(), QString::fromUtf8(c.text));
        EXPECT_EQ(record->GetIcon().cacheKey(), frame.icon.cacheKey());
        EXPECT_EQ(record->GetUpdateLevel(), c.level);
        EXPECT_EQ(record->PostUpdate(), c.level);
        EXPECT_EQ(QuilvanixTest::PrintedRecord(*record), std::string("O class ") + c.name + "\n" + c.printTail);
    }
}
