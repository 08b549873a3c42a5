#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Simulation/DeforQuilvaneProperty.h"
#include "Simulation/WindProperty.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

using Log = std::vector<std::string>;

const char* HookName(ColliderHook hook)
{
    switch (hook) {
    case ColliderHook::BeginStep: return "begin";
    case ColliderHook::SavePreviousPositions: return "save";
    case ColliderHook::UpdateVelocities: return "velocities";
    case ColliderHook::EndStep: return "end";
    }
    return "?";
}

// A controller of any kind that writes every call into a shared log, under
// its own name.
class FakeController : public Controller {
public:
    FakeController(Log& log, int type, std::string name) : log(log), label(std::move(name)) { SetType(type); }

    bool Simulate(float timeStep, const DeforQuilvaneProperty* parameters) override
    {
        log.push_back(label + (parameters ? ".step+params" : ".step"));
        times.push_back(timeStep);
        if (parameters)
            received.push_back(*parameters);
        return true;
    }
    bool PrepareStep() override
    {
        log.push_back(label + ".prepare");
        return false;
    }
    void FinishStep() override { log.push_back(label + ".finish"); }
    const WindProperty* GetWindProperty() const override { return hasWind ? &wind : nullptr; }
    bool HasSimulationMesh() const override { return hasMesh; }
    void PrepareCollision(bool force) override { log.push_back(label + (force ? ".collision(force)" : ".collision")); }
    void RunColliderHook(ColliderHook hook, float) override { log.push_back(label + "." + HookName(hook)); }

    Log& log;
    std::string label;
    bool hasMesh = true;
    bool hasWind = false;
    WindProperty wind;
    std::vector<float> times;
    std::vector<DeforQuilvaneProperty> received;
};

// The animation editor's timeline (or the scene animation's clock).
class FakeTimeline : public AnimationTimeline {
public:
    explicit FakeTimeline(Log* log = nullptr) : log(log) {}

    bool IsSimulatingWithAnimation() const override { return withAnimation; }
    bool HasActiveAnimation() const override { return activeAnimation; }
    float GetCurrentTime() const override { return current; }
    float GetNextTime(float step) const override { return nextTime >= 0.0f ? nextTime : current + step; }
    void AdvanceBodyAnimations(float) override { Write("bodies"); }
    bool StepTimeline(float) override
    {
        Write("timeline");
        return advances;
    }
    bool IsActive() const override { return playing; }
    void SetCurrentTime(int mode, float, float) override { Write("time(" + std::to_string(mode) + ")"); }

    Log* log;
    bool withAnimation = false;
    bool activeAnimation = false;
    bool playing = true;
    bool advances = true;
    float current = 0.0f;
    float nextTime = -1.0f;

private:
    void Write(const std::string& entry)
    {
        if (log)
            log->push_back("editor." + entry);
    }
};

FakeController* AddController(Log& log, int type, const std::string& name)
{
    auto* controller = new FakeController(log, type, name);
    Library::GetInstance()->GetControllers().push_back(controller);
    return controller;
}

FakeTimeline* InstallEditor(Log* log = nullptr)
{
    auto timeline = std::make_unique<FakeTimeline>(log);
    FakeTimeline* raw = timeline.get();
    Library::GetInstance()->SetAnimationController(std::move(timeline));
    return raw;
}

FakeTimeline* InstallSceneAnimation()
{
    auto timeline = std::make_unique<FakeTimeline>();
    FakeTimeline* raw = timeline.get();
    Library::GetInstance()->SetSceneAnimation(std::move(timeline));
    return raw;
}

struct SubSteps {
    float time = -1.0f;
    unsigned count = 99;
    float target = -1.0f;
};

SubSteps Compute()
{
    SubSteps result;
    Library::GetInstance()->ComputeSubSteps(result.time, result.count, result.target);
    return result;
}

void SetFrame(float timeStep, unsigned subSteps)
{
    SimulationProperties& properties = Library::GetInstance()->GetSimulationProperties();
    properties.SetTimeStep(timeStep);
    properties.SetSubStepCount(subSteps);
}

} // namespace

TEST(LibrarySimulate, WithoutTheAnimationTheFrameIsCutEvenly)
{
    struct Case {
        float timeStep;
        unsigned subSteps;
        float expectedTime;
        unsigned expectedCount;
    };
    const Case cases[] = {
        {1.0f / 30.0f, 1, 1.0f / 30.0f, 1},
        {0.04f, 4, 0.01f, 4},
        // Too short a sub-step is lengthened to the shortest allowed.
        {0.0001f, 1, Library::kMinSubStepTime, 1},
        // No sub-steps: nothing runs, and no division by zero.
        {0.04f, 0, 0.04f, 0},
    };
    for (const bool editorInstalled : {false, true}) {
        if (editorInstalled)
            InstallEditor()->withAnimation = false;
        for (const Case& c : cases) {
            SetFrame(c.timeStep, c.subSteps);
            const SubSteps steps = Compute();
            EXPECT_FLOAT_EQ(steps.time, c.expectedTime) << c.timeStep << "/" << c.subSteps;
            EXPECT_EQ(steps.count, c.expectedCount);
            EXPECT_EQ(steps.target, 0.0f);
        }
    }
}

TEST(LibrarySimulate, FollowingTheAnimationTheSpanIsCutIntoWholeSubSteps)
{
    SetFrame(0.04f, 4);
    FakeTimeline* editor = InstallEditor();
    editor->withAnimation = true;
    FakeTimeline* scene = InstallSceneAnimation();

    // The scene clock's span is one frame long. At 2 s and later the
    // single-precision span falls just short of four sub-steps; it still
    // makes four, not three.
    for (const float start : {0.0f, 2.0f, 123.456f, 1000.0f}) {
        scene->current = start;
        const SubSteps steps = Compute();
        EXPECT_EQ(steps.count, 4u) << "at " << start;
        EXPECT_NEAR(steps.time, 0.01f, 0.01f * 1e-2f) << "at " << start;
        EXPECT_EQ(steps.target, start + 0.04f);
    }

    // An active animation sets the span by its next key time.
    editor->activeAnimation = true;
    struct Case {
        float current;
        float next;
        unsigned count;
        float time;
    };
    const Case cases[] = {
        {1.0f, 1.005f, 1, 0.005f}, // shorter than one sub-step: one step of the span
        {1.0f, 1.025f, 2, 0.0125f}, // two and a half sub-steps: two
        {1.0f, 1.08f, 8, 0.01f},
        {1.0f, 1.000001f, 4, 0.01f}, // no span: the frame cut evenly
    };
    for (const Case& c : cases) {
        editor->current = c.current;
        editor->nextTime = c.next;
        const SubSteps steps = Compute();
        EXPECT_EQ(steps.count, c.count) << c.current << " to " << c.next;
        EXPECT_NEAR(steps.time, c.time, 1e-6f);
        EXPECT_EQ(steps.target, c.next);
    }
}

TEST(LibrarySimulate, OneSubStepRunsTheControllersInOrder)
{
    Log log;
    Library* library = Library::GetInstance();
    FakeController* skin = AddController(log, ELEMENT_SKIN_CONTROLLER, "skin");
    FakeController* cloth = AddController(log, ELEMENT_CLOTH_CONTROLLER, "cloth");
    FakeController* wind = AddController(log, ELEMENT_WIND_CONTROLLER, "wind");
    library->SetClothController(cloth);
    library->SetWindController(wind);
    FakeTimeline* editor = InstallEditor(&log);

    bool reachedEnd = true;
    library->Simulate(1, 0.01f, reachedEnd);
    EXPECT_FALSE(reachedEnd);
    const Log expected = {
        "cloth.collision",   "cloth.begin",    "editor.bodies", "editor.timeline",  "skin.prepare",
        "cloth.save",        "editor.time(2)", "skin.step",     "cloth.velocities", "wind.step",
        "cloth.step+params", "cloth.end",      "skin.finish",
    };
    EXPECT_EQ(log, expected);
    EXPECT_GE(library->GetLastSkinTime(), 0.0);
    EXPECT_EQ(skin->times, std::vector<float>{0.01f});

    // A timeline that plays an active animation but did not advance has
    // reached its end.
    editor->activeAnimation = true;
    editor->advances = false;
    library->Simulate(2, 0.01f, reachedEnd);
    EXPECT_TRUE(reachedEnd);
    editor->playing = false;
    library->Simulate(1, 0.01f, reachedEnd);
    EXPECT_FALSE(reachedEnd);
}

TEST(LibrarySimulate, WithoutAReadyClothOnlyItsPartsAreSkipped)
{
    Log log;
    Library* library = Library::GetInstance();
    AddController(log, ELEMENT_SKIN_CONTROLLER, "skin");
    AddController(log, ELEMENT_WIND_CONTROLLER, "wind");

    // No cloth controller: skins and wind step, the skins are not prepared
    // (only a cloth needs them marked), nothing asks for a cloth.
    bool reachedEnd = true;
    library->Simulate(2, 0.02f, reachedEnd);
    EXPECT_FALSE(reachedEnd);
    Log expected = {"skin.step", "wind.step", "skin.finish", "skin.step", "wind.step", "skin.finish"};
    EXPECT_EQ(log, expected);

    // A cloth without its simulation mesh: its step still runs, its
    // collider hooks do not.
    log.clear();
    FakeController* cloth = AddController(log, ELEMENT_CLOTH_CONTROLLER, "cloth");
    cloth->hasMesh = false;
    library->SetClothController(cloth);
    library->Simulate(1, 0.02f, reachedEnd);
    expected = {"skin.prepare", "skin.step", "wind.step", "cloth.step+params", "skin.finish"};
    EXPECT_EQ(log, expected);

    // An inactive cloth with its mesh: no collision set-up, no position or
    // velocity hooks, but the step bracket of its colliders.
    log.clear();
    cloth->hasMesh = true;
    cloth->SetActive(false);
    library->Simulate(1, 0.02f, reachedEnd);
    expected = {"cloth.begin",       "skin.prepare", "skin.step",  "wind.step",
                "cloth.step+params", "cloth.end",    "skin.finish"};
    EXPECT_EQ(log, expected);

    // No sub-steps: only the set-up before them.
    log.clear();
    cloth->SetActive(true);
    library->Simulate(0, 0.02f, reachedEnd);
    EXPECT_EQ(log, Log{"cloth.collision"});
}

TEST(LibrarySimulate, EveryClothStepGetsItsOwnCopyOfTheParametersWithTheWind)
{
    Log log;
    Library* library = Library::GetInstance();
    SimulationProperties& document = library->GetSimulationProperties();
    document.SetAirDamping(2.5f);
    FakeController* first = AddController(log, ELEMENT_CLOTH_CONTROLLER, "first");
    FakeController* second = AddController(log, ELEMENT_CLOTH_CONTROLLER, "second");

    // Without a wind controller the wind has its defaults.
    library->ApplyControllerProperties(ELEMENT_CLOTH_CONTROLLER, 0.0125f);
    EXPECT_EQ(log, (Log{"first.step+params", "second.step+params"}));
    const WindProperty defaults;
    ASSERT_EQ(first->received.size(), 1u);
    EXPECT_EQ(first->received[0].wind.fWindStrength, defaults.fWindStrength);
    EXPECT_EQ(first->received[0].fTimeStep, 0.0125f);
    EXPECT_EQ(first->received[0].fAirDamping, 2.5f);

    FakeController* wind = AddController(log, ELEMENT_WIND_CONTROLLER, "wind");
    wind->hasWind = true;
    wind->wind.fWindStrength = 77.0f;
    wind->wind.bActive = true;
    library->SetWindController(wind);
    library->ApplyControllerProperties(ELEMENT_CLOTH_CONTROLLER, 0.01f);
    ASSERT_EQ(second->received.size(), 2u);
    EXPECT_EQ(second->received[1].wind.fWindStrength, 77.0f);
    EXPECT_TRUE(second->received[1].wind.bActive);
    EXPECT_EQ(second->times, (std::vector<float>{0.0125f, 0.01f}));
    // The document's record keeps its own time step and wind.
    EXPECT_FLOAT_EQ(document.GetSolverParameters().fTimeStep, 1.0f / 30.0f);
    EXPECT_EQ(document.GetSolverParameters().wind.fWindStrength, defaults.fWindStrength);

    // Other kinds get no parameters; a type without controllers runs nothing.
    log.clear();
    library->ApplyControllerProperties(ELEMENT_WIND_CONTROLLER, 0.01f);
    library->ApplyControllerProperties(ELEMENT_SKIN_CONTROLLER, 0.01f);
    EXPECT_EQ(log, Log{"wind.step"});
}
