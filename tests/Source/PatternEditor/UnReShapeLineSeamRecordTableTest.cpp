// The history text, icon, update level and print of every shape, line and
// seam record, in one table.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/Fabric.h"
#include "Source/PatternEditor/Point.h"
#include "Source/PatternEditor/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape2D.h"
#include "Source/PatternEditor/ThickParametricLine.h"
#include "Source/PatternEditor/UnChangeSelectedOuterSeamLineType.h"
#include "Source/PatternEditor/UnReAddCubicControlPoint.h"
#include "Source/PatternEditor/UnReAddTLinePairOnSeamline.h"
#include "Source/PatternEditor/UnReBezierCurveBind.h"
#include "Source/PatternEditor/UnReBezierCurveLink.h"
#include "Source/PatternEditor/UnReChangeLine.h"
#include "Source/PatternEditor/UnReChangeLineType.h"
#include "Source/PatternEditor/UnReDeleteSeamLinePairGroup.h"
#include "Source/PatternEditor/UnReDeleteTLinePairOnSeamLine.h"
#include "Source/PatternEditor/UnReMergeLine.h"
#include "Source/PatternEditor/UnReReverseSeamLine.h"
#include "Source/PatternEditor/UnReRotateShape2D.h"
#include "Source/PatternEditor/UnReRotation.h"
#include "Source/PatternEditor/UnReScaling.h"
#include "Source/PatternEditor/UnReSeamTaping.h"
#include "Source/PatternEditor/UnReShowHideSeam.h"
#include "Source/PatternEditor/UnReShowHideSeamLinePairGroup.h"
#include "Source/PatternEditor/UnReTranslateShape2D.h"
#include "Source/PatternEditor/UnReTranslation.h"
#include "support/PrintedRecord.h"
#include "support/RecordingMainFrame.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;

namespace {

// A main frame whose tool action has a text and an icon, and whose 3D view
// has the focus, so that the tool action is current.
class ToolFrame : public RecordingMainFrame {
public:
    // Only kTool has a text, so a row that expects "Pick" shows that its record took the text of
    // the current tool action.
    QString GetActionIconText(int action) const override { return action == kTool ? "Pick" : QString(); }
    QIcon GetActionIcon(int action) const override { return action == kTool ? icon : QIcon(); }
    bool Is3DViewFocused() const override { return true; }

    // The action that the test assigns to tool 5; the two getters above answer for this number and
    // no other.
    static constexpr int kTool = 20;
    // Kept as a member so that each call returns a copy of the same icon. Copies share one cache
    // key, and the table compares icons by that key.
    QIcon icon{QStringLiteral(":/tool.png")};
};

} // namespace

// Each row builds one record, and the loop at the end runs the same checks on all of them. No
// record is undone or redone; only its descriptions and PostUpdate are called.
TEST(ShapeLineSeamRecordTable, TextIconLevelAndPrintOfEveryRecord)
{
    Library* library = Library::GetInstance();
    library->AddFabric(std::make_shared<Fabric>(), false, false);
    ToolFrame frame;
    // Tool 5 first gets its action and then becomes the current 3D tool. Both calls are needed,
    // together with the focused 3D view, for the frame to be asked about kTool.
    library->SetToolAction(5, ToolFrame::kTool);
    library->SetCurrent3DTool(5);

    QuilvanixTest::SewnEdges seam({0, 100}, 1, {0, 100}, 1);
    // The group stays owned by seam; this list, like the vector further down, holds only the raw
    // pointer, so seam has to outlive every record built from them.
    SeamLinePairGroupList groups(false);
    groups.push_back(seam.group.get());
    Shape2D shape;
    // The append calls return what they were given, so a and b can serve both as the ends of the
    // line below and as arguments of the two Bezier rows.
    Point* a = shape.AppendOutlinePoint(new Point(vec2(0, 0), false));
    Point* b = shape.AppendOutlinePoint(new Point(vec2(40, 0), false));
    Line* line = shape.AppendOutlineLine(new Line(a, b, {vec2(20, 10)}, 2, false, ElementOrigin(), ElementOrigin()));
    // Makes a fresh list on each call, because the records take the snapshots over by unique_ptr
    // and one list could not serve several rows. It is filled with push_back since an initializer
    // list cannot hand out move-only elements.
    const auto snapshots = [&] {
        std::vector<std::unique_ptr<UndoLine>> list;
        list.push_back(std::make_unique<UndoLine>(line, &shape));
        return list;
    };
    // Used twice in the taping row, as the record's entries and as the input of Capture, so that
    // the captured state belongs to the same entries.
    const UnReSeamTaping::Entries taped{{seam.a.get(), seam.a->GetLineList()[0]}};
    ThickParametricLineList sideLines(false);
    sideLines.push_back(seam.group->GetSide(0)[0]);
    const std::vector<SeamLinePairGroup*> group{seam.group.get()};
    // One empty pair list, matching the single entry of the group vector. Each call returns a new
    // vector, so the row that needs two passes two independent ones.
    const auto noPairs = [] { return std::vector<SeamLineStitchPairList>(1, SeamLineStitchPairList(false)); };

    const std::string cloth = "- Cloth\n";
    struct Case {
        const char* name;
        // A factory rather than a finished record, so that each record is built inside the loop,
        // under the trace with its row's name. A std::function must be copyable, so the closures
        // refer to the locals and build move-only arguments when called.
        std::function<std::unique_ptr<UnReFunction>()> make;
        const char* text;
        // Expected from both GetUpdateLevel and PostUpdate.
        int level;
        // What the record prints after its class line, with the closing newline of each printed
        // line; empty when the class line is all there is.
        std::string printTail;
    };
    // The closures capture by reference, so the table is valid only while the shape, seam and
    // lists above are alive.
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
             // The vector has one element, shape with 0, and that is the 1 in the expected
             // shapePointLineListSize line.
             return std::make_unique<UnReRotation>(nullptr, std::vector<ShapePointLine>{{&shape, 0}});
         },
         "Pick", 5, "- shapePointLineListSize: 1\n"},
        {"Quilvane::UnReScaling",
         [&] {
             // The shape list is empty while the point and line list has one entry; the printed
             // size of 1 therefore comes from the latter.
             return std::make_unique<UnReScaling>(nullptr, std::vector<Shape2D*>{},
                                                  std::vector<ShapePointLine>{{&shape, 0}}, 0);
         },
         "Pick", 5, "- shapePointLineListSize: 1\n"},
        {"Quilvane::UnReMergeLine",
         [&] {
             UnReMergeLine::Snapshots shapeSnapshots;
             shapeSnapshots.push_back(std::make_unique<UndoShapePointLine>(&shape));
             std::vector<std::unique_ptr<LineList>> newLines;
             // Every per-shape argument of this record has one entry for the one shape: snapshot,
             // point list, line list and reattachments.
             newLines.push_back(std::make_unique<LineList>(true));
             // The point list vector of size 1 holds a null pointer, since its unique_ptr is
             // value-initialized, whereas the line list is a real but empty one.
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
             // Built with no groups and no selections, the record still has to report its text,
             // icon and level 5.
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
        // All rows share the assertions below, so without the trace a failure would not tell which
        // record caused it.
        SCOPED_TRACE(c.name);
        // Destroyed at the end of each pass, before the next row builds its own and well before
        // the shape, seam and frame go.
        const std::unique_ptr<UnReFunction> record = c.make();
        EXPECT_EQ(record->GetKind(), UnReKindCloth);
        EXPECT_EQ(record->GetText(), QString::fromUtf8(c.text));
        // QIcon has no equality operator, hence the cache keys. The tool's icon is expected in
        // every row, also in those whose text is their own, such as "Seam Taping".
        EXPECT_EQ(record->GetIcon().cacheKey(), frame.icon.cacheKey());
        EXPECT_EQ(record->GetUpdateLevel(), c.level);
        // Called on a record that was never undone or redone; the returned level must be the same
        // as the one reported above.
        EXPECT_EQ(record->PostUpdate(), c.level);
        // For UnReRotation the whole print is "O class Quilvane::UnReRotation", a newline, then "-
        // shapePointLineListSize: 1" and a newline.
        EXPECT_EQ(QuilvanixTest::PrintedRecord(*record), std::string("O class ") + c.name + "\n" + c.printTail);
    }
}
