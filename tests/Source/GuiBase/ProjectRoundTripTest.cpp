// A small project saved and opened again as the program does it: the
// default avatar, a sewn garment of two patterns, a scene prop and a changed
// environment go into a project package, the document is emptied by a new
// scene, and the package opened into it brings all of them back. A save
// over that package which fails before the container is written leaves it
// loadable as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Simulation/Base/MatrixMath.h"
#include "Source/Avatar/Avatar.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/Light.h"
#include "Source/Ingredient/SceneGraph/LightProperties.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/SceneGraph/SceneProp.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/Fake2DWindow.h"
#include "support/SceneGraphLights.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

QString DefaultAvatarPath()
{
    return QStringLiteral(QV_TEST_DATA_DIR "/../../data/Avatar/DefaultAvatar.avt");
}

// A cube 100 mm on a side, as a user's model file.
const char kCube[] = "v 0 0 0\nv 100 0 0\nv 100 100 0\nv 0 100 0\n"
                     "v 0 0 100\nv 100 0 100\nv 100 100 100\nv 0 100 100\n"
                     "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 2 6 7 3\nf 3 7 8 4\nf 4 8 5 1\n";

// The window as the project commands see it: the 3D view's scene and a 2D
// window host for the garment member. One member can be made to fail, as a
// full disk or a locked file would.
class ProjectWindow : public RecordingMainFrame {
public:
    using MainFrameBase::ProjectMember;

    explicit ProjectWindow(SceneGraph& scene) : scene(scene) {}
    SceneGraph* Get3DSceneGraph() override { return &scene; }
    PatternWindowHost* Get2DWindowHost() override { return &host; }

    bool WriteProjectMember(ProjectMember member, const QString& path, ProjectMemberContext& context) override
    {
        if (failing && member == *failing)
            return false;
        return MainFrameBase::WriteProjectMember(member, path, context);
    }
    void FailMember(ProjectMember member) { failing = member; }

    SceneGraph& scene;
    Fake2DWindow host;
    std::optional<ProjectMember> failing;
};

// What a user sees of a document, taken as numbers and names so that two
// documents compare whole.
struct DocumentView {
    int avatarRoots = 0;
    // Name, volume, then the place on it.
    std::vector<std::tuple<QString, QString, float, float>> arrangementPoints;
    size_t patterns = 0;
    size_t seams = 0;
    QStringList fabrics;
    std::vector<mat4> props;
    bool windVisible = false;
    float groundHeight = 0.0f;
    // Directional, shadow, colour, matrix.
    std::vector<std::tuple<bool, bool, vec4, mat4>> lights;
    // The render lighting: its image's file name and bytes, intensity, angle.
    QString lightImage;
    QByteArray lightImageBytes;
    double lightIntensity = 0.0;
    double lightAngle = 0.0;
    mat4 cameraPose;
};

void ExpectNear(const mat4& actual, const mat4& expected, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " element " << i;
}

// Light colours are stored with 8 bits a channel: they come back as the
// nearest step.
void ExpectSameColor(const vec4& actual, const vec4& expected)
{
    const float step = 0.5f / 255.0f + 1e-6f;
    EXPECT_NEAR(actual.x, expected.x, step);
    EXPECT_NEAR(actual.y, expected.y, step);
    EXPECT_NEAR(actual.z, expected.z, step);
    EXPECT_NEAR(actual.w, expected.w, step);
}

void ExpectSameDocument(const DocumentView& actual, const DocumentView& expected)
{
    EXPECT_EQ(actual.avatarRoots, expected.avatarRoots);
    EXPECT_EQ(actual.arrangementPoints, expected.arrangementPoints);
    EXPECT_EQ(actual.patterns, expected.patterns);
    EXPECT_EQ(actual.seams, expected.seams);
    EXPECT_EQ(actual.fabrics, expected.fabrics);
    ASSERT_EQ(actual.props.size(), expected.props.size());
    for (size_t i = 0; i < actual.props.size(); ++i)
        ExpectNear(actual.props[i], expected.props[i], "prop");
    EXPECT_EQ(actual.windVisible, expected.windVisible);
    EXPECT_FLOAT_EQ(actual.groundHeight, expected.groundHeight);
    ASSERT_EQ(actual.lights.size(), expected.lights.size());
    for (size_t i = 0; i < actual.lights.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "light " << i);
        EXPECT_EQ(std::get<0>(actual.lights[i]), std::get<0>(expected.lights[i]));
        EXPECT_EQ(std::get<1>(actual.lights[i]), std::get<1>(expected.lights[i]));
        ExpectSameColor(std::get<2>(actual.lights[i]), std::get<2>(expected.lights[i]));
        ExpectNear(std::get<3>(actual.lights[i]), std::get<3>(expected.lights[i]), "matrix");
    }
    EXPECT_EQ(actual.lightImage, expected.lightImage);
    EXPECT_EQ(actual.lightImageBytes, expected.lightImageBytes);
    EXPECT_DOUBLE_EQ(actual.lightIntensity, expected.lightIntensity);
    EXPECT_DOUBLE_EQ(actual.lightAngle, expected.lightAngle);
    ExpectNear(actual.cameraPose, expected.cameraPose, "camera pose");
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class ProjectRoundTrip : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        library = Library::GetInstance();
        library->SetAvatar(&avatar);
        window = std::make_unique<ProjectWindow>(scene);
        // The fixed contents of a fresh document: wind, simulation
        // properties, the first light rig.
        NewScene(QString(), false);
    }
    void TearDown() override
    {
        // The avatar roots and the garment hang in the scene's tree and the
        // document root: they go before them.
        avatar.Clear();
        library->SetAvatar(nullptr);
        garment.ClearGarment();
        window.reset();
    }

    PatternEditor& editor() { return garment.editor; }
    QString PathOf(const char* name) const { return folder.filePath(QLatin1String(name)); }

    void NewScene(const QString& path, bool openFile)
    {
        QString clothIds;
        clothInfos.clear();
        scene.NewScene(path, &editor(), &clothInfos, clothIds, openFile, false, false);
    }

    // The command's save: made current, with the animation, no previews.
    bool Save(const QString& path) { return window->SaveProjectFile(path, path, true, true, false, false); }

    // The default avatar, a garment of two patterns sewn along their bottom
    // lines in a fabric of its own name, one prop placed by a transform, and
    // an environment unlike a new scene's.
    void BuildDocument()
    {
        std::map<uint32_t, Element*> elements;
        std::map<unsigned int, Transformer3D*> transformers;
        ASSERT_TRUE(scene.LoadAvatarFile(DefaultAvatarPath(), false, false, 0, false, elements, transformers,
                                         vec3(0.0f, 0.0f, 0.0f), false));

        const std::vector<Pattern*> made = garment.AddSewnPair();
        auto* cut = dynamic_cast<FabricShape2D*>(made[0]);
        ASSERT_NE(cut, nullptr);
        ASSERT_TRUE(cut->GetFabricConst());
        cut->GetFabricConst()->SetFabricName(QStringLiteral("Round Trip Twill"));

        const QString model = PathOf("stool.obj");
        ASSERT_TRUE(WriteAll(model, QByteArray(kCube)));
        ASSERT_NE(scene.LoadSceneProp(model, 1.0f, false, 0, 1, 2, false, false, false, PropPlace(1)), nullptr);

        Controller* wind = library->GetWindController();
        ASSERT_NE(wind, nullptr);
        wind->SetVisible(!wind->IsVisible());
        scene.SetLightPreset(2);
        library->GetSimulationProperties().SetGroundHeight(-35.0f);
        const QString image = PathOf("studio.hdr");
        ASSERT_TRUE(WriteAll(image, "#?RADIANCE\nthe studio\n"));
        LightProperties* rendering = library->GetLightProperties();
        rendering->SetHdriPath(image);
        rendering->SetIntensity(1.75);
        rendering->SetAngle(40.0);
        ASSERT_NE(scene.GetCurrentCamera(), nullptr);
        scene.GetCurrentCamera()->LookAt(vec3(900.0f, 1400.0f, 2600.0f), vec3(0.0f, 900.0f, 0.0f),
                                         vec3(0.0f, 1.0f, 0.0f));
    }

    // A placement of the prop, different for each n.
    static mat4 PropPlace(int n)
    {
        // Turned about the vertical by a quarter radian per step.
        mat4 place = Mat4Translation(vec3(400.0f * float(n), 20.0f, -150.0f * float(n)));
        const float c = std::cos(0.25f * float(n));
        const float s = std::sin(0.25f * float(n));
        place[0] = c;
        place[2] = -s;
        place[8] = s;
        place[10] = c;
        return place;
    }

    DocumentView View()
    {
        DocumentView view;
        while (avatar.GetAvatarRootAt(static_cast<unsigned>(view.avatarRoots)) != nullptr)
            ++view.avatarRoots;
        for (Arrangement* point : library->GetArrangements()) {
            if (point != nullptr)
                view.arrangementPoints.emplace_back(point->GetName(), point->GetPanName(), point->GetArcLength(),
                                                    point->GetHeight());
        }
        view.patterns = editor().GetPatterns().size();
        view.seams = editor().GetSeamLinePairGroups().size();
        for (Shape2D* shape : editor().GetPatterns()) {
            auto* pattern = dynamic_cast<FabricShape2D*>(shape);
            view.fabrics << (pattern != nullptr && pattern->GetFabricConst()
                                 ? pattern->GetFabricConst()->GetFabricName()
                                 : QStringLiteral("<none>"));
        }
        for (int n = 0; n < library->GetScenePropCount(); ++n) {
            const SceneProp* prop = library->GetScenePropById(library->GetScenePropIdAt(n));
            if (prop != nullptr)
                view.props.push_back(prop->GetMatrix());
        }
        if (const Controller* wind = library->GetWindController())
            view.windVisible = wind->IsVisible();
        view.groundHeight = library->GetSimulationProperties().GetGroundHeight();
        for (const Light* light : QuilvanixTest::Lights(scene)) {
            if (light != nullptr)
                view.lights.emplace_back(light->IsDirectional(), light->IsShadow(), light->GetColor().GetColor(),
                                         light->GetLocalMatrix());
        }
        LightProperties* rendering = library->GetLightProperties();
        const QString image = rendering->GetHdriPath();
        view.lightImage = QFileInfo(image).fileName();
        view.lightImageBytes = ReadAll(image);
        view.lightIntensity = rendering->GetIntensity();
        view.lightAngle = rendering->GetAngle();
        if (const Camera* camera = scene.GetCurrentCamera())
            view.cameraPose = camera->GetPose();
        return view;
    }

    // A new scene. A new scene keeps the camera, the simulation and the
    // render settings; they are set apart here as another document's, so
    // that what the opened project shows is the package's and not left over.
    void EmptyDocument()
    {
        NewScene(QString(), false);
        if (Camera* camera = scene.GetCurrentCamera())
            camera->LookAt(vec3(0.0f, 500.0f, -3000.0f), vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 1.0f, 0.0f));
        library->GetSimulationProperties().SetGroundHeight(0.0f);
        library->GetLightProperties()->SetDefaults();
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Library* library = nullptr;
    SceneGraph scene;
    Avatar avatar;
    // Made after the garment's own frame, so that the Library talks to it.
    std::unique_ptr<ProjectWindow> window;
    std::vector<ClothFileInfo> clothInfos;
    QTemporaryDir folder;
};

} // namespace

TEST_F(ProjectRoundTrip, ASavedProjectOpensWithItsAvatarGarmentPropAndEnvironment)
{
    BuildDocument();
    const DocumentView saved = View();
    // The document is what the checks below assume.
    ASSERT_EQ(saved.avatarRoots, 1);
    ASSERT_FALSE(saved.arrangementPoints.empty());
    ASSERT_EQ(saved.patterns, 2u);
    ASSERT_EQ(saved.seams, 1u);
    ASSERT_EQ(saved.fabrics.front(), QStringLiteral("Round Trip Twill"));
    ASSERT_EQ(saved.props.size(), 1u);
    ASSERT_EQ(saved.lights.size(), 3u);

    const QString path = PathOf("look.zprj");
    ASSERT_TRUE(Save(path));
    EXPECT_EQ(Messages().Count(), 0);

    EmptyDocument();
    const DocumentView empty = View();
    ASSERT_EQ(empty.avatarRoots, 0);
    ASSERT_EQ(empty.patterns, 0u);
    ASSERT_TRUE(empty.props.empty());
    ASSERT_NE(empty.windVisible, saved.windVisible);
    ASSERT_NE(empty.lights.size(), saved.lights.size());
    ASSERT_TRUE(empty.arrangementPoints.empty());
    ASSERT_NE(empty.groundHeight, saved.groundHeight);
    ASSERT_NE(empty.lightImage, saved.lightImage);
    ASSERT_NE(empty.lightIntensity, saved.lightIntensity);
    ASSERT_NE(empty.cameraPose[12], saved.cameraPose[12]);

    NewScene(path, true);
    EXPECT_EQ(Messages().Count(), 0);
    ExpectSameDocument(View(), saved);
    EXPECT_EQ(clothInfos.size(), 1u);
    EXPECT_EQ(library->GetFileRecord(Library::kProjectFileRecord)->path, path);
}

TEST_F(ProjectRoundTrip, ASaveThatFailsMidwayLeavesTheOldProjectToOpen)
{
    BuildDocument();
    const DocumentView first = View();
    const QString path = PathOf("look.zprj");
    ASSERT_TRUE(Save(path));

    // The next version renames the fabric, moves the prop, changes the
    // lights and turns the wind back; its simulation settings cannot be
    // written, after the avatar and the garment were.
    auto* cut = dynamic_cast<FabricShape2D*>(editor().GetPatterns()[0]);
    ASSERT_NE(cut, nullptr);
    cut->GetFabricConst()->SetFabricName(QStringLiteral("Second Twill"));
    const uint32_t propId = library->GetScenePropIdAt(0);
    library->GetScenePropById(propId)->GetTransformer()->SetLocalMatrix(PropPlace(2));
    scene.SetLightPreset(3);
    library->GetWindController()->SetVisible(!first.windVisible);
    window->FailMember(ProjectWindow::ProjectMember::SimulationProperties);
    Messages().Reset();
    EXPECT_FALSE(Save(path));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(Messages().Last().text.startsWith(QStringLiteral("Failed to save ZPrj file - ")));

    EmptyDocument();
    Messages().Reset();
    NewScene(path, true);
    EXPECT_EQ(Messages().Count(), 0);
    ExpectSameDocument(View(), first);
}
