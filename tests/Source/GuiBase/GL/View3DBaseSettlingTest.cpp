#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/DocumentPatternEditor.h"
#include "support/IdleTimeline.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// A sewn cloth that moves the given patterns by a step on every frame and
// halves the step each time, so that the garment comes to rest.
class SettlingCloth : public Controller {
public:
    bool IsSimulating() const override { return simulating; }
    bool SetSimulating(bool start) override
    {
        simulating = start;
        return true;
    }
    bool HasSimulationMesh() const override { return true; }
    void PrepareCollision(bool /*force*/) override
    {
        ++frames;
        activeDuringFrames = activeDuringFrames && IsActive();
        for (Pattern* pattern : moving) {
            std::vector<vec3> positions;
            for (uint32_t v = 0; v < pattern->GetOwnVertexCount(); ++v)
                positions.push_back(pattern->GetVertexPosition3D(v) + vec3(step, 0.0f, 0.0f));
            pattern->SetPositions(std::move(positions));
        }
        step *= 0.5f;
    }

    std::vector<Pattern*> moving;
    float step = 1.0f;
    int frames = 0;
    bool activeDuringFrames = true;
    bool simulating = false;
};

ClothItems* ItemsOfCloth(Controller* /*controller*/);

class View3DBaseSettlingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddTestFabric();
        Library::GetInstance()->SetClothController(&cloth);
        clothItems = &editor;
        SetClothControllerItemsQuery(&ItemsOfCloth);
    }
    void TearDown() override
    {
        Library::GetInstance()->SetClothController(nullptr);
        editor.DetachFromParent();
    }

    // A pattern whose line 2 names the given vertices of a 2 × 2 square
    // 10 mm from the origin; lines 0 and 1 are empty.
    Pattern* AddPattern(std::vector<uint32_t> line2)
    {
        patterns.push_back(MakeMeshPattern({vec2(0, 0), vec2(10, 0), vec2(0, 10), vec2(10, 10)}, {0, 1, 3, 0, 3, 2},
                                           {vec3(10, 0, 0), vec3(20, 0, 0), vec3(10, 10, 0), vec3(20, 10, 0)}));
        Pattern* pattern = patterns.back().get();
        for (int i = 0; i < 3; ++i) {
            lines.push_back(std::make_unique<Line>());
            pattern->GetLineList().push_back(lines.back().get());
        }
        lines.back()->GetMeshPointIndices() = std::move(line2);
        editor.GetPatterns().push_back(pattern);
        return pattern;
    }

    static ClothItems* clothItems;
    QuilvanixTest::DocumentPatternEditor editor;
    std::vector<std::unique_ptr<Line>> lines;
    std::vector<std::unique_ptr<Pattern>> patterns;
    SettlingCloth cloth;
    View3DBase view;

    friend ClothItems* ItemsOfCloth(Controller*);
};

ClothItems* View3DBaseSettlingTest::clothItems = nullptr;

ClothItems* ItemsOfCloth(Controller* /*controller*/)
{
    return View3DBaseSettlingTest::clothItems;
}

TEST_F(View3DBaseSettlingTest, CentroidIsTheMeanOfTheLinesMeshPoints)
{
    AddPattern({0, 1, 3});
    const vec3 centroid = view.GetPatternCentroid(0, 2);
    EXPECT_FLOAT_EQ(centroid.x, 50.0f / 3.0f);
    EXPECT_FLOAT_EQ(centroid.y, 10.0f / 3.0f);
    EXPECT_FLOAT_EQ(centroid.z, 0.0f);
    // An empty line, a line or a pattern that is not there: not numbers.
    for (const auto& [pattern, line] : {std::pair{0u, 0u}, std::pair{0u, 3u}, std::pair{1u, 2u}})
        EXPECT_TRUE(std::isnan(view.GetPatternCentroid(pattern, line).x)) << pattern << " " << line;
}

TEST_F(View3DBaseSettlingTest, StopsWhenTheMeanMovementFallsBelowAHundredthMillimetre)
{
    cloth.moving.push_back(AddPattern({0, 1, 2, 3}));
    AddPattern({0, 3}); // stays where it is
    // Frame 1 measures from the origin; frame k moves the first pattern by
    // 2^-(k-1) mm, a mean over both of 2^-k: below 0.01 from frame 7.
    EXPECT_EQ(view.SimulateUntilSettled(100), 7u);
    EXPECT_EQ(cloth.frames, 7);
    EXPECT_TRUE(cloth.activeDuringFrames);
    EXPECT_FALSE(cloth.IsActive());
}

TEST_F(View3DBaseSettlingTest, RunsEveryFrameWhenNothingCanSettle)
{
    // No patterns (the mean of nothing), or a pattern with an empty line.
    EXPECT_EQ(view.SimulateUntilSettled(5), 5u);
    AddPattern({});
    EXPECT_EQ(view.SimulateUntilSettled(7), 7u);
    EXPECT_EQ(cloth.frames, 12);
    Library::GetInstance()->SetClothController(nullptr);
    EXPECT_EQ(view.SimulateUntilSettled(7), 0u);
}

TEST_F(View3DBaseSettlingTest, NegativeThreadLengthAsksBeforeTheStart)
{
    ButtonHead button;
    editor.GetPatterns().push_back(&button);
    struct Case {
        float threadLength;
        int answer;
        int boxes;
        bool started;
    };
    for (const Case& c :
         {Case{0.0f, 1, 0, true}, Case{2.0f, 1, 0, true}, Case{-1.0f, 0, 1, true}, Case{-1.0f, 1, 1, false}}) {
        Messages().Reset();
        Messages().QueueAnswer(c.answer);
        button.SetHeightOffset(c.threadLength);
        view.CheckBeforeSimulation(false);
        view.CheckBeforeSimulation(true);
        EXPECT_EQ(Messages().Count(), c.boxes) << c.threadLength;
        EXPECT_EQ(cloth.IsSimulating(), c.started) << c.threadLength << " " << c.answer;
        if (c.boxes == 1) {
            EXPECT_EQ(Messages().Last().settingsKey, QStringLiteral("NegativeThreadLengthWarning"));
            EXPECT_EQ(Messages().Last().text,
                      QStringLiteral("Buttons with negative thread lengths may cause Simulation to be unstable."));
        }
    }
    editor.GetPatterns().clear();
}

// An avatar whose body has the eight lengths and 17 girths of a measurement
// list (positions 0 to 10 and 0 to 16), morphing from 0 towards 100.
class MorphingAvatarTest : public View3DBaseSettlingTest {
protected:
    void SetUp() override
    {
        View3DBaseSettlingTest::SetUp();
        Library::GetInstance()->SetAvatar(&avatar);
        root = new AvatarRoot(QStringLiteral("Morphing"));
        root->GetCurrentBody().listBodyLengthMeasurement.assign(11, 0.0f);
        root->GetCurrentBody().listBodyFatnessMeasurement.assign(17, 0.0f);
        avatar.AddAvatarRoot(root);
        root->UpdateCurrentMeasurementValues();
    }
    void TearDown() override
    {
        Library::GetInstance()->SetAvatar(nullptr);
        avatar.Clear();
        View3DBaseSettlingTest::TearDown();
    }

    Avatar avatar;
    AvatarRoot* root = nullptr;
};

TEST_F(MorphingAvatarTest, SizeMorphEasesTowardsItsTargetAndEnds)
{
    ASSERT_EQ(root->GetCurrentMeasurementValues().size(), 26u);
    root->SetSizeMorphTarget(std::vector<float>(26, 100.0f), 4.0f);
    // Progress 0, 1/4, 2/4, 3/4: the values come 1 − (3/4)(2/4)(1/4) of the
    // way, then the morph ends.
    for (int step = 0; step < 4; ++step)
        EXPECT_TRUE(root->StepSizeMorph(4.0f)) << step;
    EXPECT_FALSE(root->StepSizeMorph(4.0f));
    const float expected = 100.0f * (1.0f - 0.75f * 0.5f * 0.25f);
    for (float value : root->GetCurrentMeasurementValues())
        EXPECT_NEAR(value, expected, 1e-3f);
    // The arm lengths reach both sides, Head Length its own place.
    const Body& body = root->GetCurrentBody();
    EXPECT_NEAR(body.GetLength(8), expected, 1e-3f);
    EXPECT_NEAR(body.GetLength(10), expected, 1e-3f);
    EXPECT_NEAR(body.GetLength(5), expected, 1e-3f);
    EXPECT_NEAR(body.GetFatness(16), expected, 1e-3f);
}

TEST_F(MorphingAvatarTest, TargetsThatCannotFinishEndAtOnce)
{
    for (const auto& [target, steps] :
         {std::pair{std::vector<float>(3, 1.0f), 4.0f}, std::pair{std::vector<float>(26, 1.0f), -2.0f},
          std::pair{std::vector<float>(26, 1.0f), std::nanf("")}}) {
        root->SetSizeMorphTarget(target, steps);
        EXPECT_FALSE(root->StepSizeMorph(steps)) << target.size() << " " << steps;
    }
    // A count of 0 applies the values once.
    root->SetSizeMorphTarget(std::vector<float>(26, 1.0f), 0.0f);
    EXPECT_TRUE(root->StepSizeMorph(0.0f));
    EXPECT_FALSE(root->StepSizeMorph(0.0f));
}

// An animation controller that holds instances and was switched off while
// the avatar morphs.
class WaitingTimeline : public QuilvanixTest::IdleTimeline {
public:
    bool IsActive() const override { return active; }
    void SetActive(bool value) override { active = value; }
    size_t GetInstanceCount() const override { return instances; }

    bool active = false;
    size_t instances = 1;
};

TEST_F(MorphingAvatarTest, TheTickStepsRunningMorphsAndStopsThemAtTheEnd)
{
    auto timeline = std::make_unique<WaitingTimeline>();
    WaitingTimeline* waiting = timeline.get();
    Library::GetInstance()->SetAnimationController(std::move(timeline));
    Library::GetInstance()->SetPlayMode(PlayModeSimulation);
    cloth.SetSimulating(true);
    root->SetSizeMorphTarget(std::vector<float>(26, 100.0f), 2.0f);
    root->SetSizeMorphRunning(true);
    for (int tick = 0; tick < 3; ++tick) {
        view.UpdateSimulation(true);
        view.SetFrameDrawn();
    }
    // Two steps (progress 0 and 1/2), then the third tick ends the morph
    // and hands the avatars back to the animation.
    EXPECT_FALSE(root->IsSizeMorphRunning());
    EXPECT_NEAR(root->GetCurrentMeasurementValues()[0], 50.0f, 1e-3f);
    EXPECT_TRUE(waiting->active);
    Library::GetInstance()->SetAnimationController(nullptr);
}

} // namespace
