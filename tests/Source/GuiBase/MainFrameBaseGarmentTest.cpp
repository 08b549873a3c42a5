// The garment in its package forms: the cloth file's keys, the garment
// package saved and loaded back through the scene graph's reader (patterns,
// seams, fabrics and the save history survive), what the package leaves in
// the work folder, failed saves that report false and replace nothing, and
// the ZERU forms, which stop plainly with the document as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ClothFileInfo.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ValueMapLists.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Common/ZipPackage.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/AvatarScene.h"
#include "support/Fake2DWindow.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::Messages;
using QuilvanixTest::SewLines;

namespace {

// The window as the garment operations see it: a 2D view host, the 3D
// view's scene graph, and what they tell the window.
class GarmentFrame : public RecordingMainFrame {
public:
    // Both view getters hang on withViews, so clearing that one flag makes the window look as if
    // neither the 3D scene nor the 2D host existed.
    SceneGraph* Get3DSceneGraph() override { return withViews ? &scene : nullptr; }
    PatternWindowHost* Get2DWindowHost() override { return withViews ? &host : nullptr; }
    void SetProjectFilePath(const QString& path) override { projectPaths << path; }
    void ClearGradingSelection() override { calls << QStringLiteral("ClearGradingSelection"); }
    // With withSeamTexture off, the && stops before save is reached, so no file appears and the
    // caller is told there is no texture. With it on, an 8 by 8 red PNG is written to the path the
    // caller chose.
    bool Save3DSeamTexture(const QString& path) override
    {
        QImage texture(8, 8, QImage::Format_RGB888);
        texture.fill(Qt::red);
        return withSeamTexture && texture.save(path, "PNG");
    }

    bool withViews = true;
    bool withSeamTexture = false;
    SceneGraph scene;
    Fake2DWindow host;
    // Paths in the order they were set, so a test can tell both which name the window was given
    // last and whether a load set one at all.
    QStringList projectPaths;
};

class MainFrameBaseGarment : public QuilvanixTest::WithFabric {
protected:
    // The base fixture is set up first. The editor in garment already exists by then, because it
    // is a member built with the fixture, and the frame comes last.
    void SetUp() override
    {
        WithFabric::SetUp();
        frame = std::make_unique<GarmentFrame>();
    }
    // The garment is cleared while the frame still exists, and only then is the frame destroyed,
    // the reverse of the order in which they were set up.
    void TearDown() override
    {
        ClearGarment();
        frame.reset();
    }

    PatternEditor& editor() { return garment.editor; }

    // Gives null when the pattern is not a FabricShape2D. The index is not checked, so callers
    // make sure of the pattern count first.
    std::shared_ptr<Fabric> FabricOf(size_t index)
    {
        auto* pattern = dynamic_cast<FabricShape2D*>(editor().GetPatterns()[index]);
        return pattern != nullptr ? pattern->GetFabricConst() : nullptr;
    }

    void ClearGarment() { garment.ClearGarment(); }

    // Two patterns side by side, sewn along their first bottom lines.
    void BuildSewnGarment() { garment.AddSewnPair(); }

    QString PathOf(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // A file that cannot be opened gives an empty array, the same as a file of no bytes, so
    // existence has to be checked separately where it matters.
    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The members of a garment package's zip content, by name, with their
    // bytes.
    std::map<QString, QByteArray> PackageMembers(const QString& path)
    {
        // A package is a KqFile container around a zip. The container is checked and its content
        // taken out first, and only that content is handed to the unzip step.
        KqFile package(path, KQFILE_USING_FILEPATH);
        QByteArray content;
        // A bad container gives one entry with a telling name instead of an empty map, so a
        // comparison of member names fails with a message that says why.
        if (!package.IsHeaderValid() || package.GetType() != KqFileTypeVadi || !package.GetContent(content))
            return {{QStringLiteral("<not a garment package>"), QByteArray()}};
        QTemporaryDir unpack;
        const QString zipPath = unpack.filePath(QStringLiteral("content.zip"));
        // The unzip helper works on a path, so the content held in memory is written to a
        // temporary file first. That file goes away with the unpack folder when this method
        // returns.
        EXPECT_TRUE(WriteBytesToFile(zipPath, content));
        QStringList extracted;
        QString into;
        QString log;
        EXPECT_TRUE(UnzipToFolder(zipPath, extracted, into, log, true)) << qPrintable(log);
        std::map<QString, QByteArray> members;
        // Members are keyed by file name without folder, so two of the same name in different
        // folders would become one entry. The map also sorts them, which fixes the order the tests
        // compare against.
        for (const QString& file : extracted)
            members[QFileInfo(file).fileName()] = ReadAll(file);
        // The bytes are already copied into the map, so the unpacked folder can go. Left in place,
        // the files would stay on disk after the helper had returned.
        RemoveWorkFolder(into);
        return members;
    }
    QStringList MemberNames(const QString& path)
    {
        QStringList names;
        for (const auto& [name, bytes] : PackageMembers(path))
            names << name;
        return names;
    }

    // Files this process left in its work folders.
    static QStringList WorkFiles()
    {
        // Lists files by name only, subfolders included. Comparing the list from before an
        // operation with the one after shows leftover files, but an empty folder left behind does
        // not appear in it.
        QStringList out;
        QDirIterator it(GetProcessDataFolder(false), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QFileInfo(it.next()).fileName();
        return out;
    }

    // The information and error boxes shown, by text.
    static QStringList Shown()
    {
        // Holds what has been shown since the message log was last reset, so tests reset the log
        // just before the step whose boxes they want to judge.
        QStringList out;
        for (const auto& entry : Messages().Entries())
            out << entry.request.text;
        return out;
    }

    // Declared before frame, so it is constructed earlier and destroyed later than the frame.
    QuilvanixTest::LibraryPatternEditor garment;
    // Made after the garment's own frame, so that the Library talks to it.
    std::unique_ptr<GarmentFrame> frame;
    QTemporaryDir folder;
};

// Saves just the cloth file, without the package around it, and reads its map back directly, so
// the keys are checked without loading the garment into the scene.
TEST_F(MainFrameBaseGarment, TheClothFileHoldsEveryKeyOfTheGarmentState)
{
    BuildSewnGarment();
    const QString path = PathOf("shirt.pac");
    std::set<QString> files;
    ASSERT_TRUE(frame->SaveClothFile(path, files));
    // SaveClothFile takes this set by reference. For the plain sewn pair it comes back empty.
    EXPECT_TRUE(files.empty());

    FILE* file = OpenFileWide(path, "rb");
    ASSERT_NE(file, nullptr);
    PatternClothMapForm form;
    const MapFormResult read = ReadPatternClothMapForm(file, form);
    std::fclose(file);
    ASSERT_EQ(read, MapFormResult::Read);
    EXPECT_EQ(form.version, 1000u);
    EXPECT_EQ(form.saveType, 0u);
    EXPECT_EQ(form.clothIdList, QStringLiteral("Default"));
    // The frame is new and its history was empty, so the single record here was put there by this
    // save.
    ASSERT_EQ(form.history.size(), 1u);
    EXPECT_EQ(form.history[0].GetID(), QStringLiteral("test"));
    EXPECT_EQ(form.history[0].GetFileVersion(), 1000);
    for (const char* key :
         {"mapGarmentInformation", "mapColorWay", "listFabric", "listButtonHeadStyleMap", "listButtonHeadStyle",
          "listButtonHoleStyle", "listTopStitchStyleProperty", "listPuckeringProperty", "mapPatternEditor", "mapAvatar",
          "mapSketchEditor", "mapSMP", "mapKeyFrame"}) {
        EXPECT_TRUE(KqVariantMapContains(form.map, key)) << key;
    }
    // No cloth controller, so no controller map; no avatar, so not sizable.
    EXPECT_FALSE(KqVariantMapContains(form.map, "mapClothController"));
    KqVariantMap avatar;
    // Starts as true so that the false expected below has to come from the file and not from the
    // initial value.
    bool sizable = true;
    ASSERT_TRUE(KqVariantMapGetMap(form.map, "mapAvatar", avatar));
    ASSERT_TRUE(KqVariantMapGetBool(avatar, "bSizable", sizable));
    EXPECT_FALSE(sizable);
    KqVariantArray fabrics;
    ASSERT_TRUE(KqVariantMapGetList(form.map, "listFabric", fabrics));
    EXPECT_EQ(fabrics.size(), 1u);
}

// Two styles are put in the store and one of them is given to a line. The saved list must then
// hold that one alone.
TEST_F(MainFrameBaseGarment, TheClothFileWritesOnlyTheStylesItsLinesUse)
{
    BuildSewnGarment();
    Library* library = Library::GetInstance();
    library->ResetTopStitchStyles();
    TopStitchStylePropertyLibrary* store = library->GetTopStitchStore();
    ASSERT_NE(store, nullptr);
    auto* used = new TopStitchStyleProperty(QStringLiteral("Used"));
    auto* idle = new TopStitchStyleProperty(QStringLiteral("Idle"));
    // Both styles get the same flags and the same place in the store. The only difference left
    // between them is that a line refers to one, so being marked as used is not enough to be
    // written.
    for (TopStitchStyleProperty* style : {used, idle}) {
        style->List();
        style->SetUsed(true);
        store->push_back(style);
    }
    library->RebuildListedTopStitchStyles();
    Shape2D* pattern = garment.editor.GetPatterns()[0];
    Line* first = pattern->GetLineList().front();
    auto line = std::make_unique<ThickParametricLine>(pattern, first, first, 0.0f, 1.0f, 3);
    line->SetTopStitchStyle(used);
    // The pattern's list holds a plain pointer while the unique_ptr keeps ownership, so the entry
    // has to be removed before the line is destroyed.
    pattern->GetDecorStitches().push_back(line.get());

    const QString path = PathOf("styled.pac");
    std::set<QString> files;
    // The result is kept and asserted only after the cleanup. A failing ASSERT returns from the
    // test at once, which here would leave the pattern's list pointing at a destroyed line.
    const bool saved = frame->SaveClothFile(path, files);
    pattern->GetDecorStitches().clear();
    line.reset();
    ASSERT_TRUE(saved);

    FILE* file = OpenFileWide(path, "rb");
    ASSERT_NE(file, nullptr);
    PatternClothMapForm form;
    const MapFormResult read = ReadPatternClothMapForm(file, form);
    std::fclose(file);
    ASSERT_EQ(read, MapFormResult::Read);
    QStringList names;
    for (const KqVariantMap& record : ReadMapList(form.map, "listTopStitchStyleProperty")) {
        TopStitchStyleProperty style;
        style.LoadFromMap(record, QString(), 1000);
        names << style.GetName();
    }
    EXPECT_EQ(names, QStringList{QStringLiteral("Used")});
}

// Goes the whole way round: save, look inside the package, empty the editor, load, and compare. A
// second load then adds the same garment to the one already open.
TEST_F(MainFrameBaseGarment, ASavedPackageLoadsBackWithItsPatternsSeamsAndFabric)
{
    BuildSewnGarment();
    // A name of its own, so that the fabric that comes back is the saved one.
    const QString fabricName = QStringLiteral("Package Poplin");
    FabricOf(0)->SetFabricName(fabricName);
    const QString path = PathOf("shirt.vadi");
    const QStringList workBefore = WorkFiles();
    ASSERT_TRUE(frame->SaveGarmentPackage(path, QString(), false));

    // The cloth file travels inside the package and leaves the work folder.
    EXPECT_EQ(MemberNames(path), QStringList{QStringLiteral("shirt.pac")});
    EXPECT_EQ(WorkFiles(), workBefore);

    // Garment, save history and message log are emptied before the load, so the patterns, the
    // history record and any box seen afterwards come from the load itself.
    ClearGarment();
    frame->GetClothFileInfoList().clear();
    Messages().Reset();
    ASSERT_TRUE(frame->LoadGarmentPackage(path, false, false, false, vec3(0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Shown().isEmpty()) << qPrintable(Shown().join(QLatin1Char('\n')));
    ASSERT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    ASSERT_TRUE(FabricOf(1));
    EXPECT_EQ(FabricOf(1)->GetFabricName(), fabricName);
    EXPECT_EQ(frame->GetClothFileInfoList().size(), 1u);
    EXPECT_EQ(Library::GetInstance()->GetClothFileInfoText(), QStringLiteral("Default"));
    // The frame is given the bare file name, not the full path it was loaded from.
    EXPECT_EQ(frame->projectPaths, QStringList{QStringLiteral("shirt.vadi")});
    EXPECT_TRUE(frame->calls.contains(QStringLiteral("ClearGradingSelection")));

    // An added garment keeps the project's name.
    ASSERT_TRUE(frame->LoadGarmentPackage(path, true, false, false, vec3(0.0f, 0.0f, 0.0f)));
    // With true as the second argument the two saved patterns join the two already open: 2 + 2 =
    // 4.
    EXPECT_EQ(editor().GetPatterns().size(), 4u);
    EXPECT_EQ(frame->projectPaths.size(), 1);
}

// With a dressed avatar in the scene the package gains a pose member beside the cloth file. The
// test takes that member out and opens it as a container in its own right.
TEST_F(MainFrameBaseGarment, TheAvatarsPoseTravelsInThePackage)
{
    QuilvanixTest::AvatarScene avatars;
    avatars.AddDressedAvatar();
    BuildSewnGarment();
    const QString path = PathOf("shirt.vadi");
    const QStringList workBefore = WorkFiles();
    ASSERT_TRUE(frame->SaveGarmentPackage(path, QString(), false));
    const std::map<QString, QByteArray> members = PackageMembers(path);
    // This has to be an ASSERT: the call to at() further down would throw if the member were
    // absent.
    ASSERT_EQ(members.count(QStringLiteral("shirt.pos")), 1u);
    EXPECT_EQ(members.count(QStringLiteral("shirt.pac")), 1u);
    EXPECT_EQ(WorkFiles(), workBefore);

    // The pose member is a pose container around the avatar's pose record.
    QTemporaryDir pose;
    const QString posePath = pose.filePath(QStringLiteral("shirt.pos"));
    // KqFile opens by path, so the member's bytes are written to a file of their own in a second
    // temporary folder.
    ASSERT_TRUE(WriteBytesToFile(posePath, members.at(QStringLiteral("shirt.pos"))));
    KqFile container(posePath, KQFILE_USING_FILEPATH);
    ASSERT_TRUE(container.IsHeaderValid());
    EXPECT_EQ(container.GetType(), KqFileTypePose);
    QByteArray content;
    ASSERT_TRUE(container.GetContent(content));
    KqVariantMap record;
    ASSERT_TRUE(
        KqVariantMapFromBytes(record, reinterpret_cast<const uint8_t*>(content.constData()), size_t(content.size())));
    QString avatarId;
    ASSERT_TRUE(GetValueMapString(record, "qsAvatarID", avatarId));
    EXPECT_EQ(avatarId, QStringLiteral("TestCapsules"));
    EXPECT_TRUE(KqVariantMapContains(record, "mapTransformer3D"));
}

TEST_F(MainFrameBaseGarment, TheSeamTextureTravelsInThePackageAndLeavesNoFolderBehind)
{
    frame->withSeamTexture = true;
    BuildSewnGarment();
    const QString path = PathOf("shirt.vadi");
    const QStringList workBefore = WorkFiles();
    ASSERT_TRUE(frame->SaveGarmentPackage(path, QString(), false));
    // The helper returns names sorted, so the texture precedes the cloth file: both begin with s,
    // and e comes before h.
    EXPECT_EQ(MemberNames(path),
              (QStringList{QStringLiteral("seam_puckering_2ol97pf293f2sdk98.png"), QStringLiteral("shirt.pac")}));
    EXPECT_EQ(WorkFiles(), workBefore);
    ClearGarment();
    ASSERT_TRUE(frame->LoadGarmentPackage(path, false, false, false, vec3(0.0f, 0.0f, 0.0f)));
    // The load has to unpack the texture somewhere as well, so the work folder is compared a
    // second time after it.
    EXPECT_EQ(WorkFiles(), workBefore);
}

// What the 3D view would render for the container, in plain colours.
class SolidSnapshots : public KqFileSnapshotSource {
public:
    QImage RenderThumbnail(int /*fileKind*/, int size, int /*fitMode*/) override { return Solid(size); }
    void RenderPreviews(int /*fitMode*/, int /*hideFlags*/, QImage& front, QImage& left, QImage& back) override
    {
        // One solid image is assigned to the three views. QImage shares its data implicitly, so
        // this costs a single bitmap.
        front = left = back = Solid(500);
    }
    bool WriteSidecarThumbnail(const QString& containerPath, int /*fileKind*/, int size, int /*fitMode*/) override
    {
        // The picture lies beside the container under the same base name, so with.vadi gets
        // with.png.
        return Solid(size).save(ReplaceFileExtension(containerPath, QStringLiteral("png")));
    }
    static QImage Solid(int size)
    {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }
};

TEST_F(MainFrameBaseGarment, PreviewsComeOnlyWhenAskedTheThumbnailAlways)
{
    SolidSnapshots snapshots;
    SetKqFileSnapshotSource(&snapshots);
    // Used as a scope guard: the deleter does not delete anything, it only takes the source out
    // again. It is declared after snapshots and so runs before that local is destroyed, also when
    // an ASSERT leaves the test early.
    const std::unique_ptr<SolidSnapshots, void (*)(SolidSnapshots*)> uninstall(
        &snapshots, [](SolidSnapshots*) { SetKqFileSnapshotSource(nullptr); });
    BuildSewnGarment();
    for (const bool previews : {false, true}) {
        SCOPED_TRACE(previews);
        // Each pass saves under its own name, so the second cannot pass on a package or picture
        // left by the first.
        const QString path = PathOf(previews ? "with.vadi" : "without.vadi");
        ASSERT_TRUE(frame->SaveGarmentPackage(path, QString(), previews));
        KqFile package(path, KQFILE_USING_FILEPATH);
        ASSERT_TRUE(package.IsHeaderValid());
        EXPECT_TRUE(package.HasThumbnail());
        EXPECT_EQ(package.HasAllPreviewImages(), previews);
        EXPECT_EQ(QImage(ReplaceFileExtension(path, QStringLiteral("png"))).size(), QSize(900, 900));
    }
}

TEST_F(MainFrameBaseGarment, SavesByOneUserMergeIntoOneHistoryRecord)
{
    BuildSewnGarment();
    // The history of a garment another user saved.
    std::vector<ClothFileInfo>& history = frame->GetClothFileInfoList();
    ClothFileInfo::AddSave(history, QStringLiteral("alice"), 4, QStringLiteral("1.0.0.0"));
    std::set<QString> files;
    ASSERT_TRUE(frame->SaveClothFile(PathOf("a.pac"), files));
    // history is a reference to the frame's own list, so the save shows up here without fetching
    // it again: the record added above plus the one for this save.
    ASSERT_EQ(history.size(), 2u);
    // Stored records name their user "test", and so does the main frame's
    // list afterwards, so that the next save by the user merges.
    EXPECT_EQ(history[0].GetID(), QStringLiteral("test"));
    // Only the name of the older record changes. Its count of 4 stays, so the save was not merged
    // into it.
    EXPECT_EQ(history[0].GetModifCount(), 4);
    ASSERT_TRUE(frame->SaveClothFile(PathOf("b.pac"), files));
    EXPECT_EQ(history.size(), 2u);

    // A cloth file that cannot be written is no save: the history stays.
    history.pop_back();
    // The folder named missing is not created by the test, so the file cannot be opened for
    // writing.
    EXPECT_FALSE(frame->SaveClothFile(PathOf("missing/c.pac"), files));
    EXPECT_EQ(history.size(), 1u);
}

TEST_F(MainFrameBaseGarment, AFailedPackageSaveReportsFalseAndReplacesNothing)
{
    BuildSewnGarment();
    // The header cannot be written into a folder that does not exist: the
    // failure is reported, and the save is not a success.
    const QString missing = PathOf("missing/shirt.vadi");
    Messages().Reset();
    EXPECT_FALSE(frame->SaveGarmentPackage(missing, QString(), false));
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Asserted, because last() must not be called on an empty list.
    ASSERT_FALSE(Shown().isEmpty());
    EXPECT_TRUE(Shown().last().startsWith(QStringLiteral("Failed to save VADI file on Header Creation : ")));
    EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("W14012"));

    // Without the 2D view nothing is written, and a good package stays.
    const QString path = PathOf("shirt.vadi");
    ASSERT_TRUE(frame->SaveGarmentPackage(path, QString(), false));
    const QByteArray good = ReadAll(path);
    // From here on both view getters return null. The save must notice that before it touches the
    // file, which still holds the good package.
    frame->withViews = false;
    EXPECT_FALSE(frame->SaveGarmentPackage(path, QString(), false));
    EXPECT_EQ(ReadAll(path), good);
    EXPECT_FALSE(frame->LoadGarmentPackage(path, false, false, false, vec3(0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
}

TEST_F(MainFrameBaseGarment, AGarmentThatWillNotLoadLeavesTheOpenOneAsItWas)
{
    BuildSewnGarment();
    const QString path = PathOf("broken.vadi");
    // The bytes start like a zip but carry no container header or content. The space after \x04
    // matters too: it ends the hex escape, which would otherwise take in the b of broken as
    // another digit.
    ASSERT_TRUE(WriteBytesToFile(path, QByteArray("PK\x03\x04 broken")));
    // Puts one known path on record, so a failed load that still renamed the project would show up
    // as a second entry.
    frame->SetProjectFilePath(QStringLiteral("open.vadi"));
    Messages().Reset();
    EXPECT_FALSE(frame->LoadGarmentPackage(path, false, false, false, vec3(0.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(Shown().isEmpty());
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    EXPECT_EQ(frame->projectPaths, QStringList{QStringLiteral("open.vadi")});
}

TEST_F(MainFrameBaseGarment, TheZeruFormsStopPlainlyWithTheDocumentAsItWas)
{
    const QString path = PathOf("avatar.zeru");
    // Without patterns there is nothing to export.
    EXPECT_FALSE(frame->SaveZeruFile(path, false, 1));

    BuildSewnGarment();
    // The number of undo steps is noted beforehand, so an edit made for the export and left in the
    // undo history would be seen.
    const size_t steps = editor().GetUndoRecordCount();
    const QStringList workBefore = WorkFiles();
    Messages().Reset();
    EXPECT_FALSE(frame->SaveZeruFile(path, false, 1));
    // The refused save is silent and tells its caller only through the return value. The refused
    // load below shows exactly one box, which names the file.
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_EQ(editor().GetSeamLinePairGroups().size(), 1u);
    EXPECT_EQ(editor().GetUndoRecordCount(), steps);
    EXPECT_EQ(WorkFiles(), workBefore);

    // The file is really there, so the load below is refused for what it holds and not because the
    // path does not exist.
    ASSERT_TRUE(WriteBytesToFile(path, QByteArray("zeru")));
    EXPECT_FALSE(frame->LoadZeruFile(path, false, vec3(0.0f, 0.0f, 0.0f)));
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().front().contains(QStringLiteral("avatar.zeru")));
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
}

} // namespace

TEST_F(MainFrameBaseGarment, AReopenedPackageBringsNoBastingItDidNotHold)
{
    // Its cloth file holds a fabric list and an empty basting list, read one
    // after the other: the fabric must not come back as a basting.
    const QString original = QStringLiteral(QV_TEST_DATA_DIR "/PatternClothFile/map-form-package.vadi");
    ASSERT_TRUE(frame->LoadGarmentPackage(original, false, false, false, vec3(0.0f, 0.0f, 0.0f)));
    // The starting point has to be free of bastings, or the last check would say nothing about
    // what the save and reload brought in.
    ASSERT_TRUE(editor().GetBastings().empty());
    const QString path = PathOf("saved.vadi");
    ASSERT_TRUE(frame->SaveGarmentPackage(path, QString(), false));
    ASSERT_TRUE(frame->LoadGarmentPackage(path, false, false, false, vec3(0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(editor().GetBastings().empty());
}
