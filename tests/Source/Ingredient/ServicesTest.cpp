#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "Source/Avatar/SkinController.h"
#include "Source/Cloth/ClothPinGroups.h"
#include "Source/Common/MessagePresenter.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/ArticulatedBodyAnimation.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/AvatarTapeSource.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/MaterialUsers.h"
#include "Source/Ingredient/Services.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Fabric/DocumentMaterialUsers.h"
#include "Source/PatternEditor/Shape/Shape2DServices.h"
#include "support/FakePatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::CastFakePatternEditor;
using QuilvanixTest::FakePatternEditor;
using QuilvanixTest::FakePatternEditorItems;

namespace {

// --- The install points declared in a source tree. ---

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The folders by which cmake/LayerRules.cmake puts a file in a layer, read
// from that file so that the scan and the build agree: a file takes the
// layer of the deepest listed folder holding it, and a model folder's render
// subfolder is render.
struct LayerFolders {
    std::vector<std::pair<std::string, std::string>> folders; // folder with "/", layer
    std::string renderSubfolder;

    bool IsLower(const std::string& relative) const
    {
        std::string layer;
        size_t depth = 0;
        for (const auto& [folder, folderLayer] : folders) {
            if (relative.starts_with(folder) && folder.size() > depth) {
                layer = folderLayer;
                depth = folder.size();
            }
        }
        if (layer == "MODEL" && !renderSubfolder.empty()) {
            const std::string folder = "/" + relative.substr(0, relative.rfind('/') + 1);
            if (folder.find("/" + renderSubfolder + "/") != std::string::npos)
                return false;
        }
        return layer == "BASE" || layer == "SOLVER" || layer == "MODEL";
    }
};

LayerFolders ReadLayerFolders()
{
    const std::string text = ReadText(QStringLiteral(QV_TEST_DATA_DIR "/../../cmake/LayerRules.cmake")).toStdString();
    LayerFolders rules;
    const std::regex folderSet(R"(set\(QV_(BASE|SOLVER|MODEL|RENDER|GUI)_FOLDERS([^)]*)\))");
    for (std::sregex_iterator it(text.begin(), text.end(), folderSet), end; it != end; ++it) {
        std::istringstream folders((*it)[2].str());
        for (std::string folder; folders >> folder;)
            rules.folders.emplace_back(folder + "/", (*it)[1].str());
    }
    std::smatch match;
    if (std::regex_search(text, match, std::regex(R"(set\(QV_RENDER_SUBFOLDER (\w+)\))")))
        rules.renderSubfolder = match[1].str();
    return rules;
}

// Comments out, so that a commented-out declaration counts for nothing.
std::string WithoutComments(const std::string& text)
{
    static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text, comments, " ");
}

// The text between the brace at open and its partner.
std::string BracedBody(const std::string& text, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{')
            ++depth;
        else if (text[i] == '}' && --depth == 0)
            return text.substr(open, i - open);
    }
    return text.substr(open);
}

bool CallsSomething(const std::string& text)
{
    return text.find("(*") != std::string::npos || text.find("std::function") != std::string::npos;
}

// An install point is a process-wide function (at namespace scope, or a
// static member) named Set... or Install..., declared in a header of the
// base, solver or model layer, that takes exactly one hook: a function
// pointer, a std::function, an alias of either, or a class of our own with
// virtual functions or hooks (an interface, a struct of hooks). Settings (a
// flag, a number, a text, a plain record) and an object's own setters are
// not; neither is anything of the render and interface layers, which are
// the ones that install.
std::map<std::string, std::string> FindInstallPoints(const QString& root)
{
    const LayerFolders rules = ReadLayerFolders();
    std::map<std::string, std::string> headers;
    QDirIterator it(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::string relative = QDir(root).relativeFilePath(path).toStdString();
        if (rules.IsLower(relative))
            headers[relative] = WithoutComments(ReadText(path).toStdString());
    }

    // The hook types: aliases of callables, and classes that hold or are
    // hooks.
    std::set<std::string> hookTypes;
    const std::regex alias(R"(using\s+(\w+)\s*=([^;]*);)");
    const std::regex classHead(R"((?:^|\n)\s*(?:class|struct)\s+(\w+)[^;{]*\{)");
    for (const auto& [relative, text] : headers) {
        for (std::sregex_iterator m(text.begin(), text.end(), alias), end; m != end; ++m) {
            if (CallsSomething((*m)[2].str()))
                hookTypes.insert((*m)[1].str());
        }
        for (std::sregex_iterator m(text.begin(), text.end(), classHead), end; m != end; ++m) {
            const std::string body = BracedBody(text, m->position() + m->length() - 1);
            if (body.find("virtual ") != std::string::npos || CallsSomething(body))
                hookTypes.insert((*m)[1].str());
        }
    }

    // Free functions start their line; static members are indented and
    // belong to the class last opened at the start of a line.
    const std::regex declaration(
        R"((?:^|\n)(\s*)(static\s+)?[\w:<>*&]+[\s*&]+\**((?:Set|Install)\w*)\s*\(([^;{]*)\)\s*;)");
    const std::regex topClass(R"(\n(?:class|struct)\s+(\w+)[^;{]*\{)");
    std::map<std::string, std::string> found;
    for (const auto& [relative, text] : headers) {
        for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
            // The blank space before the name on its own line.
            const std::string space = (*m)[1].str();
            const bool indented = space.size() > space.find_last_of('\n') + 1;
            const bool isStatic = (*m)[2].matched;
            if (indented != isStatic)
                continue;
            const std::string parameters = (*m)[4].str();
            int depth = 0;
            bool several = false;
            for (char c : parameters) {
                depth += (c == '(' || c == '<') - (c == ')' || c == '>');
                several = several || (c == ',' && depth == 0);
            }
            if (several || parameters.find_first_not_of(" \t\n") == std::string::npos)
                continue;
            bool hook = CallsSomething(parameters);
            static const std::regex word(R"(\w+)");
            for (std::sregex_iterator w(parameters.begin(), parameters.end(), word), wend; w != wend && !hook; ++w)
                hook = hookTypes.count(w->str()) > 0;
            if (!hook)
                continue;
            std::string name = (*m)[3].str();
            if (isStatic) {
                const std::string before = text.substr(0, m->position());
                std::string owner;
                for (std::sregex_iterator c(before.begin(), before.end(), topClass), cend; c != cend; ++c)
                    owner = (*c)[1].str();
                name = owner + "::" + name;
            }
            found[name] = relative;
        }
    }
    return found;
}

// The install points of the tree that the record lacks.
std::vector<std::string> FindUnlistedInstallPoints(const QString& root)
{
    std::set<std::string> listed;
    for (const ServiceEntry& entry : GetServices())
        listed.insert(entry.name);
    std::vector<std::string> unlisted;
    for (const auto& [name, header] : FindInstallPoints(root)) {
        if (!listed.count(name))
            unlisted.push_back(name + " (" + header + ")");
    }
    return unlisted;
}

const QString kSourceRoot = QStringLiteral(QV_TEST_DATA_DIR "/../../src");
const QString kPlantedRoot = QStringLiteral(QV_TEST_DATA_DIR "/services");

class NoTapes : public AvatarTapeSource {
public:
    void CollectTapeVertexCounts(std::vector<unsigned int>&) const override {}
};

class NoCloth : public ClothControllerFactory {
public:
    void RenumberGarmentTree(ClothItems*, bool) override {}
    void CollectCollisionObjects(Controller*, std::vector<Mesh*>&) const override {}
    void DeleteClothController(bool) override {}
    Controller* CreateClothController(ClothItems*, const std::vector<Mesh*>&, const DeforQuilvaneProperty&,
                                      bool) override
    {
        return nullptr;
    }
    void SetUpClothController(Controller*, ClothItems*, Transformer3D*) override {}
};

int hookCalls = 0;

ButtonStyleBase* CountingStyleReader(const QString&, bool, bool)
{
    ++hookCalls;
    return nullptr;
}

bool CountingUpdate(PatternEditor*, int, int)
{
    ++hookCalls;
    return true;
}

void CountingSceneReset(PatternEditor*)
{
    ++hookCalls;
}

} // namespace

TEST(Services, EveryInstallPointIsListedOnceWithWhoInstallsItOrWhatItWaitsFor)
{
    std::set<std::string> names;
    for (const ServiceEntry& entry : GetServices()) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(names.insert(entry.name).second) << "listed twice";
        EXPECT_NE(std::string(entry.provider), "");
        // Only what goes with the Library or the process has no reset of its
        // own: the main frame's forwards, the document hooks, the Library's
        // report sender and progress manager, the render layer's context
        // query, the tests' assertion hook, and the 3D view's tool factory,
        // which lies above the record's layer.
        const std::string name = entry.name;
        const bool withoutReset = name == "MainFrameBase::ApplyGizmoType" || name == "SetDocumentHooks" ||
                                  name == "Library::SetReportSender" || name == "Library::SetProgressManager" ||
                                  name == "Library::SetGLContextQuery" || name == "SetAssertHandler" ||
                                  name == "View3DBase::SetToolFactory";
        EXPECT_EQ(entry.reset == nullptr, withoutReset);
        // Only start-up entries have install functions.
        if (entry.installer != ServiceInstaller::StartUp) {
            EXPECT_EQ(entry.install, nullptr);
        }
    }
}

TEST(Services, TheRecordListsEveryInstallPointOfTheCode)
{
    const std::map<std::string, std::string> declared = FindInstallPoints(kSourceRoot);
    EXPECT_EQ(FindUnlistedInstallPoints(kSourceRoot), std::vector<std::string>());
    // The other way round, so that the scan's rule stays true to the
    // record: every listed Set or Install function is found where it is
    // declared. Only the main frame's forwards and the Library's own setters
    // of what it holds are no such function.
    for (const ServiceEntry& entry : GetServices()) {
        const std::string name = entry.name;
        if (name.starts_with("MainFrameBase::") && name != "MainFrameBase::SetTrimAnchorSource")
            continue;
        if (name == "Library::SetReportSender" || name == "Library::SetProgressManager")
            continue;
        // The one install point of the render layer, which the scan of the
        // lower layers does not read.
        if (name == "View3DBase::SetToolFactory")
            continue;
        EXPECT_TRUE(declared.count(name)) << name << " is listed but the scan does not find it";
    }
}

TEST(Services, TheRecordCheckNamesAPlantedInstallPointOfEachForm)
{
    std::vector<std::string> expected;
    for (const QString& line : ReadText(kPlantedRoot + QStringLiteral("/expected-install-points.txt")).split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            expected.push_back(line.toStdString());
    }
    ASSERT_EQ(expected.size(), 6u);
    std::vector<std::string> found;
    for (const auto& [name, header] : FindInstallPoints(kPlantedRoot))
        found.push_back(name);
    EXPECT_EQ(found, expected);
    // Only the one the record lists goes unnamed.
    const std::vector<std::string> unlisted = FindUnlistedInstallPoints(kPlantedRoot);
    ASSERT_EQ(unlisted.size(), expected.size() - 1);
    EXPECT_EQ(unlisted[0], "InstallPlantedSolverHook (Simulation/PlantedSolverHook.h)");
    for (const std::string& name : unlisted)
        EXPECT_EQ(name.find("SetMessagePresenter"), std::string::npos);
}

TEST(Services, StartUpEntriesCarryTheirInstallOrTakeOneRegistered)
{
    // The model layer's own providers are in the record; the render and
    // interface layers register theirs.
    const std::vector<std::string> missing = GetStartUpEntriesWithoutInstall();
    ASSERT_NE(std::find(missing.begin(), missing.end(), "SetMatShapeDrawing"), missing.end());
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "SetClothControllerFactory"), missing.end());

    static int installs;
    installs = 0;
    void (*fake)() = [] { ++installs; };
    EXPECT_FALSE(RegisterServiceInstall("SetNothingAtAll", fake));
    // Waiting and library entries are not installed at start-up.
    EXPECT_FALSE(RegisterServiceInstall("SetSeamAllowanceOutlineSource", fake));
    EXPECT_FALSE(RegisterServiceInstall("SetDocumentHooks", fake));
    // An entry that the model installs keeps its own function.
    EXPECT_FALSE(RegisterServiceInstall("SetClothControllerFactory", fake));
    for (const std::string& name : missing)
        EXPECT_TRUE(RegisterServiceInstall(name, fake)) << name;
    EXPECT_TRUE(RegisterServiceInstall(missing.front(), fake));
    EXPECT_FALSE(RegisterServiceInstall(missing.front(), [] {}));

    EXPECT_EQ(InstallStartUpServices(), std::vector<std::string>());
    // The shared function ran once; the model's own providers ran too.
    EXPECT_EQ(installs, 1);
    EXPECT_NE(GetClothControllerFactory(), nullptr);
    EXPECT_NE(GetPinGroupAccess(), nullptr);
    EXPECT_NE(GetAvatarTapeSource(), nullptr);
    EXPECT_TRUE(GetTransformer3DHooks().findAvatarRoot);
    // The report upload is in place; it sends only what the user agrees to.
    EXPECT_NE(Library::GetInstance()->GetReportSender(), nullptr);
    ResetServices();
    EXPECT_EQ(GetClothControllerFactory(), nullptr);
    EXPECT_FALSE(GetTransformer3DHooks().findAvatarRoot);
    // The registrations go too: the next test starts as a run does.
    EXPECT_EQ(GetStartUpEntriesWithoutInstall(), missing);
}

TEST(Services, ResetServicesEmptiesEveryInstallPoint)
{
    QuilvanixTest::RecordingMessagePresenter presenter;
    NoTapes tapes;
    NoCloth cloth;
    Shape2DServices shapeServices;
    SetMessagePresenter(&presenter);
    SetButtonLikeElementTest([](const Element*) { return true; });
    SetButtonStyleReader(&CountingStyleReader);
    SetAvatarTapeSource(&tapes);
    InstallAvatarSkinQueries();
    // Real skin controllers answer for themselves; the installed queries
    // serve other kinds of skin, and the reset takes those answers away.
    AvatarSkinQueries answering;
    answering.jointCount = [](const Controller*) { return 5u; };
    SetAvatarSkinQueries(answering);
    Controller plainSkin;
    ASSERT_EQ(GetAvatarSkinQueries().jointCount(&plainSkin), 5u);
    SetClothControllerFactory(&cloth);
    SetShape2DServices(&shapeServices);
    SetShapeLineColorSource([](ShapeLineColorKind) { return vec3(1, 0, 1); });
    SetPatternEditorCast(&CastFakePatternEditor);
    SetPatternEditorItemsQuery(&FakePatternEditorItems);
    SetPatternEditorUpdate(&CountingUpdate);
    SetPatternEditorSceneReset(&CountingSceneReset);
    InstallDocumentMaterialUsers();
    InstallClothPinGroups();
    AnimationController::SetAnimationMaker([](int) -> Animation* { return new ArticulatedBodyAnimation(QString()); });
    Library* library = Library::GetInstance();
    FakePatternEditor editor;
    library->GetDocumentRoot().AddChild(&editor);
    ASSERT_NE(library->GetPatternEditor(), nullptr);

    ResetServices();

    EXPECT_EQ(GetMessagePresenter(), nullptr);
    Element element;
    EXPECT_FALSE(IsButtonLikeElement(&element));
    EXPECT_EQ(ReadButtonStyle(QStringLiteral("style.btn"), true, false), nullptr);
    EXPECT_EQ(GetAvatarTapeSource(), nullptr);
    EXPECT_EQ(GetAvatarSkinQueries().jointCount(&plainSkin), 0u);
    EXPECT_EQ(GetClothControllerFactory(), nullptr);
    EXPECT_EQ(GetShape2DServices(), nullptr);
    EXPECT_EQ(GetMaterialUsers(), nullptr);
    EXPECT_EQ(GetPinGroupAccess(), nullptr);
    EXPECT_EQ(AnimationController::MakeAnimation(AnimationController::kCameraFileType), nullptr);
    EXPECT_FLOAT_EQ(GetShapeLineColor(ShapeLineColorKind::PatternOutline).x, 0.2f);
    EXPECT_EQ(library->GetPatternEditor(), nullptr);
    // The editor's other hooks are gone too, though a cast is installed again.
    SetPatternEditorCast(&CastFakePatternEditor);
    ASSERT_NE(library->GetPatternEditor(), nullptr);
    EXPECT_EQ(library->GetPatternEditorItems(), nullptr);
    EXPECT_FALSE(library->MarkCurrentPatternModified(1, 0, false));
    library->ResetAnimationsAndViews();
    EXPECT_EQ(hookCalls, 0);
    editor.DetachFromParent();
}
