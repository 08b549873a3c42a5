// Steps of the window's loader that reach what the rest of the program
// provides: the camera and simulation settings files, the default
// arrangement of an avatar and the 2D view's fit after an open.
#include <cmath>

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QtEndian>

#include "FileType.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Avatar/SkinController.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/Ingredient/Simulate/SimulationPropertyFile.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordAvatar.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Messages;
using QuilvanixTest::ShippedProject;

namespace {

const QString kGarmentPackage = QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/map-form-package.vadi");

// Makes the folders on the way and replaces a file that is already there. A failed ASSERT leaves
// only this helper, not the test that called it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Little-endian on any host: U32(49) gives the bytes 31 00 00 00 in hexadecimal.
QByteArray U32(uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A window with an avatar manager whose loader is reached by kind, without
// a dialog.
class LoadingWindow : public Quilvanix {
public:
    // As a member, avatars is built when the Quilvanix part already exists and is gone before that
    // part is destroyed.
    LoadingWindow() : avatars(*this) {}
    // Passes on the loader's own answer, which does not say whether the file was understood: the
    // broken camera file below gives true as well.
    bool LoadPath(int kind, const QString& path)
    {
        // The loader wants a folder variable to write to; its value is not used afterwards.
        QString folder;
        return LoadFileByKind(kind, false, nullptr, folder, QString(), path, false, true, true);
    }
    Camera* Camera3D() { return Get3DSceneGraph()->GetCurrentCamera(); }
    // Null when the window has no 2D view or the view has no pattern editor, so a test checks it
    // before use.
    Camera* Camera2D()
    {
        const View2DBase* view = Get2DView();
        return view != nullptr && view->GetPatternEditor() != nullptr ? view->GetPatternEditor()->GetCamera2D()
                                                                      : nullptr;
    }

    QuilvanixTest::WindowAvatars avatars;
};

// The two default arrangement files in the user's assets, gone again at
// the end.
class DefaultArrangement {
public:
    // The member folder has its initializer in the class, so it is set before this body runs
    // although it is declared further down.
    DefaultArrangement()
    {
        // One point of the plain older layout and one volume of the first
        // text layout.
        WriteFile(folder + QStringLiteral("Default_Arrangement_Point.arr"),
                  U32(49) + U32(1) + QByteArray("\"Default_Back\" \"Torso\"0 0.5 0 0 0 1 0\n"));
        const QByteArray volume = QByteArray("\"Chest\" \"Spine\" \"Neck\" ") +
                                  "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0 1 0 0 800 0 1 " +
                                  "0 450 70 60 1 ";
        WriteFile(folder + QStringLiteral("Default_Arrangement_Bounding_Volume.pan"),
                  "Qilvane Pan File Format 1\n1\n" + volume + "0\n");
    }
    // Takes away the whole folder and not just the two files, so a later test finds no defaults
    // left behind.
    ~DefaultArrangement() { QDir(folder).removeRecursively(); }
    // A copy would remove the same folder a second time, possibly while the first object still
    // needs it.
    DefaultArrangement(const DefaultArrangement&) = delete;
    DefaultArrangement& operator=(const DefaultArrangement&) = delete;

    const QString folder = GetAssetsFolderPath() + QStringLiteral("Avatar/Arrangement/Default/");
};

// An absolute tolerance, meant for angles that have gone through a file. A NaN on either side
// gives false.
bool Near(float a, float b)
{
    return std::abs(a - b) < 0.01f;
}

} // namespace

// Writes a settings file from the camera itself, loads it back, and then loads a file that cannot
// be read as settings.
TEST(QuilvanixConnectedSteps, ACameraSettingsFileSetsTheCameraAndShowsItAndABrokenOneChangesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LoadingWindow window;
    Camera* camera = window.Camera3D();
    ASSERT_NE(camera, nullptr);
    const float fov = camera->GetFov();
    // The changed angle goes into the file and the old one is put back, so only loading the file
    // can bring the 12 degrees back.
    camera->SetFov(fov + 12.0f);
    const QString settings = folder.filePath(QStringLiteral("studio.cpt"));
    ASSERT_TRUE(camera->SaveCameraProperty(settings));
    camera->SetFov(fov);
    const QString broken = folder.filePath(QStringLiteral("broken.cpt"));
    WriteFile(broken, "not a value map");
    Messages().Reset();

    EXPECT_TRUE(window.LoadPath(FileType::CameraSettings, settings));
    EXPECT_TRUE(Near(camera->GetFov(), fov + 12.0f));
    // Loading also puts the camera into the property editor, as its one element.
    EXPECT_EQ(window.GetPropertyEditorElementList(), std::vector<Element*>{camera});
    EXPECT_EQ(Messages().Texts(), QStringList());

    camera->SetFov(fov);
    // The load answers true although nothing could be taken from the file; the unchanged angle
    // below is what shows the refusal.
    EXPECT_TRUE(window.LoadPath(FileType::CameraSettings, broken));
    EXPECT_TRUE(Near(camera->GetFov(), fov));
    // A load that came to nothing must still leave the views open to the user's input.
    EXPECT_TRUE(Library::GetInstance()->IsViewInteractionEnabled());
}

// The broken file goes first, while the property editor is empty, so anything shown after it would
// have to come from that load.
TEST(QuilvanixConnectedSteps, ASimulationSettingsFileShowsTheSimulationSettingsAndAnUnreadableOneShowsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LoadingWindow window;
    Library* library = Library::GetInstance();
    const QString settings = folder.filePath(QStringLiteral("fast.sps"));
    ASSERT_TRUE(SaveSimulationPropertyFile(library->GetSimulationProperties(), settings));
    const QString broken = folder.filePath(QStringLiteral("broken.sps"));
    WriteFile(broken, "x");

    // Empties the property editor; without this an element shown earlier could pass for the result
    // of a load.
    window.ShowProperties({});
    window.LoadPath(FileType::SimulationSettings, broken);
    EXPECT_TRUE(window.GetPropertyEditorElementList().empty());

    EXPECT_TRUE(window.LoadPath(FileType::SimulationSettings, settings));
    // The same object and not a copy: the editor has to show the Library's own settings, so that
    // edits there take effect.
    EXPECT_EQ(window.GetPropertyEditorElementList(), std::vector<Element*>{&library->GetSimulationProperties()});
}

// Calls LoadDefaultArrangement in turn without an avatar, with the avatar's own points, with the
// switch off, with nothing in the way, and with volumes only. The last step uses what the one
// before it loaded.
TEST(QuilvanixConnectedSteps, AnAvatarWithoutArrangementGetsTheDefaultOneUnlessItHasItsOwnOrTheSwitchIsOff)
{
    QuilvanixTest::InstallPatternEditorQueries();
    Library* library = Library::GetInstance();
    const QString avatar = QuilvanixTest::ShippedDataFolder() + QStringLiteral("/Avatar/DefaultAvatar.avt");
    LoadingWindow window;
    // Without an avatar nothing is read.
    const DefaultArrangement defaults;
    // The default files are already on disk here, so the empty list comes from the missing avatar
    // and not from missing files.
    window.LoadDefaultArrangement();
    EXPECT_TRUE(library->GetArrangements().empty());

    // The shipped avatar brings its own points, which the open keeps.
    ASSERT_TRUE(window.LoadPath(FileType::Avatar, avatar));
    ASSERT_NE(library->GetAvatar()->GetCurrentAvatarRoot(), nullptr);
    // Makes sure that the loop below has points to look at; on an empty list it would pass without
    // checking anything.
    ASSERT_FALSE(library->GetArrangements().empty());
    for (const Arrangement* point : library->GetArrangements())
        EXPECT_NE(point->GetName(), QStringLiteral("Default_Back"));

    // Without points and volumes the defaults come, unless the switch is
    // off.
    library->GetArrangements().Clear(false);
    // Both lists have to be empty, since either of them alone keeps the defaults away.
    library->GetPans().Clear(false);
    // 110 is the number of the switch for the default arrangement. With it off the files are left
    // unread, although both lists are empty.
    library->SetPlugInEnabled(110, false);
    window.LoadDefaultArrangement();
    EXPECT_TRUE(library->GetArrangements().empty());
    library->SetPlugInEnabled(110, true);
    window.LoadDefaultArrangement();
    // One point, as the file written above holds; a second would mean that points were added twice
    // or kept from before.
    ASSERT_EQ(library->GetArrangements().size(), 1u);
    EXPECT_EQ(library->GetArrangements()[0]->GetName(), QStringLiteral("Default_Back"));
    ASSERT_EQ(library->GetPans().size(), 1u);
    // The records name the files the arrangement came from, just as after a file the user opened.
    EXPECT_EQ(library->GetFileRecord(Library::kArrangementFileRecord)->path,
              defaults.folder + QStringLiteral("Default_Arrangement_Point.arr"));
    EXPECT_EQ(library->GetFileRecord(Library::kPanFileRecord)->path,
              defaults.folder + QStringLiteral("Default_Arrangement_Bounding_Volume.pan"));

    // Volumes alone also count as the avatar's own.
    library->GetArrangements().Clear(false);
    // The volume still in the Library is the one the defaults brought a moment ago, and it is
    // enough to stop them from being read again.
    window.LoadDefaultArrangement();
    EXPECT_TRUE(library->GetArrangements().empty());
    EXPECT_EQ(Messages().Texts(), QStringList());
}

// Moves the 2D camera far away before each load and looks whether the load brings it back: a
// garment does, a camera file does not.
TEST(QuilvanixConnectedSteps, AnOpenFitsThe2DViewToThePatternsButACameraFileMovesNeitherView)
{
    QuilvanixTest::InstallPatternEditorQueries();
    LoadingWindow window;
    Camera* camera2D = window.Camera2D();
    ASSERT_NE(camera2D, nullptr);
    // Far off in x and y but with the camera's own z, so the test can see that the fit changes the
    // first two and leaves the third.
    const vec3 far(50000.0f, -50000.0f, camera2D->GetPosition().z);
    camera2D->SetPosition(far);

    ASSERT_TRUE(window.LoadPath(FileType::Garment, kGarmentPackage));
    const ClothItems* items = Library::GetInstance()->GetPatternEditorItems();
    // Without patterns there would be nothing to fit to, and the position checked below would mean
    // nothing.
    ASSERT_TRUE(items != nullptr && !items->GetPatterns().empty());
    // The camera now looks at the patterns: the centre of their bounds lies
    // in the box of the first one's outline or near it, far from where it
    // was.
    const vec3 fitted = camera2D->GetPosition();
    // A loose limit, a tenth of the distance the camera was moved away; the exact centre depends
    // on the patterns in the package.
    EXPECT_LT(std::abs(fitted.x), 5000.0f);
    EXPECT_LT(std::abs(fitted.y), 5000.0f);
    EXPECT_FLOAT_EQ(fitted.z, far.z);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString projection = folder.filePath(QStringLiteral("view.cmp"));
    ASSERT_TRUE(window.Camera3D()->SaveProjection(projection));
    // The garment is still open, so a fit would find its patterns and pull the camera back again;
    // staying at far shows that none took place.
    camera2D->SetPosition(far);
    EXPECT_TRUE(window.LoadPath(FileType::CameraProjection, projection));
    EXPECT_FLOAT_EQ(camera2D->GetPosition().x, far.x);
    EXPECT_FLOAT_EQ(camera2D->GetPosition().y, far.y);
}

// Sets the mark of each dock action wrong on purpose, runs the function once and expects each mark
// to agree with its dock again.
TEST(QuilvanixConnectedSteps, TheHiddenModularFunctionsSetTheDockShowMarksFromTheDocks)
{
    Quilvanix window;
    int actions = 0;
    for (QAction* action : window.GetMainDockActions()) {
        // The dock is the action's parent. Entries that are null or whose parent is no widget have
        // no dock to compare with and are passed over, here and in the second loop.
        auto* dock = action != nullptr ? qobject_cast<QWidget*>(action->parent()) : nullptr;
        if (dock == nullptr)
            continue;
        ++actions;
        // A mark that disagrees with its dock, set without running the
        // action's command.
        const QSignalBlocker quiet(action);
        // The right mark is the opposite, not hidden. The window is not shown in this test, so
        // isVisible() would be false for every dock; isHidden() still tells the docks apart.
        action->setChecked(dock->isHidden());
    }
    // Without an action that has a dock, the second loop would have nothing to check.
    ASSERT_GT(actions, 0);

    window.OnActiveModularHiddenFunctions();
    for (QAction* action : window.GetMainDockActions()) {
        auto* dock = action != nullptr ? qobject_cast<QWidget*>(action->parent()) : nullptr;
        if (dock != nullptr)
            EXPECT_EQ(action->isChecked(), !dock->isHidden()) << action->objectName().toStdString();
    }
}

// Stores a pair of preferences, builds a window and reads the Library, which the window fills
// while it is being constructed.
TEST(QuilvanixConnectedSteps, TheWindowHandsTheLibraryItsMeshAutosaveAndTextureRefreshPreferences)
{
    Library* library = Library::GetInstance();
    struct Case {
        // Null means that the key is not stored at all, which has to give the same result as an
        // unknown name.
        const char* mesh;
        const char* autosave;
        bool quad;
        // 1 for "garment" and 0 for anything else, including "Garment" with a capital letter.
        int autosaveType;
    };
    // Exact names only.
    const Case cases[] = {
        {"quad", "garment", true, 1},
        {"Quad", "Garment", false, 0},
        {"tri", "project", false, 0},
        {nullptr, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        QSettings settings;
        // Removes the group with all its keys, so a value stored for the row before cannot reach
        // this one.
        settings.remove(QStringLiteral("preference/Etc"));
        if (c.mesh != nullptr)
            settings.setValue(QStringLiteral("preference/Etc/Mesh"), QLatin1String(c.mesh));
        if (c.autosave != nullptr)
            settings.setValue(QStringLiteral("preference/Etc/AutosaveFileType"), QLatin1String(c.autosave));
        // The Library starts with the opposite of what is expected, so a window that hands nothing
        // over fails. For the type, 1 - 1 gives 0 and 1 - 0 gives 1.
        library->SetQuadMeshPreference(!c.quad);
        library->SetAutoSaveFileType(1 - c.autosaveType);
        library->SetRefreshTextureType(0);
        Quilvanix window;
        EXPECT_EQ(library->GetQuadMeshPreference(), c.quad) << (c.mesh != nullptr ? c.mesh : "none");
        EXPECT_EQ(library->GetAutoSaveFileType(), c.autosaveType) << (c.autosave != nullptr ? c.autosave : "none");
        // No row stores a value for this one, so the window has to turn the 0 set above into 1 by
        // itself.
        EXPECT_EQ(library->GetRefreshTextureType(), 1);
    }
}

// First a window without stored values, which writes the Library's numbers into the settings; then
// windows that find a text where a number belongs.
TEST(QuilvanixConnectedSteps, AFirstStartStoresTheArrangementDefaultsAndAStoredValueThatIsNoNumberIsRefused)
{
    Library* library = Library::GetInstance();
    // The two numbers that the settings must hold after the first window. The radius is not set
    // again, so it is also the value that has to survive the refused texts.
    library->SetArrangementPointRadius(18.0f);
    library->SetDefaultParticleDistance(20.0f);
    {
        Quilvanix window;
        QSettings settings;
        settings.beginGroup(QStringLiteral("preference"));
        EXPECT_EQ(settings.value(QStringLiteral("menu_3DCloth/menu_Pattern_Arrangement/check/actionArrange_to_Plane"))
                      .toInt(),
                  1);
        EXPECT_DOUBLE_EQ(settings.value(QStringLiteral("Etc/ArrangementPointRadius")).toDouble(), 18.0);
        EXPECT_DOUBLE_EQ(settings.value(QStringLiteral("Etc/ParticleDistance")).toDouble(), 20.0);
    }
    // Qt converts "nan" and "inf" to floating-point values without an error, so a check that the
    // conversion worked refuses only "wide"; the other two need a test for a finite number.
    for (const char* refused : {"wide", "nan", "inf"}) {
        QSettings().setValue(QStringLiteral("preference/Etc/ArrangementPointRadius"), QLatin1String(refused));
        // A good value next to the refused one: each preference is judged on its own. 12.5 has an
        // exact float form.
        QSettings().setValue(QStringLiteral("preference/Etc/ParticleDistance"), 12.5);
        // Put back to 20 on each pass, so the 12.5 expected below has to be read anew by this
        // window.
        library->SetDefaultParticleDistance(20.0f);
        Quilvanix window;
        EXPECT_FLOAT_EQ(library->GetArrangementPointRadius(), 18.0f) << refused;
        EXPECT_FLOAT_EQ(library->GetDefaultParticleDistance(), 12.5f) << refused;
        // The refused text is not overwritten either.
        EXPECT_EQ(QSettings().value(QStringLiteral("preference/Etc/ArrangementPointRadius")).toString(),
                  QLatin1String(refused));
    }
}

// Stores one binding before the window is built, then reads the settings and the Library's preset
// to see what the window added and what it left alone.
TEST(QuilvanixConnectedSteps, TheWindowWritesOnlyTheMissingViewControlBindingsAndLoadsThem)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control/3D ViewControl"));
    // A 0 and a missing key read the same through toInt(), so a window that tested the value
    // instead of the key's presence would overwrite this.
    settings.setValue(QStringLiteral("AVZoom_key1"), 0);
    // Leaves the group again, because beginGroup nests: the second call below would otherwise look
    // inside the first group.
    settings.endGroup();
    Quilvanix window;
    // QSettings objects on the same store within one process see each other's changes at once, so
    // the window's writes can be read here without a sync().
    settings.beginGroup(QStringLiteral("preference/View Control/3D ViewControl"));
    // These keys were not stored before, so the numbers are the ones the window writes by itself.
    EXPECT_EQ(settings.value(QStringLiteral("AVPanning_mouse")).toInt(), 2);
    EXPECT_EQ(settings.value(QStringLiteral("AVRotation_mouse")).toInt(), 1);
    EXPECT_EQ(settings.value(QStringLiteral("AVMultiSelect_key1")).toInt(), 3);
    // Stored, even as 0: kept.
    EXPECT_EQ(settings.value(QStringLiteral("AVZoom_key1")).toInt(), 0);
    // The Library navigates by what is stored.
    const AVPreset* bindings = Library::GetInstance()->GetAVPreset();
    ASSERT_NE(bindings, nullptr);
    // The settings hold an index into the list of keys, while the preset holds the key code;
    // KeyCodeFromIndex turns one into the other.
    EXPECT_EQ(bindings->GetAVMultiSelectKey1(), AVPreset::KeyCodeFromIndex(3));
    // Index 0 is a choice like the others and gets its code, it is not taken for an empty entry.
    EXPECT_EQ(bindings->GetAVZoomKey1(), AVPreset::KeyCodeFromIndex(0));
}

// Sets the avatar's display switches directly, puts the marks wrong and lets Update3DIcon correct
// them, once for each state.
TEST(QuilvanixConnectedSteps, TheAvatarMarksFollowTheCurrentAvatarsDisplaySwitches)
{
    LoadingWindow window;
    // Without an avatar the marks stay as they are.
    window.actionX_Ray->setChecked(true);
    window.Update3DIcon();
    EXPECT_TRUE(window.actionX_Ray->isChecked());

    ASSERT_TRUE(window.LoadPath(FileType::Avatar,
                                QuilvanixTest::ShippedDataFolder() + QStringLiteral("/Avatar/DefaultAvatar.avt")));
    Avatar& avatars = window.avatars.avatars;
    ASSERT_NE(avatars.GetCurrentAvatarRoot(), nullptr);
    ASSERT_TRUE(window.actionX_Ray != nullptr && window.action_ShowArrangement != nullptr &&
                window.action_ShowPan != nullptr);
    // Both states are tried, so a mark that is stuck on or off fails in one of them.
    for (const bool shown : {true, false}) {
        avatars.SetShowJoint(shown);
        avatars.SetShowMeasure(shown);
        avatars.SetShowAvatarTape(shown);
        avatars.SetShowArrangementPoint(shown);
        // The opposite of the points' switch, so a mark that followed the wrong one of the two
        // would show.
        avatars.SetShowArrangementVolume(!shown);
        // The measure and tape actions go with their tool bars' switches.
        const std::pair<QAction*, bool> marks[] = {
            {window.actionX_Ray, shown},
            {window.actionShow_Measure, shown},
            {window.action_Show_Avatar_Tape, shown},
            {window.action_ShowArrangement, shown},
            {window.action_ShowPan, !shown},
        };
        // Each mark is first set against its switch, so it can be right below only if Update3DIcon
        // changed it. An action that this form lacks is passed over.
        for (const auto& [action, expected] : marks)
            if (action != nullptr)
                action->setChecked(!expected);
        window.Update3DIcon();
        for (const auto& [action, expected] : marks)
            if (action != nullptr)
                EXPECT_EQ(action->isChecked(), expected) << action->objectName().toStdString();
    }

    // A stopped simulation offers no arrangement points.
    window.action_SimStop->setChecked(true);
    // From here on it is about whether the action can be used, not about its mark.
    window.Update3DIcon();
    EXPECT_FALSE(window.action_ShowArrangement->isEnabled());
    window.action_SimStop->setChecked(false);
    // The block ends with the stop mark: the next update makes the action usable again.
    window.Update3DIcon();
    EXPECT_TRUE(window.action_ShowArrangement->isEnabled());
}

// The scene holds the truth and the menu follows it when OnUpdateMenu runs.
TEST(QuilvanixConnectedSteps, TheShowLightMarkFollowsTheScene)
{
    Quilvanix window;
    SceneGraph* scene = window.Get3DSceneGraph();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(window.actionShow_Light, nullptr);
    for (const bool shown : {true, false}) {
        scene->SetShowLights(shown);
        // Set against the scene first, so the update has something to correct in both passes.
        window.actionShow_Light->setChecked(!shown);
        window.OnUpdateMenu();
        EXPECT_EQ(window.actionShow_Light->isChecked(), shown);
    }
}

// Two separate checks on one window: the repeat mark is read from the timeline, while the notice
// in the 2D editor is driven by its action.
TEST(QuilvanixConnectedSteps, TheRepeatMarkFollowsTheTimelineAndTheAutoSaveTimeActionSwitchesTheEditorsNotice)
{
    LoadingWindow window;
    // The Library hands out a base type, and the repeat flag is on the derived one; the cast gives
    // null if another kind of controller is installed.
    auto* timeline = dynamic_cast<AnimationController*>(Library::GetInstance()->GetAnimationController());
    ASSERT_NE(timeline, nullptr);
    ASSERT_NE(window.actionRepeat, nullptr);
    for (const bool repeat : {true, false}) {
        timeline->bRepeat = repeat;
        window.UpdateToolBar();
        EXPECT_EQ(window.actionRepeat->isChecked(), repeat);
    }

    PatternEditor* editor = window.Get2DView()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    QAction* autoSaveTime = window.actionShow_Auto_Save_Time;
    ASSERT_NE(autoSaveTime, nullptr);
    // Two triggers take the action through both states and back to where it began, whichever that
    // was.
    for (int i = 0; i < 2; ++i) {
        autoSaveTime->trigger();
        EXPECT_EQ(editor->IsAutoSaveNoticeEnabled(), autoSaveTime->isChecked());
    }
    // Not from the action: nothing changes.
    const bool before = editor->IsAutoSaveNoticeEnabled();
    // In a direct call QObject::sender() is null, unlike in the triggers above.
    window.OnShowAutoSaveTime();
    EXPECT_EQ(editor->IsAutoSaveNoticeEnabled(), before);
}

// The entry names the action to come and not the present state: an inactive avatar reads "Activate
// Avatar", an active one "Deactivate Avatar".
TEST(QuilvanixConnectedSteps, TheActivateAvatarEntryNamesWhatItWouldDoToTheFirstSelectedAvatar)
{
    Quilvanix window;
    QuilvanixTest::WindowAvatars installed(window);
    ASSERT_NE(window.actionActivate_Avatar, nullptr);
    QuilvanixTest::RecordAvatar made;
    AvatarRoot* root = made.root;
    SkinController* skin = made.skin;
    // Lets go of the avatar in the helper, because the window's avatar manager takes it over on
    // the next line.
    made.root = nullptr;
    installed.avatars.AddAvatarRoot(root);
    // Puts the avatars under the 3D scene's simulation root, so the avatar selected below is part
    // of the scene.
    window.Get3DSceneGraph()->GetSimulationRoot()->AddChild(installed.avatars.GetAvatarContainer());

    Library::GetInstance()->ClearSelection();
    window.OnUpdateMenu();
    // With no avatar selected the entry falls back to this text.
    EXPECT_EQ(window.actionActivate_Avatar->text(), QStringLiteral("Deactivate Avatar"));
    root->Select();
    skin->SetActive(false);
    window.OnUpdateMenu();
    EXPECT_EQ(window.actionActivate_Avatar->text(), QStringLiteral("Activate Avatar"));
    skin->SetActive(true);
    window.OnUpdateMenu();
    EXPECT_EQ(window.actionActivate_Avatar->text(), QStringLiteral("Deactivate Avatar"));
    // The selection is kept in the shared Library and would otherwise still name this avatar after
    // the test is over.
    Library::GetInstance()->ClearSelection();
}

// Leaves the default mode first, then switches the window and expects the editor to be back in it.
TEST(QuilvanixConnectedSteps, SwitchingToThe2DWindowPutsItsEditorIntoTheDefaultEditMode)
{
    Quilvanix window;
    PatternEditor* editor = window.Get2DView()->GetPatternEditor();
    ASSERT_NE(editor, nullptr);
    // The window has not been shown, so its 2D dock does not count as visible; the switch below
    // starts from that state.
    ASSERT_FALSE(window.Get2DWindowDock()->isVisible());
    // Any mode other than the default 21 would do; the assert after it makes sure that the editor
    // took the change.
    editor->SetEditMode(22, false, false);
    ASSERT_EQ(editor->GetEditMode(), 22);
    window.OnSwichingWindow();
    EXPECT_EQ(editor->GetEditMode(), 21);
}

// The window reads the display state while it is being built, so the state is set first and each
// value needs a window of its own.
TEST(QuilvanixConnectedSteps, TheShowAllPipingsMarkStartsFromTheLibrarysPipingDisplay)
{
    ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    for (const bool shown : {false, true}) {
        display.ShowPiping = shown;
        Quilvanix window;
        ASSERT_NE(window.action_ShowAllPiping, nullptr);
        EXPECT_EQ(window.action_ShowAllPiping->isChecked(), shown);
    }
}

namespace {

// A sketch board whose tool is the one a test names.
class ToolSketchEditor : public SketchEditor {
public:
    // The window asks for the tool through this call, so a test can name one without working on a
    // sketch.
    int GetEditMode() const override { return mode; }
    int mode = 0;
};

} // namespace

// Goes through the four sketch tools, then a tool outside them, then a different play mode.
TEST(QuilvanixConnectedSteps, InTheSketchModeTheSketchEditorsToolShowsAsCurrent)
{
    Quilvanix window;
    Library* library = Library::GetInstance();
    auto* sketch = new ToolSketchEditor;
    // Adding the board also makes it the current one, which the window needs to find its tool; the
    // assert confirms it.
    library->AddSketchEditor(sketch);
    ASSERT_EQ(library->GetCurrentSketchEditor(), sketch);
    // The order matters: the tool at index i belongs to edit mode 24 + i, so actionPoly_Pen is 24
    // and action_SketchEdit is 27.
    QAction* const tools[] = {window.actionPoly_Pen, window.actionFree_Pen, window.actionComment,
                              window.action_SketchEdit};
    for (QAction* tool : tools)
        ASSERT_NE(tool, nullptr);
    // Kept to be put back near the end, where it also serves as the play mode in which no sketch
    // tool may show.
    const PlayMode before = library->GetPlayMode();
    library->SetPlayMode(PlayModeSketch);
    for (int mode = 24; mode <= 27; ++mode) {
        sketch->mode = mode;
        window.OnUpdateMenu();
        // Looks at all four, so that the tool before loses its mark: for mode 26 only index 2,
        // actionComment, may be checked.
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(tools[index]->isChecked(), index == mode - 24) << mode;
    }
    // Another tool, or another play mode: none is current.
    sketch->mode = 3;
    window.OnUpdateMenu();
    for (QAction* tool : tools)
        EXPECT_FALSE(tool->isChecked());
    // Mode 25 would check actionFree_Pen in the sketch mode, so the empty marks below are due to
    // the play mode alone.
    sketch->mode = 25;
    library->SetPlayMode(before);
    window.OnUpdateMenu();
    for (QAction* tool : tools)
        EXPECT_FALSE(tool->isChecked());
}

// The camera is made after the window, so the menu has to take it in while running and not just
// when it is built.
TEST(QuilvanixConnectedSteps, ANewSceneCameraJoinsTheCameraMenuAndAnAnimatedCameraBecomesTheViews)
{
    Quilvanix window;
    SceneGraph* scene = window.Get3DSceneGraph();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(window.menuCamera_Properties, nullptr);
    Camera* made =
        scene->CreateCamera(vec3(0.0f, 0.0f, 0.0f), vec3(0.0f, 0.0f, 0.0f), QStringLiteral("Side View"), false, false);
    ASSERT_NE(made, nullptr);
    std::vector<Camera*> cameras;
    scene->GetCameras(cameras);
    // One entry for each camera of the scene, those from before included, with the new one at the
    // end. The cast is there because the two containers count in different integer types.
    ASSERT_EQ(window.menuCamera_Properties->actions().size(), static_cast<qsizetype>(cameras.size()));
    EXPECT_EQ(window.menuCamera_Properties->actions().last()->text(), QStringLiteral("Side View"));

    // Making a camera does not switch to it, so the change below is the work of SetView3DCamera.
    ASSERT_NE(scene->GetCurrentCamera(), made);
    window.SetView3DCamera(made);
    EXPECT_EQ(scene->GetCurrentCamera(), made);
    // A null camera is ignored and the view keeps the one it has.
    window.SetView3DCamera(nullptr);
    EXPECT_EQ(scene->GetCurrentCamera(), made);
}

// Two parts: what ShowItemProperties puts into the property editor, and the simulation timer that
// is stopped for a while and then given back.
TEST(QuilvanixConnectedSteps, TheCoreShowsOneElementOrTheSelectionAndGetsTheSimulationTimerBack)
{
    LoadingWindow window;
    Library* library = Library::GetInstance();
    window.ShowItemProperties(&library->GetSimulationProperties());
    EXPECT_EQ(window.GetPropertyEditorElementList(), std::vector<Element*>{&library->GetSimulationProperties()});
    library->ClearSelection();
    // Null stands for the selection. That was just cleared, so the editor must be empty and not
    // keep the settings shown before.
    window.ShowItemProperties(nullptr);
    EXPECT_TRUE(window.GetPropertyEditorElementList().empty());

    // The timer the start gives the 3D view.
    window.Get3DView()->CreateTimer();
    // Both states matter: a timer that was running has to run again, and one that stood still must
    // not be started by the restore.
    for (const bool running : {true, false}) {
        window.SetSimulationTimerRunning(running);
        ASSERT_EQ(window.IsSimulationTimerRunning(), running);
        // Remembers whether the timer runs and stops it, so it stands still until
        // RestoreSimulationTimer is called.
        window.PushSimulationTimerState();
        ASSERT_FALSE(window.IsSimulationTimerRunning());
        window.RestoreSimulationTimer();
        EXPECT_EQ(window.IsSimulationTimerRunning(), running);
    }
    window.SetSimulationTimerRunning(false);
}
