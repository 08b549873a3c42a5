// The simulation preset list, selecting and applying presets, the "Custom"
// presets and the preset kind.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFileInfo>
#include <QTemporaryDir>
#include <omp.h>

#include "Simulation/BoundingTriangle.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

using namespace Quilvane;

namespace {

class FakeMainFrame : public MainFrameBase {
public:
    void ShowItemProperties(Element* element) override { shown.push_back(element); }
    std::vector<Element*> shown;
};

// A preset folder of this test, named as the user's simulation preset folder.
class PresetFolder {
public:
    PresetFolder() { SetSettingValue(QStringLiteral("Path"), QStringLiteral("smpFilePath"), folder.path()); }
    ~PresetFolder() { SetSettingValue(QStringLiteral("Path"), QStringLiteral("smpFilePath"), QString()); }
    // A preset file in the value-map form, holding its own name and a
    // sub-step count that tells the files apart.
    void Add(const QString& name, unsigned subSteps, const QString& storedName = QStringLiteral("Mine"))
    {
        SimulationProperties preset;
        preset.SetPresetName(storedName);
        preset.SetSubStepCount(subSteps);
        ASSERT_TRUE(SaveSimulationPropertyFile(preset, folder.filePath(name)));
    }
    void AddBytes(const QString& name, const QByteArray& bytes)
    {
        QuilvanixTest::WriteTestFile(folder.filePath(name), bytes);
    }

private:
    QTemporaryDir folder;
};

std::vector<QString> PresetNames()
{
    std::vector<QString> names;
    for (const auto& preset : Library::GetInstance()->GetSimulationPresets())
        names.push_back(preset->GetPresetName());
    return names;
}

SimulationProperties* AddPreset(const QString& name)
{
    auto& presets = Library::GetInstance()->GetSimulationPresets();
    presets.push_back(std::make_unique<SimulationProperties>());
    presets.back()->SetPresetName(name);
    return presets.back().get();
}

} // namespace

TEST(LibrarySimulationPresets, AnEmptyFolderGivesTheCustomPresetOnly)
{
    PresetFolder folder;
    Library* library = Library::GetInstance();
    EXPECT_TRUE(library->IsLoadingSimulationPresets());
    library->LoadSimulationPresets();
    EXPECT_FALSE(library->IsLoadingSimulationPresets());
    EXPECT_EQ(PresetNames(), std::vector<QString>{"Custom"});

    // "Normal" is missing: the Custom preset stands in, the kind stays 0.
    library->SetSimulationPresetKind(1);
    library->ResetSimulationToNormal();
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), "Custom");
    EXPECT_EQ(library->GetSimulationQuality(), 0);
}

TEST(LibrarySimulationPresets, PresetFilesAreReadByNameIgnoringCaseAndNamedAfterTheirFiles)
{
    PresetFolder folder;
    folder.Add("normal.smp", 1, "Normal");
    folder.Add("Complete.SMP", 5);
    folder.Add("Nonlinear.Smp", 50);
    folder.Add("Fast.smp.txt", 9);
    folder.AddBytes("notes.txt", "9");
    folder.AddBytes("Broken.smp", "Version: 6|^^| 0.02");
    folder.AddBytes("Version7.smp", "Version: 7|^^| 0.02 3 1|^^|\n");
    Library* library = Library::GetInstance();
    const SimulationProperties& document = library->GetSimulationProperties();
    ASSERT_TRUE(library->IsLoadingSimulationPresets());
    library->LoadSimulationPresets();
    EXPECT_FALSE(library->IsLoadingSimulationPresets());

    // Files that do not read are skipped; the stored names give way to the
    // file names, and the document's settings are not touched.
    EXPECT_EQ(PresetNames(), (std::vector<QString>{"Complete", "Nonlinear", "normal", "Custom"}));
    const auto& presets = library->GetSimulationPresets();
    EXPECT_EQ(presets[0]->GetSubStepCount(), 5u);
    EXPECT_EQ(presets[1]->GetSubStepCount(), 50u);
    EXPECT_EQ(presets[2]->GetSubStepCount(), 1u);
    EXPECT_EQ(presets[3]->GetSubStepCount(), 1u);
    EXPECT_EQ(document.GetPresetName(), "Normal");
    EXPECT_EQ(document.GetSubStepCount(), 1u);

    // A later reload reads the folder the same way and still leaves the
    // document alone.
    folder.Add("Another.smp", 7);
    library->LoadSimulationPresets();
    EXPECT_EQ(PresetNames(), (std::vector<QString>{"Another", "Complete", "Nonlinear", "normal", "Custom"}));
    EXPECT_EQ(document.GetPresetName(), "Normal");
    EXPECT_FALSE(library->IsLoadingSimulationPresets());
}

TEST(LibrarySimulationPresets, LoadingThePresetsKeepsTheSolverThreadCount)
{
    PresetFolder folder;
    folder.Add("Normal.smp", 1);
    Library* library = Library::GetInstance();
    const unsigned processors = static_cast<unsigned>(omp_get_num_procs());
    library->SetSimulationThreadCount(processors);
    library->LoadSimulationPresets();
    EXPECT_EQ(library->GetSimulationProperties().GetThreadCount(), processors);
    EXPECT_EQ(static_cast<unsigned>(omp_get_max_threads()), processors);
}

TEST(LibrarySimulationPresets, SelectionsFindTheirPresetIgnoringCaseAndShowTheRecord)
{
    Library* library = Library::GetInstance();
    AddPreset("normal")->SetSubStepCount(2);
    AddPreset("Nonlinear")->SetSubStepCount(3);
    AddPreset("Custom")->SetSubStepCount(4);
    FakeMainFrame frame;
    library->SetMainFrame(&frame);

    struct Case {
        void (Library::*select)();
        unsigned subSteps;
        int kind;
    };
    const Case cases[] = {
        {&Library::SelectNonlinearSimulationPreset, 3, 2},
        {&Library::ResetSimulationToNormal, 2, 0},
        {&Library::SelectCustomSimulationPreset, 4, 0},
    };
    for (const Case& c : cases) {
        library->SetSimulationPresetKind(1);
        (library->*c.select)();
        EXPECT_EQ(library->GetSimulationProperties().GetSubStepCount(), c.subSteps);
        EXPECT_EQ(library->GetSimulationQuality(), c.kind);
    }
    ASSERT_EQ(frame.shown.size(), 3u);
    EXPECT_EQ(frame.shown[0], &library->GetSimulationProperties());
    library->SetMainFrame(nullptr);
}

TEST(LibrarySimulationPresets, ApplyingAPresetTakesItsParametersInRangeButNotTheThreadCount)
{
    Library* library = Library::GetInstance();
    SimulationProperties& document = library->GetSimulationProperties();
    document.SetThreadCount(1);
    DeforQuilvaneProperty& kept = document.GetSolverParameters();
    kept.fSeamSpringK = 123.0f;
    kept.fSurfaceDamping = 0.5f;
    kept.fTimeStep = 0.02f;
    kept.bPostIntersectionResolution = true;
    kept.wind.fWindStrength = 7.0f;

    SimulationProperties preset;
    preset.SetName("Preset Record");
    preset.SetPresetName("Complete");
    preset.SetThreadCount(2);
    preset.SetTimeStep(-1.0f);
    preset.SetSubStepCount(51);
    DeforQuilvaneProperty& values = preset.GetSolverParameters();
    values.uiCGIterationCount = 0;
    values.uiSelfColIterationCount = 7;
    values.fAirDamping = 2.5f;
    values.fGravity_z = 3.0f;
    values.uiFinishingCondition = 1;
    values.fGivenResidual = 0.5f;
    values.bUseLayer = false;
    values.bSolidVertexToClothTriangleCollisionHandling = true;
    values.fSelfCollisionStiffness = 0.25f;
    values.bNonlinearSimulation = true;
    values.bGroundCollisionHandling = false;
    values.fGroundHeight = 40.0f;
    values.fSeamSpringK = 1.0f;
    values.wind.fWindStrength = 1.0f;

    EXPECT_TRUE(library->ApplySimulationPreset(preset));
    EXPECT_EQ(library->GetSimulationQuality(), 1);
    EXPECT_EQ(document.GetName(), "Preset Record");
    EXPECT_EQ(document.GetPresetName(), "Complete");
    EXPECT_EQ(document.GetThreadCount(), 1u);
    EXPECT_EQ(document.GetTimeStep(), 0.001f);
    EXPECT_EQ(document.GetSubStepCount(), 50u);
    const DeforQuilvaneProperty& now = document.GetSolverParameters();
    EXPECT_EQ(now.uiCGIterationCount, 1u);
    EXPECT_EQ(now.uiSelfColIterationCount, 5u);
    EXPECT_EQ(now.fAirDamping, 2.5f);
    EXPECT_EQ(now.fGravity_z, 3.0f);
    EXPECT_EQ(now.uiFinishingCondition, 1u);
    EXPECT_EQ(now.fGivenResidual, 0.5f);
    EXPECT_FALSE(now.bUseLayer);
    EXPECT_TRUE(now.bSolidVertexToClothTriangleCollisionHandling);
    EXPECT_EQ(now.fSelfCollisionStiffness, 0.25f);
    EXPECT_TRUE(now.bNonlinearSimulation);
    EXPECT_FALSE(now.bGroundCollisionHandling);
    EXPECT_EQ(now.fGroundHeight, 40.0f);
    // What no preset carries stays the document's.
    EXPECT_EQ(now.fSeamSpringK, 123.0f);
    EXPECT_EQ(now.fSurfaceDamping, 0.5f);
    EXPECT_EQ(now.fTimeStep, 0.02f);
    EXPECT_TRUE(now.bPostIntersectionResolution);
    EXPECT_EQ(now.wind.fWindStrength, 7.0f);
    // The scene's ground follows.
    const BoundingTriangle* ground = library->GetGroundPlane();
    ASSERT_NE(ground, nullptr);
    EXPECT_FALSE(ground->bCollidable);
    EXPECT_EQ(ground->GetHeight(), 40.0f);
    EXPECT_EQ(ground->GetVertexPosition(1).y, 40.0f);
}

TEST(LibrarySimulationPresets, OnlyTheExactNamedPresetsSetTheKind)
{
    Library* library = Library::GetInstance();
    AddPreset("NORMAL");
    AddPreset("Custom");
    AddPreset("Nonlinear");
    library->SetSimulationPresetKind(1);
    library->ApplySimulationPresetAt(0);
    EXPECT_EQ(library->GetSimulationQuality(), 1);
    EXPECT_FALSE(library->UpdateSimulationPresetKind());
    library->ApplySimulationPresetAt(1);
    EXPECT_EQ(library->GetSimulationQuality(), 1);
    library->ApplySimulationPresetAt(2);
    EXPECT_EQ(library->GetSimulationQuality(), 2);
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), "Nonlinear");

    // Past the end nothing happens.
    library->ApplySimulationPresetAt(3);
    library->ApplySimulationPresetAt(~0u);
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), "Nonlinear");
}

TEST(LibrarySimulationPresets, CustomPresetsTakeTheSourceParametersAndThreadCount)
{
    Library* library = Library::GetInstance();
    SimulationProperties* normal = AddPreset("Normal");
    SimulationProperties* custom = AddPreset("Custom");
    SimulationProperties* lower = AddPreset("custom");
    custom->SetThreadCount(1);

    SimulationProperties source;
    source.SetPresetName("Mine");
    source.SetSubStepCount(9);
    source.SetThreadCount(2);
    source.SetAirDamping(4.0f);
    library->SetCustomSimulationPresetAndApply(source, 1);

    for (const SimulationProperties* preset : {custom, lower}) {
        EXPECT_EQ(preset->GetSubStepCount(), 9u);
        EXPECT_EQ(preset->GetAirDamping(), 4.0f);
        EXPECT_EQ(preset->GetThreadCount(), source.GetThreadCount());
    }
    EXPECT_EQ(custom->GetPresetName(), "Custom");
    EXPECT_EQ(lower->GetPresetName(), "custom");
    EXPECT_EQ(normal->GetSubStepCount(), 1u);
    EXPECT_EQ(library->GetSimulationProperties().GetPresetName(), "Custom");
    EXPECT_EQ(library->GetSimulationProperties().GetSubStepCount(), 9u);
}
