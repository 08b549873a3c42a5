// The cloth pinning and mesh selection tool of the started program's 2D
// window, reached as the program reaches it: the 3D window's box-pinning
// mode asks the 2D window for its partner mode, whose tool the start-up
// registered. A box dragged over a pattern pins the vertices inside it in
// one step, a Ctrl box takes those pins away in one step, and Undo brings
// them back; the box-selection mode selects the vertices a box catches,
// never a pinned one. With QV_SCREENSHOT_DIR=<folder> the window's pictures
// go there.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/UnReChangePinList.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/Ingredient/Action/PatternWindowEditClothWindowAction.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/widgets/AddedPattern.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/View2DMouse.h"

using namespace Quilvane;
using QuilvanixTest::Settle;
using QuilvanixTest::StartedWindow;

namespace {

// A left-button drag with the keyboard modifiers held all the way.
void DragWith(QWidget& host, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
{
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(host.mapToGlobal(at)), button, held, modifiers);
        QApplication::sendEvent(&host, &event);
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int k = 1; k <= 6; ++k)
        send(QEvent::MouseMove, from + (to - from) * k / 6, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    Settle(5);
}

std::set<uint32_t> PinnedVertices(const Pattern& pattern)
{
    std::set<uint32_t> out;
    for (uint32_t v = 0; v < pattern.arrPinnedVertex.size(); ++v)
        if (pattern.arrPinnedVertex[v] != 0)
            out.insert(v);
    return out;
}

// The vertices of the 2D mesh inside the box (open bounds: the box's edges
// lie between mesh rows).
std::set<uint32_t> VerticesIn(const Pattern& pattern, const vec2& low, const vec2& high)
{
    std::set<uint32_t> out;
    for (uint32_t v = 0; v < pattern.baRest.size(); ++v) {
        const vec2& p = pattern.baRest[v];
        if (p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y)
            out.insert(v);
    }
    return out;
}

// The newest step in force holds a record of the kind, itself or among the
// records it groups.
template <class Record>
bool NewestStepHolds(const PatternEditor& editor)
{
    const auto holds = [](const auto& self, const UnReFunction* record) -> bool {
        if (dynamic_cast<const Record*>(record) != nullptr)
            return true;
        if (const auto* group = dynamic_cast<const UnReMultipleOperations*>(record))
            for (int i = 0; i < group->Count(); ++i)
                if (self(self, group->GetChild(i)))
                    return true;
        return false;
    };
    const int position = editor.GetCurrentStackPosition();
    return position >= 0 && holds(holds, editor.GetUndoRecord(static_cast<size_t>(position)));
}

} // namespace

TEST(StartedProgramClothPinning, ABoxPinsAndACtrlBoxRemovesThePinsInOneStepEach)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    View2DWidget* host = window->Get2DViewWidget();
    PatternEditor* editor = host->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Library* library = Library::GetInstance();
    Pattern* pattern = QuilvanixTest::AddSquarePattern(*editor);
    auto* cloth = dynamic_cast<ClothController*>(library->GetClothController());
    ASSERT_NE(cloth, nullptr);
    ASSERT_GE(cloth->GetPatternIndex(pattern), 0);
    ASSERT_GT(pattern->baRest.size(), 10u);

    // The 3D window's "Box Pinning" brings the 2D window's partner tool.
    ASSERT_NE(window->actionBox_Pinning_Tool, nullptr);
    window->actionBox_Pinning_Tool->trigger();
    window->Repaint2DWidget();
    Settle(20);
    EXPECT_EQ(library->GetCurrent3DTool(), Tool3DBoxPinning);
    EXPECT_EQ(editor->GetEditMode(), 37);
    auto* tool = dynamic_cast<PatternWindowEditClothWindowAction*>(editor->GetCompanionTool());
    ASSERT_NE(tool, nullptr) << "the box pinning mode made no tool";
    EXPECT_EQ(tool->GetKind(), PatternWindowEditClothWindowAction::kPinning);

    // The pattern fills the window, for the pictures.
    editor->FitCameraToShapes({pattern});
    window->Repaint2DWidget();
    Settle(20);
    const QuilvanixTest::ViewMap map(*host);
    // From outside the pattern, over its upper left quarter.
    // Box corners as the window gives them: the model points of whole pixels.
    const auto onPixel = [&map](const vec2& p) { return map.ToModel(QPointF(map.ToPixel(p))); };
    const vec2 from = onPixel(vec2(-213.0f, 413.0f));
    const vec2 to = onPixel(vec2(-3.0f, 203.0f));
    const std::set<uint32_t> caught = VerticesIn(*pattern, vec2(from.x, to.y), vec2(to.x, from.y));
    ASSERT_FALSE(caught.empty());
    ASSERT_LT(caught.size(), pattern->baRest.size());

    const int steps = editor->GetCurrentStackPosition();
    DragWith(*host, map.ToPixel(from), map.ToPixel(to), Qt::NoModifier);
    EXPECT_EQ(PinnedVertices(*pattern), caught) << "the box pins what lies inside it";
    EXPECT_EQ(editor->GetCurrentStackPosition(), steps + 1);
    EXPECT_TRUE(NewestStepHolds<UnReChangePinList>(*editor));
    EXPECT_TRUE(tool->GetSelectionShape().IsEmpty());
    // A pin inside the pattern shows at its vertex.
    ASSERT_NE(pattern->listPin, nullptr);
    ASSERT_FALSE(pattern->listPin->empty());
    for (const Pin* pin : *pattern->listPin) {
        const vec2 at = LineDetail::Map2D(pattern->GetWorldMatrix(), pin->GetPositionInPatternCoordinate());
        const vec2& vertex = pattern->baRest[pin->GetLocalPointIndex()];
        EXPECT_LT(std::hypot(at.x - vertex.x, at.y - vertex.y), 0.01f) << pin->GetLocalPointIndex();
    }
    window->Repaint2DWidget();
    Settle(10);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("cloth-pinning-pinned.png")));

    // A Ctrl box over the left half takes away every pin it catches, in one step.
    const vec2 leftEnd = onPixel(vec2(-103.0f, -13.0f));
    DragWith(*host, map.ToPixel(from), map.ToPixel(leftEnd), Qt::ControlModifier);
    const std::set<uint32_t> left = VerticesIn(*pattern, vec2(from.x, leftEnd.y), vec2(leftEnd.x, from.y));
    std::set<uint32_t> kept;
    for (uint32_t v : caught)
        if (left.count(v) == 0)
            kept.insert(v);
    EXPECT_EQ(PinnedVertices(*pattern), kept) << "the Ctrl box removes the pins inside it only";
    EXPECT_EQ(editor->GetCurrentStackPosition(), steps + 2) << "one step for the removal";
    EXPECT_TRUE(NewestStepHolds<UnReChangePinList>(*editor));

    window->action_EditUndo->trigger();
    Settle(5);
    EXPECT_EQ(PinnedVertices(*pattern), caught) << "undo brings the removed pins back";
    window->action_EditRedo->trigger();
    Settle(5);
    EXPECT_EQ(PinnedVertices(*pattern), kept);

    // A Ctrl box over nothing pinned records nothing.
    DragWith(*host, map.ToPixel(vec2(100.0f, 413.0f)), map.ToPixel(vec2(213.0f, -13.0f)), Qt::ControlModifier);
    EXPECT_EQ(editor->GetCurrentStackPosition(), steps + 2);

    // Box selection takes the caught vertices, leaving out the pinned ones.
    window->actionBox_Selecting_Tool->trigger();
    Settle(10);
    EXPECT_EQ(editor->GetEditMode(), 35);
    ASSERT_NE(dynamic_cast<PatternWindowEditClothWindowAction*>(editor->GetCompanionTool()), nullptr);
    library->ClearSelection();
    const int beforeSelection = editor->GetCurrentStackPosition();
    DragWith(*host, map.ToPixel(from), map.ToPixel(to), Qt::NoModifier);
    std::set<uint32_t> expected;
    for (uint32_t v : caught)
        if (kept.count(v) == 0)
            expected.insert(v);
    EXPECT_EQ(pattern->setSelectedVertex, expected) << "the pinned vertices stay out of the selection";
    EXPECT_EQ(editor->GetCurrentStackPosition(), beforeSelection + 1);
    EXPECT_TRUE(NewestStepHolds<UnReSelection>(*editor));
    window->Repaint2DWidget();
    Settle(10);
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(*window->window(), QStringLiteral("cloth-pinning-selected.png")));

    // A click on empty space clears the selection in one step.
    DragWith(*host, map.ToPixel(vec2(212.0f, 412.0f)), map.ToPixel(vec2(212.0f, 412.0f)), Qt::NoModifier);
    EXPECT_TRUE(pattern->setSelectedVertex.empty());
    EXPECT_EQ(editor->GetCurrentStackPosition(), beforeSelection + 2);
    DragWith(*host, map.ToPixel(vec2(212.0f, 412.0f)), map.ToPixel(vec2(212.0f, 412.0f)), Qt::NoModifier);
    EXPECT_EQ(editor->GetCurrentStackPosition(), beforeSelection + 2) << "nothing to clear, nothing recorded";
}

// Each of the 3D window's selection and pinning commands chooses its 3D mode
// and the 2D window's tool of the same shape and kind; without a garment
// they leave the tool as it was.
TEST(StartedProgramClothPinning, TheSelectionAndPinningCommandsBringTheirPatternWindowTool)
{
    StartedWindow program;
    ASSERT_TRUE(program.started) << "the default avatar never came";
    Quilvanix* window = program.window;
    PatternEditor* editor = window->Get2DViewWidget()->GetScene()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    Library* library = Library::GetInstance();
    QtView3D* view3D = window->Get3DViewWidget()->GetScene();
    ASSERT_NE(view3D, nullptr);

    // The started program has no garment yet.
    ASSERT_EQ(library->GetClothController(), nullptr);
    const int before3D = library->GetCurrent3DTool();
    const int before2D = editor->GetEditMode();
    view3D->OnLassoPinning();
    Settle(5);
    EXPECT_EQ(library->GetCurrent3DTool(), before3D);
    EXPECT_EQ(editor->GetEditMode(), before2D);
    QuilvanixTest::AddSquarePattern(*editor);
    ASSERT_NE(library->GetClothController(), nullptr);

    struct Case {
        const char* what;
        QAction* action;
        int mode3D;
        int mode2D;
        int shape;
        int kind;
    };
    using Tool = PatternWindowEditClothWindowAction;
    const Case cases[] = {
        {"lasso pinning", window->actionLasso_Pinning_Tool, Tool3DLassoPinning, 38, Tool::kLasso, Tool::kPinning},
        {"lasso selection", window->actionLasso_Selecting_Tool, Tool3DLassoSelection, 36, Tool::kLasso,
         Tool::kMeshSelection},
        {"multiple pinning", window->actionMultiple_Pinning, Tool3DBoxPinning, 37, Tool::kBox, Tool::kPinning},
        {"multiple selection", window->actionMultiple_Selection, Tool3DBoxSelection, 35, Tool::kBox,
         Tool::kMeshSelection},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.action, nullptr) << c.what;
        c.action->trigger();
        Settle(10);
        EXPECT_EQ(library->GetCurrent3DTool(), c.mode3D) << c.what;
        EXPECT_EQ(editor->GetEditMode(), c.mode2D) << c.what;
        const auto* tool = dynamic_cast<const Tool*>(editor->GetCompanionTool());
        ASSERT_NE(tool, nullptr) << c.what;
        EXPECT_EQ(tool->GetSelectionShape().GetMode(), c.shape) << c.what;
        EXPECT_EQ(tool->GetKind(), c.kind) << c.what;
    }
}
