// The arrow-key step from the settings and the arrow-key nudge.
#include <cmath>
#include <limits>

#include <QSettings>
#include <gtest/gtest.h>

#include "Editor2DFixtures.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::MakeSquarePattern;
using QuilvanixTest::ViewWithTool;
using QuilvanixTest::WorldOffset;

namespace {

// Follows the arrow-key step from QSettings into Editor2D, through its bounds and back, and then
// the nudge that key presses make with it. The nudge tests build a NudgeScene, send keys to the
// editor and read the result twice, from the nudge points and from the pattern's world matrix. The
// settings and the Library's unit are shared by the whole process, so a test that depends on them
// sets them before it builds its editor.
const QString kStepKey = QStringLiteral("Property/ArrowKey/2D_ArrowKeyMovement");

void StoreStep(const QVariant& value)
{
    QSettings().setValue(kStepKey, value);
}

// A missing or non-numeric entry reads as 0, which no case expects, so a step that was not written
// back cannot pass.
double StoredStep()
{
    return QSettings().value(kStepKey).toDouble();
}

// The float 0.1f widened to double. The tests compare exactly, and a plain 0.1 would differ.
constexpr double kTenthMillimetre = 0.10000000149011612;

// A pattern editor holding one selected square pattern of 100 mm.
struct NudgeScene {
    // The members are built in the order view, pattern, editor, so the Library has its 2D view
    // before the editor exists.
    explicit NudgeScene(int mode) : view(mode), pattern(MakeSquarePattern(100))
    {
        // A new editor starts in mode 21.
        view.window.SetMode(mode);
        editor.GetPatterns().push_back(pattern.get());
        editor.AddChild(pattern.get());
        pattern->Select();
    }
    // The unique_ptr owns the pattern and the editor's list only borrows it, so the list is
    // emptied before the editor and then the pattern are destroyed.
    ~NudgeScene() { editor.GetPatterns().Clear(false); }
    ViewWithTool view;
    std::unique_ptr<Pattern> pattern;
    PatternEditor editor;
};

} // namespace

// A missing, non-numeric or infinite entry gives the unit's default: 10 mm, or 6.35 mm in unit 2.
// Finite numbers are clamped instead: 0.05 rises to a tenth and 2.5e9 falls to 100000.
TEST(Editor2DKeys, TheStepFromTheSettingsIsHeldWithinItsBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        QVariant stored;
        int unit;
        double expected;
    } cases[] = {
        {QVariant(), 4, 10.0},
        {QVariant(), 2, static_cast<double>(6.35f)},
        {QVariant(0.05), 4, kTenthMillimetre},
        {QVariant(nan), 4, 10.0},
        {QVariant(nan), 2, static_cast<double>(6.35f)},
        {QVariant(inf), 4, 10.0},
        {QVariant(-inf), 4, 10.0},
        {QVariant(QStringLiteral("wide")), 4, 10.0},
        {QVariant(2.5e9), 4, 100000.0},
        {QVariant(12.5), 4, 12.5},
    };
    for (const Case& c : cases) {
        // The case before wrote its step back, which would hide the missing entry that the first
        // two cases need.
        QSettings().remove(kStepKey);
        if (c.stored.isValid())
            StoreStep(c.stored);
        Library::GetInstance()->SetUnitCode(c.unit);
        Editor2D editor;
        EXPECT_EQ(editor.GetArrowKeyMovement(), c.expected) << c.stored.toString().toStdString();
        // Written back as it is held.
        EXPECT_EQ(StoredStep(), c.expected) << c.stored.toString().toStdString();
    }
}

TEST(Editor2DKeys, TheStepIsSetInTheDisplayUnit)
{
    Library::GetInstance()->SetUnitCode(2);
    Editor2D editor;
    editor.SetArrowKeyMovementDisplay(1.0);
    // One display unit is 25.4 mm in unit 2. The setter below takes millimetres and applies the
    // same lower bound as loading does.
    EXPECT_FLOAT_EQ(static_cast<float>(editor.GetArrowKeyMovement()), 25.4f);
    EXPECT_NEAR(editor.GetArrowKeyMovementDisplay(), 1.0, 1e-6);
    editor.SetArrowKeyMovement(0.0);
    EXPECT_EQ(editor.GetArrowKeyMovement(), kTenthMillimetre);
}

TEST(Editor2DKeys, ArrowPressesMoveAWhollySelectedPatternByTheirSum)
{
    NudgeScene scene(21);
    scene.editor.SetArrowKeyMovement(10.0);
    // The qualified call runs the base class's key handling even if PatternEditor overrides it.
    // Three presses right and one up at 10 mm add up to (30, 10).
    for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up})
        scene.editor.Editor2D::KeyPress(key, 0, nullptr);
    const vec2 moved = scene.editor.GetNudgePosition() - scene.editor.GetNudgeOrigin();
    EXPECT_FLOAT_EQ(moved.x, 30.0f);
    EXPECT_FLOAT_EQ(moved.y, 10.0f);
    // The origin stays at the middle of the 100 mm square where the nudge began; only the position
    // advances.
    EXPECT_FLOAT_EQ(scene.editor.GetNudgeOrigin().x, 50.0f);
    EXPECT_TRUE(scene.editor.IsNudging());
    EXPECT_EQ(scene.editor.GetCurrentShape(), scene.pattern.get());
    const vec2 offset = WorldOffset(*scene.pattern);
    EXPECT_FLOAT_EQ(offset.x, 30.0f);
    EXPECT_FLOAT_EQ(offset.y, 10.0f);
}

TEST(Editor2DKeys, ALockedPatternStaysAndAButtonModeOnlyStartsTheNudge)
{
    {
        // The braces end this scene before the next one hands the Library another view.
        NudgeScene scene(21);
        scene.pattern->SetMarkFlag(1);
        scene.editor.Editor2D::KeyPress(Qt::Key_Left, 0, nullptr);
        EXPECT_FLOAT_EQ(scene.editor.GetNudgeOrigin().x, 50.0f);
        // The nudge points are set to the square's middle, but the step is not added.
        EXPECT_FLOAT_EQ(scene.editor.GetNudgePosition().x, 50.0f);
        EXPECT_FLOAT_EQ(WorldOffset(*scene.pattern).x, 0.0f);
    }
    {
        NudgeScene scene(45);
        scene.editor.Editor2D::KeyPress(Qt::Key_Down, 0, nullptr);
        // Mode 45 marks the nudge as begun while the pattern's matrix stays as it was.
        EXPECT_TRUE(scene.editor.IsNudging());
        EXPECT_FLOAT_EQ(WorldOffset(*scene.pattern).y, 0.0f);
    }
}

TEST(Editor2DKeys, ControlMarksAPolygonCornerAndOtherKeysChangeNothing)
{
    ViewWithTool view(0);
    Editor2D editor;
    editor.KeyPress(Qt::Key_Y, 0, nullptr);
    editor.KeyPress(Qt::Key_Delete, 0, nullptr);
    EXPECT_FALSE(editor.IsNudging());
    editor.KeyPress(Qt::Key_Control, 0, nullptr);
    EXPECT_TRUE(editor.IsControlHeld());
    editor.KeyRelease(Qt::Key_Control);
    EXPECT_FALSE(editor.IsControlHeld());
}
