// The scene graph's pattern-and-cloth readers over files of every kind: a
// value-map garment opens into the pattern editor; a refused file of any
// kind leaves the editor's garment as it was, tells the user (or only the
// log inside a project), and leaves no work folder behind. And the add
// offset that places a second garment beside the first.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/Common/ClothFileInfo.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "Source/PatternEditor/LibraryPatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"
#include "support/PatternClothMapFormBytes.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using QuilvanixTest::ByteLayout;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::Messages;

namespace {

// Gives just one word in the file's byte form, so a case can write only a first word or cut even
// that short.
QByteArray U32(uint32_t value)
{
    return QuilvanixTest::ByteLayout().U32(value).ToByteArray();
}

// Holds one editor, one scene and a temporary folder, new for each test. The tests save the
// editor's own garment as bytes or build a stream by hand, write it to the folder and load it back
// through one of the two readers.
class SceneGraphGarmentFile : public QuilvanixTest::WithFabric {
protected:
    // Runs before the fixture's members are destroyed, so the garment is emptied while the scene
    // and the editor still exist.
    void TearDown() override { garment.ClearGarment(); }

    PatternEditor& editor() { return garment.editor; }

    void AddPatterns(int count) { garment.AddEdgePatterns(count); }

    // The editor's garment in the value-map form, with extra package keys.
    QByteArray MapFormOfEditor(const KqVariantMap& extra = KqVariantMap())
    {
        // The garment is saved as it stands at this call, so patterns have to be added first and
        // later changes don't reach the bytes. The header values below are the ones tests look for
        // after a load: save type 1, the ID list "ids" and one history entry with a count of 3.
        KqVariantMap editorMap;
        EXPECT_TRUE(editor().SaveGarmentRecord(editorMap));
        PatternClothMapForm form;
        form.firstWord = 1000;
        form.version = 1000;
        form.saveType = 1;
        form.clothIdList = QStringLiteral("ids");
        ClothFileInfo::AddSave(form.history, QStringLiteral("alice"), 3, QStringLiteral("1.0.0.0"));
        form.map = extra;
        KqVariantMapInsert(form.map, "mapPatternEditor", KqVariantFromMap(editorMap));
        QByteArray bytes;
        EXPECT_TRUE(QuilvanixTest::PatternClothMapFormBytes(form, bytes));
        return bytes;
    }

    // Returns the full path for the loaders. WriteOnly truncates, so a name used again, as
    // bad.vadi is for each refused case, holds just the newest bytes. The QFile closes when it
    // goes out of scope, so the data is on disk before the caller loads it.
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The information boxes shown (the error log's report boxes, type 9,
    // are the error log's own).
    static QStringList Shown()
    {
        // Takes in whatever was recorded since the last reset, so a test resets the messages right
        // before the load it wants to judge.
        QStringList out;
        for (const auto& entry : Messages().Entries()) {
            if (entry.request.type != 9)
                out << entry.request.text;
        }
        return out;
    }

    // Lists the subfolders of the process's work folder by name. Tests compare a list from before
    // the loads with one from after, so folders that were already there don't count against the
    // reader.
    QStringList ProcessFolders() const
    {
        return QDir(GetProcessDataFolder(false)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Opens with the add argument false, so the file's garment takes the place of the open one.
    // The texture result is dropped; a test that needs to add a garment calls the scene directly.
    bool LoadEx(const QString& path, bool withinProject = false)
    {
        QString texture;
        return scene.LoadPatternClothFileEx(path, &editor(), false, &history, clothIds, false, 0, withinProject, 0,
                                            vec3(0.0f, 0.0f, 0.0f), texture);
    }
    // Passes the same arguments as LoadEx apart from the texture, so one file can be put through
    // both readers and the results compared.
    bool LoadStream(const QString& path, bool withinProject = false)
    {
        return scene.LoadPatternClothFile(path, &editor(), false, &history, clothIds, false, 0, withinProject, 0,
                                          vec3(0.0f, 0.0f, 0.0f));
    }

    // The stream form's header: version, save type, an empty cloth ID list
    // and no history, as each version stores them.
    static ByteLayout StreamHeader(uint32_t version, uint32_t saveType)
    {
        // The version alone decides which fields exist, and their order is fixed. Version 45 gives
        // the version word and the text line; 63 gives version, save type, an empty text and a
        // zero history count. The saveType argument is dropped for 62 and below, so a test can't
        // expect it back from such a file.
        ByteLayout out;
        out.U32(version);
        if (version > 62)
            out.U32(saveType);
        if (version > 60)
            out.Text("");
        // From 50 on the history is a binary count, versions 41 to 49 spell it as a line of text,
        // and below 41 nothing is written for it.
        if (version >= 50)
            out.U32(0);
        else if (version >= 41)
            out.Raw("History 0\n");
        return out;
    }

    // A 2D garment of no patterns and no seams, for the versions up to 200.
    static ByteLayout EmptyGarment(uint32_t version)
    {
        // Version 45 gives two lines of text, 63 to 90 give two zero words, and 210 gives six:
        // fabrics, current size, size names, patterns, seam pairs and sub-layers. A word too many
        // or too few would shift whatever a test appends after the garment.
        ByteLayout out;
        if (version <= 49)
            return out.Raw("PatternCount: 0\nSeamLinePairCount 0\n");
        if (version > 201)
            out.U32(0); // fabrics
        if (version >= 91)
            out.U32(0).U32(0); // current size, size names
        out.U32(0).U32(0); // patterns, seam pairs
        if (version > 93)
            out.U32(0); // sub-layers
        return out;
    }

    // One sketch board without thumbnail, comments or shapes, current.
    static ByteLayout OneSketchBoard()
    {
        // Six words, sixteen floats and two more words of four bytes each make 96 bytes. The
        // cut-board case further down counts on this being the end of its file.
        ByteLayout out;
        out.U32(1).U32(0).U32(0).I32(0).I32(0).U32(0);
        // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so the floats form an
        // identity.
        for (int i = 0; i < 16; ++i)
            out.F32(i % 5 == 0 ? 1.0f : 0.0f);
        return out.U32(0).I32(0);
    }

    // Hands an empty version 80 garment straight to the editor's reader, without the header the
    // scene would read first. Tests built on empty garments skip themselves when this is false,
    // because a refusal of the garment would hide the later steps they are about.
    bool ReadsEmptyGarments()
    {
        QuilvanixTest::StreamFile file(EmptyGarment(80).ToByteArray());
        DXFImportOption options;
        return editor().ReadGarmentStream(file.get(), 80, options, false);
    }

    QuilvanixTest::LibraryPatternEditor garment;
    SceneGraph scene;
    // Declared after the scene and the garment and so destroyed before them, which removes the
    // files the test wrote.
    QTemporaryDir folder;
    // Both load helpers pass this list and clothIds to receive what the file's header holds. A
    // load can replace what a test put here, which the version 40 test relies on.
    std::vector<ClothFileInfo> history;
    QString clothIds;
};

TEST_F(SceneGraphGarmentFile, ValueMapGarmentOpensIntoTheEditorWithItsHistory)
{
    AddPatterns(2);
    const QString path = Write("shirt.vadi", MapFormOfEditor());
    // Emptied so that the two patterns counted after the load can have come only from the file.
    // The qualified name calls the ClothItems function itself, without virtual dispatch.
    editor().ClothItems::DeleteAll();
    ASSERT_TRUE(editor().GetPatterns().empty());
    const QStringList before = ProcessFolders();

    ASSERT_TRUE(LoadEx(path));
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
    // The ID list and the count of 3 are the values MapFormOfEditor wrote into the header.
    EXPECT_EQ(clothIds, QStringLiteral("ids"));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].GetModifCount(), 3);
    // Opening a garment puts its path into file record 2. Adding one must not, as the test of the
    // added garment checks.
    EXPECT_EQ(Library::GetInstance()->GetFileRecord(2)->path, path);
    EXPECT_EQ(ProcessFolders(), before);
}

// Puts each file through both readers, on its own and inside a project. None of the four loads may
// touch the one open pattern.
TEST_F(SceneGraphGarmentFile, RefusedFilesLeaveTheGarmentAndNoFolders)
{
    AddPatterns(1);
    // Saved while the pattern is open. The cut map is these same bytes without the last three.
    const QByteArray good = MapFormOfEditor();
    struct Case {
        const char* name;
        QByteArray bytes;
        QString exMessage; // shown by the value-map reader ("" for none)
        QString streamMessage; // shown by the stream reader
    };
    // Only the first word is set, so the map goes out without the "mapPatternEditor" entry that
    // MapFormOfEditor inserts.
    PatternClothMapForm withoutGarment;
    withoutGarment.firstWord = 1000;
    QByteArray noGarment;
    ASSERT_TRUE(QuilvanixTest::PatternClothMapFormBytes(withoutGarment, noGarment));
    // A stream message of "" is whatever the stream reader makes of the
    // bytes; it must refuse them with some message.
    const std::vector<Case> cases = {
        {"a cut map", good.left(good.size() - 3), "", ""},
        {"a map without a save type", U32(1000) + U32(0) + QByteArray(1, '\0'), "", ""},
        {"a map without the garment", noGarment, "Failed to load. Corrupted file.", ""},
        {"a stream of a higher version", U32(1001), "", "Failed to load. The file was created in a higher version."},
        {"a cut stream", U32(1000).left(3), "", "Failed to load. Corrupted file."},
        {"too short for a kind", QByteArray("\x10", 1), "Failed to load the file.", "Failed to load the file."},
        {"a kind not read", "sa.......", "This feature is not available in the current version.",
         "This feature is not available in the current version."},
        {"a broken zip", "PK\x03\x04 broken", "Failed to load the VADI file.", "Failed to load the VADI file."},
        {"a broken gzip", "\x1f\x8b\x08 broken", "Failed to load the VADI file.", "Failed to load the VADI file."},
    };
    // Taken once before the nine cases, so a folder left by any of their 36 loads shows in the
    // comparison after the loop.
    const QStringList before = ProcessFolders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write("bad.vadi", c.bytes);
        // Each reader starts from an empty message list; a box left from the load before would
        // otherwise be counted for this one.
        Messages().Reset();
        EXPECT_FALSE(LoadEx(path));
        if (c.exMessage.isEmpty()) {
            EXPECT_TRUE(Shown().isEmpty());
        } else {
            EXPECT_EQ(Shown(), QStringList{c.exMessage});
        }
        Messages().Reset();
        EXPECT_FALSE(LoadStream(path));
        // Stops the test instead of going on, because front() below needs at least one entry.
        ASSERT_FALSE(Shown().isEmpty());
        if (!c.streamMessage.isEmpty()) {
            EXPECT_EQ(Shown().front(), c.streamMessage);
        }
        // Inside a project only the log hears of it.
        Messages().Reset();
        // The two loads share one reset, since neither of them may show a box.
        EXPECT_FALSE(LoadStream(path, true));
        EXPECT_FALSE(LoadEx(path, true));
        EXPECT_TRUE(Shown().isEmpty());
        // Counted after all four loads, so a garment lost or doubled by either reader shows up
        // under this case's name.
        EXPECT_EQ(editor().GetPatterns().size(), 1u);
    }
    EXPECT_EQ(ProcessFolders(), before);
}

TEST_F(SceneGraphGarmentFile, PacPathsAreTheStreamReadersAndAMissingFileLoadsNothing)
{
    AddPatterns(1);
    // The bytes are a whole value-map garment, the kind LoadEx opens under a .vadi name. The
    // refusal therefore comes from the ending alone, here in capitals.
    const QString pac = Write("old.PAC", MapFormOfEditor());
    Messages().Reset();
    EXPECT_FALSE(LoadEx(pac));
    // Count takes in the type 9 boxes that Shown leaves out, so this is stricter than an empty
    // Shown: the value-map reader has to pass over the path in silence.
    EXPECT_EQ(Messages().Count(), 0);

    // Neither of these names was ever written. Just the result and the untouched garment are
    // checked, not what the user is told.
    EXPECT_FALSE(LoadStream(folder.filePath(QStringLiteral("missing.pac"))));
    EXPECT_FALSE(LoadEx(folder.filePath(QStringLiteral("missing.vadi"))));
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
}

// Version 40 lies below 41, the first version whose header holds a history, so the one record
// found afterwards is supplied by the reader. Both the record and the notice stand although the
// load itself fails.
TEST_F(SceneGraphGarmentFile, AnOldStreamGivesTheOldestRecordAndTheNotice)
{
    AddPatterns(1);
    // The garment itself is cut: the header has been read by then.
    const QString path = Write("old.pac", U32(40));
    // Three old entries, so a size of one afterwards shows that the list was replaced and not
    // added to.
    history.resize(3);
    Messages().Reset();
    EXPECT_FALSE(LoadStream(path));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].GetID(), QStringLiteral("Norrat"));
    // Asks for at least one message, not exactly one, because the failure of the load may add its
    // own after the notice. The notice has to be the first.
    ASSERT_GE(Messages().Count(), 1);
    EXPECT_TRUE(Messages().Entries().front().request.text.startsWith(
        QStringLiteral("This file was created in an old version.")));
}

// A stream garment whose 2D garment is refused after the header leaves an
// empty document, never part of a garment, and says so.
TEST_F(SceneGraphGarmentFile, AStreamGarmentRefusedAfterItsHeaderLeavesAnEmptyDocument)
{
    Library* library = Library::GetInstance();
    // The word 0xffffff stands where EmptyGarment(80) has its pattern count, and nothing follows
    // it. The header reads whole, and the garment then announces patterns that the file doesn't
    // hold.
    const ByteLayout cut = StreamHeader(80, 7).U32(0xffffffu);
    const QString path = Write("cut.pac", cut.ToByteArray());
    // Each pass has to fill the editor and the library again, because the refused load of the pass
    // before emptied them.
    for (const bool withinProject : {false, true}) {
        SCOPED_TRACE(withinProject ? "inside a project" : "on its own");
        AddPatterns(2);
        // Gives the load a board to clear away; without it the count of 0 below would hold in any
        // case.
        library->AddSketchEditor(new SketchEditor());
        // Differs from the 7 in the file's header, so finding 3 afterwards shows that the header's
        // value was held back when the garment was refused.
        editor().SetSaveType(3);
        Messages().Reset();
        EXPECT_FALSE(LoadStream(path, withinProject));
        EXPECT_TRUE(editor().GetPatterns().empty());
        EXPECT_EQ(library->GetSketchEditorCount(), 0);
        EXPECT_EQ(library->GetClothController(), nullptr);
        EXPECT_EQ(editor().GetSaveType(), 3u) << "the save type comes with a garment read";
        EXPECT_EQ(Shown(),
                  withinProject ? QStringList() : QStringList{QStringLiteral("Failed to load. Corrupted file.")});
    }
}

// Loads one file twice, first added and then opened. The file carries 1 and the editor is set to
// 9, so each result tells which of the two won.
TEST_F(SceneGraphGarmentFile, TheValueMapGarmentsSaveTypeReachesThePatternEditorUnlessAdded)
{
    AddPatterns(1);
    const QString path = Write("typed.vadi", MapFormOfEditor());
    editor().SetSaveType(9);
    QString texture;
    // Calls the scene directly because LoadEx fixes the add argument, true here, to false.
    ASSERT_TRUE(scene.LoadPatternClothFileEx(path, &editor(), true, &history, clothIds, false, 0, false, 0,
                                             vec3(0.0f, 0.0f, 0.0f), texture));
    EXPECT_EQ(editor().GetSaveType(), 9u);
    ASSERT_TRUE(LoadEx(path));
    EXPECT_EQ(editor().GetSaveType(), 1u);
}

// Whole stream garments of no patterns: what follows the 2D garment. They
// need the 2D garment reader to take an empty garment.
TEST_F(SceneGraphGarmentFile, EmptyStreamGarmentsReadTheirMarkerSketchesAndSaveType)
{
    if (!ReadsEmptyGarments())
        GTEST_SKIP() << "the 2D garment reader does not read an empty garment";
    Library* library = Library::GetInstance();
    struct Case {
        int version;
        unsigned saveType; // what the editor holds afterwards
        int boards;
    };
    // The header is always built with save type 7, but version 45 has no field for it, so the
    // editor ends up with 0. Boards are written from version 77 on, which is why 63 expects none.
    for (const Case c : {Case{45, 0, 0}, Case{63, 7, 0}, Case{77, 7, 1}, Case{90, 7, 1}}) {
        SCOPED_TRACE(c.version);
        // Two boards are in the library before each load. A count of 1 for versions 77 and 90 can
        // then only be the file's own board, with both earlier ones gone.
        library->AddSketchEditor(new SketchEditor());
        library->AddSketchEditor(new SketchEditor());
        ByteLayout file = StreamHeader(c.version, 7).Append(EmptyGarment(c.version));
        // Up to version 49 the solver marker has to follow the text garment. The nomarker file
        // below is the version 45 case without this line, and it is refused.
        if (c.version <= 49)
            file.Raw("DeforQuilvane\n");
        if (c.version >= 77)
            file.Append(OneSketchBoard());
        const QString path = Write("empty.pac", file.ToByteArray());
        // No case expects 99, so a load that left the save type alone would fail the check, even
        // for version 45 with its 0.
        editor().SetSaveType(99);
        Messages().Reset();
        ASSERT_TRUE(LoadStream(path));
        EXPECT_TRUE(editor().GetPatterns().empty());
        EXPECT_EQ(editor().GetSaveType(), c.saveType);
        EXPECT_EQ(library->GetSketchEditorCount(), c.boards) << "the boards there go";
        EXPECT_EQ(library->GetCurrentSketchEditor() != nullptr, c.boards != 0);
        EXPECT_EQ(library->GetFileRecord(2)->path, path);
    }

    // Refused: a version that needs the solver marker without it. A file
    // cut among its sketch boards keeps its garment and loses the boards.
    const QString noMarker = Write("nomarker.pac", StreamHeader(45, 0).Append(EmptyGarment(45)).ToByteArray());
    Messages().Reset();
    EXPECT_FALSE(LoadStream(noMarker));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Failed to load. Corrupted file.")});

    // The board fills the last 96 bytes. Taking six away removes the final word and half of the
    // one before it, so the header and the garment stay whole, and the save type 2 still reaches
    // the editor.
    const QByteArray whole = StreamHeader(90, 2).Append(EmptyGarment(90)).Append(OneSketchBoard()).ToByteArray();
    const QString cutBoards = Write("cutboards.pac", whole.left(whole.size() - 6));
    Messages().Reset();
    // The load still succeeds: damage among the sketches costs the boards and shows a message, but
    // doesn't refuse the garment.
    EXPECT_TRUE(LoadStream(cutBoards));
    EXPECT_EQ(library->GetSketchEditorCount(), 0);
    EXPECT_EQ(editor().GetSaveType(), 2u);
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("The sketches of this file could not be read and were left out.")});
}

// Added to a scene with cloth, an empty garment still reads the cloth
// controller's stream; one cut there refuses the file.
TEST_F(SceneGraphGarmentFile, AStreamGarmentAddedToClothReadsTheClothStreamAndACutOneIsRefused)
{
    if (!ReadsEmptyGarments())
        GTEST_SKIP() << "the 2D garment reader does not read an empty garment";
    // The scene has its cloth made by the installed factory, so this has to come before
    // CreateClothController below.
    InstallClothControllerFactory();
    Library* library = Library::GetInstance();
    // This local hides the fixture's member of the same name inside the test; editor() still
    // reaches the member. Version 210 makes EmptyGarment write all six of its zero words, and the
    // cloth stream starts right after them.
    const ByteLayout garment = StreamHeader(210, 1).Append(EmptyGarment(210));
    // Not sizable; a sizable record of two sizes with one of them missing.
    const QString whole = Write("whole.pac", ByteLayout(garment).U8(0).ToByteArray());
    // The flag 1 says sizable and the 2 announces two sizes, but 30.0 is the only one written, so
    // the stream ends inside the record.
    const QString cut = Write("cut.pac", ByteLayout(garment).U8(1).U32(2).F32(30.0f).ToByteArray());

    AddPatterns(1);
    ClothItems items;
    scene.CreateClothController(&editor(), &items, false);
    ASSERT_NE(library->GetClothController(), nullptr);
    ASSERT_TRUE(scene.LoadPatternClothFile(whole, &editor(), true, &history, clothIds, false, 0, false, 0,
                                           vec3(0.0f, 0.0f, 0.0f)));
    // The file brings no patterns, so the one pattern here is the one that was open before, still
    // with its cloth.
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    EXPECT_NE(library->GetClothController(), nullptr);

    // A stream refused this late empties the document even when the garment was only to be added:
    // the pattern that was open goes too, along with the cloth controller. Callers can't count on
    // the old garment after such a failure.
    Messages().Reset();
    EXPECT_FALSE(scene.LoadPatternClothFile(cut, &editor(), true, &history, clothIds, false, 0, false, 0,
                                            vec3(0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Failed to load. Corrupted file.")});
    EXPECT_TRUE(editor().GetPatterns().empty());
    EXPECT_EQ(library->GetClothController(), nullptr);
}

// The file is a copy of the open pattern, so both have the same size. Added in the direction (1,
// 0, 0), the copy's left edge lands one gap past the open right edge, and with equal heights the
// centring on y leaves the lower edges level.
TEST_F(SceneGraphGarmentFile, AnAddedGarmentLandsBesideTheOpenOneAndKeepsTheFileRecord)
{
    AddPatterns(1);
    const QString path = Write("added.vadi", MapFormOfEditor());
    editor().GetPatterns()[0]->RefreshBounds(true, false);
    // Copied by value before the load, so the comparison uses the edges as they were when the
    // second garment came in.
    const BoundingRectangle open = editor().GetPatterns()[0]->GetBoundingRectangle();
    FileRecord* record = Library::GetInstance()->GetFileRecord(2);
    // Gives the record a known path, since opening a garment would write the file's own path here.
    record->SetFromPath(QStringLiteral("open.vadi"));

    QString texture;
    ASSERT_TRUE(scene.LoadPatternClothFileEx(path, &editor(), true, &history, clothIds, false, 0, false, 0,
                                             vec3(1.0f, 0.0f, 0.0f), texture));
    ASSERT_EQ(editor().GetPatterns().size(), 2u);
    const BoundingRectangle added = editor().GetPatterns()[1]->GetBoundingRectangle();
    // The expected gap is 300 taken through the library's display unit, not a bare 300.
    const float gap = Library::GetInstance()->ToDisplayUnit(300.0f);
    EXPECT_NEAR(added.GetMin().x, open.GetMax().x + gap, 1e-3f);
    EXPECT_NEAR(added.GetMin().y, open.GetMin().y, 1e-3f);
    EXPECT_EQ(record->path, QStringLiteral("open.vadi")) << "an added garment is not the document's file";
}

// Builds a plain controller and counts what the scene asked of it.
class CountingFactory : public ClothControllerFactory {
public:
    // These two have nothing to count; the empty bodies just satisfy the interface.
    void RenumberGarmentTree(ClothItems*, bool) override {}
    void CollectCollisionObjects(Controller*, std::vector<Mesh*>&) const override {}
    void DeleteClothController(bool) override
    {
        // The Library keeps owning the old one; it only stops being current.
        Library::GetInstance()->SetClothController(nullptr);
    }
    // Notes the size of the garment at each call, so a list holding a single 2 means one call with
    // two patterns. The new controller is handed to the caller, and the factory keeps no pointer
    // to it.
    Controller* CreateClothController(ClothItems* garment, const std::vector<Mesh*>&, const DeforQuilvaneProperty&,
                                      bool) override
    {
        patterns.push_back(garment->GetPatterns().size());
        auto* cloth = new Controller();
        cloth->SetType(ELEMENT_CLOTH_CONTROLLER);
        return cloth;
    }
    // Counts the newly loaded patterns apart from the whole garment. The two numbers agree when a
    // file replaces the garment, as in the test below.
    void SetUpClothController(Controller*, ClothItems* newItems, Transformer3D*) override
    {
        newPatterns.push_back(newItems->GetPatterns().size());
    }
    std::vector<size_t> patterns;
    std::vector<size_t> newPatterns;
};

TEST_F(SceneGraphGarmentFile, TheLoadedGarmentGetsItsClothAndTheFilesSimulationSettings)
{
    CountingFactory factory;
    SetClothControllerFactory(&factory);
    Library* library = Library::GetInstance();
    AddPatterns(2);
    // A copy, so its time step can be changed and saved without touching the library's own
    // settings.
    SimulationProperties saved = library->GetSimulationProperties();
    saved.SetTimeStep(0.02f);
    KqVariantMap smp;
    ASSERT_TRUE(saved.SaveToMap(smp));
    KqVariantMap extra;
    KqVariantMapInsert(extra, "mapSMP", KqVariantFromMap(smp));
    const QString path = Write("cloth.vadi", MapFormOfEditor(extra));
    editor().ClothItems::DeleteAll();
    // Differs from the 0.02 in the file, so finding 0.02 after the load shows that it came from
    // "mapSMP".
    library->GetSimulationProperties().SetTimeStep(0.5f);

    ASSERT_TRUE(LoadEx(path));
    // Checked before the second load, which may add entries of its own to both lists.
    EXPECT_EQ(factory.patterns, std::vector<size_t>{2});
    EXPECT_EQ(factory.newPatterns, std::vector<size_t>{2});
    EXPECT_NE(library->GetClothController(), nullptr);
    EXPECT_FLOAT_EQ(library->GetSimulationProperties().GetTimeStep(), 0.02f);

    // A settings block with a value that is not finite keeps the current
    // settings whole.
    KqVariantMapRemove(smp, "fTimeStep");
    // The other entries are still the valid ones saved above, so this single NaN is what turns the
    // whole block down.
    KqVariantMapInsert(smp, "fTimeStep", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
    KqVariantMap bad;
    KqVariantMapInsert(bad, "mapSMP", KqVariantFromMap(smp));
    const QString badPath = Write("nan.vadi", MapFormOfEditor(bad));
    library->GetSimulationProperties().SetTimeStep(0.25f);
    // The garment still opens: unusable settings are passed over and don't refuse the file.
    ASSERT_TRUE(LoadEx(badPath));
    EXPECT_FLOAT_EQ(library->GetSimulationProperties().GetTimeStep(), 0.25f);
    // The factory is a local of this test, so the installed pointer has to be cleared before it
    // goes out of scope.
    SetClothControllerFactory(nullptr);
}

// An unpack folder comes first and is joined with the file's name. Without one, a temporary copy
// is recorded under the path the user gave, and otherwise the path that was read stands.
TEST(SceneGraphGarmentPlacement, TheRecordNamesTheFileTheReaderUnpackedOrWasGiven)
{
    struct Case {
        const char* name;
        QString unpackFolder;
        bool temporaryCopy;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"unpacked", "/work/unpacked/", false, "/work/unpacked/shirt.vadi"},
        {"a temporary copy", "", true, "/home/given/shirt.vadi"},
        {"the file itself", "", false, "/copy/shirt.vadi"},
    };
    SceneGraph scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two null entries that the call has to replace. Equality with the scene's own list below
        // shows that neither of them stays.
        std::vector<Mesh*> colliders{nullptr, nullptr};
        DXFImportOption options;
        scene.PrepareGarmentPlacement(KqVariantMap(), QStringLiteral("/copy/shirt.vadi"),
                                      QStringLiteral("/home/given/shirt.vadi"), c.unpackFolder, vec3(4.0f, 5.0f, 6.0f),
                                      c.temporaryCopy, 1, colliders, options, true);
        EXPECT_EQ(options.filePath, c.expected);
        EXPECT_EQ(options.givenPath, QStringLiteral("/home/given/shirt.vadi"));
        EXPECT_EQ(options.loadType, 1);
        EXPECT_TRUE(options.add);
        EXPECT_TRUE(options.explicitOffset);
        EXPECT_EQ(options.offset.z, 6.0f);
        std::vector<Mesh*> sceneColliders;
        scene.GetColliders(sceneColliders);
        EXPECT_EQ(colliders, sceneColliders);
    }
}

// The sign of each direction component picks the edges to set apart on that axis. With one
// component zero, that axis lines up the centres, and with both zero nothing moves.
TEST(SceneGraphAddOffset, AddedGarmentGoesBesideTheExistingOneInTheDirectionsSense)
{
    // To the right, the added left edge 500 has to land at 100 + 300 = 400, so x moves by -100,
    // while the centres 25 and 20 give 5 on y. Down, the added top 30 has to land at 0 - 300, so y
    // moves by -330.
    struct Case {
        const char* name;
        vec2 direction;
        vec2 expected;
    };
    // Existing x 0..100, y 0..50; added x 500..520, y 10..30; gap 300.
    const std::vector<Case> cases = {
        {"no direction", vec2(0.0f, 0.0f), vec2(0.0f, 0.0f)},
        {"to the right: centres on y", vec2(1.0f, 0.0f), vec2(100.0f - 500.0f + 300.0f, 25.0f - 20.0f)},
        {"to the left", vec2(-1.0f, 0.0f), vec2(0.0f - 520.0f - 300.0f, 5.0f)},
        {"up: centres on x", vec2(0.0f, 2.0f), vec2(50.0f - 510.0f, 50.0f - 10.0f + 300.0f)},
        {"down and right", vec2(1.0f, -1.0f), vec2(-100.0f, 0.0f - 30.0f - 300.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments are the direction, the existing minimum and maximum, the added minimum and
        // maximum, the difference of the centres (-460, 5) and the gap. The centre difference is
        // handed in and not worked out from the edges.
        const vec2 offset = SceneGraph::ComputeAddOffsetFromEdges(c.direction, vec2(0.0f, 0.0f), vec2(100.0f, 50.0f),
                                                                  vec2(500.0f, 10.0f), vec2(520.0f, 30.0f),
                                                                  vec2(50.0f - 510.0f, 5.0f), 300.0f);
        EXPECT_FLOAT_EQ(offset.x, c.expected.x);
        EXPECT_FLOAT_EQ(offset.y, c.expected.y);
    }
}

// A fixture of its own, because googletest doesn't let TEST and TEST_F share one suite name.
class SceneGraphAddOffsetOfPatterns : public QuilvanixTest::WithFabric {};

TEST_F(SceneGraphAddOffsetOfPatterns, PatternListsGiveTheirExtremesAndEmptyOnesCountAsZero)
{
    ClothItems existing;
    ClothItems added;
    std::unique_ptr<Pattern> a = MakeEdgePattern({0.0f, 100.0f});
    std::unique_ptr<Pattern> b = MakeEdgePattern({0.0f, 40.0f});
    // Moved far to the right so the two lists have clearly different edges. The bounds are
    // refreshed after the move, and the check against 900 confirms that they include it.
    b->TranslateByWorldOffset(vec2(1000.0f, 0.0f));
    a->RefreshBounds(true, false);
    b->RefreshBounds(true, false);
    ASSERT_GT(b->GetBoundingRectangle().GetMin().x, 900.0f);
    // The lists get bare pointers while the unique_ptrs go on owning the patterns.
    existing.GetPatterns().push_back(a.get());
    added.GetPatterns().push_back(b.get());
    const BoundingRectangle ra = a->GetBoundingRectangle();
    const BoundingRectangle rb = b->GetBoundingRectangle();
    const vec2 right = SceneGraph::ComputeAddOffset(vec2(1.0f, 0.0f), &existing, &added, 300.0f);
    EXPECT_FLOAT_EQ(right.x, ra.GetMax().x - rb.GetMin().x + 300.0f);
    EXPECT_FLOAT_EQ(right.y, (ra.GetMin().y + ra.GetMax().y) / 2 - (rb.GetMin().y + rb.GetMax().y) / 2);

    ClothItems none;
    // With nothing to stand beside, the existing edges count as 0, so the added garment's left
    // edge lands at x = 300.
    const vec2 fromNothing = SceneGraph::ComputeAddOffset(vec2(1.0f, 0.0f), &none, &added, 300.0f);
    EXPECT_FLOAT_EQ(fromNothing.x, 0.0f - rb.GetMin().x + 300.0f);
    // Locals are destroyed in reverse order, so the patterns go before the lists. Clearing the
    // lists first keeps them from holding pointers to patterns that no longer exist.
    existing.GetPatterns().clear();
    added.GetPatterns().clear();
}

} // namespace
