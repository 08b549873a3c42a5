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

#include "../PatternEditor/LibraryPatternEditor.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ClothFileInfo.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/ClothControllerFactory.h"
#include "Source/Ingredient/Controller.h"
#include "Source/Ingredient/ElementType.h"
#include "Source/Ingredient/FileRecord.h"
#include "Source/Ingredient/Library.h"
#include "Source/Ingredient/PatternClothFile.h"
#include "Source/Ingredient/SceneGraph.h"
#include "Source/Ingredient/SimulationProperties.h"
#include "Source/PatternEditor/BoundingRectangle.h"
#include "Source/PatternEditor/ClothItems.h"
#include "Source/PatternEditor/DXFImportOption.h"
#include "Source/PatternEditor/Pattern.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "support/PatternClothMapFormBytes.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "support/layouts/ByteLayout.h"

using namespace Quilvane;
using QuilvanixTest::MakeEdgePattern;
using QuilvanixTest::Messages;

namespace {

// Gives the four bytes of one word, used below to build file beginnings by hand.
QByteArray U32(uint32_t value)
{
    return QuilvanixTest::ByteLayout().U32(value).ToByteArray();
}

// Each test puts patterns into the editor, saves them as file bytes in a temporary folder and
// reads them back through the scene. The history and the cloth ids are fixture members because
// both readers write to them.
class SceneGraphGarmentFile : public QuilvanixTest::WithFabric {
protected:
    // TearDown runs before the members are destroyed, so the garment is emptied while the editor
    // and the scene still exist.
    void TearDown() override { garment.ClearGarment(); }

    PatternEditor& editor() { return garment.editor; }

    void AddPatterns(int count) { garment.AddEdgePatterns(count); }

    // The editor's garment in the value-map form, with extra package keys.
    QByteArray MapFormOfEditor(const KqVariantMap& extra = KqVariantMap())
    {
        // The bytes hold whatever the editor has at this moment, so callers add their patterns
        // first and may delete them once the bytes are made. The checks are EXPECT and not ASSERT
        // because an ASSERT cannot be used in a function that returns a value.
        KqVariantMap editorMap;
        EXPECT_TRUE(editor().SaveGarmentRecord(editorMap));
        PatternClothMapForm form;
        form.firstWord = 1000;
        form.version = 1000;
        form.saveType = 1;
        form.clothIdList = QStringLiteral("ids");
        // The count of 3 comes back as the modification count in the test that opens this file.
        ClothFileInfo::AddSave(form.history, QStringLiteral("alice"), 3, QStringLiteral("1.0.0.0"));
        form.map = extra;
        KqVariantMapInsert(form.map, "mapPatternEditor", KqVariantFromMap(editorMap));
        QByteArray bytes;
        EXPECT_TRUE(QuilvanixTest::PatternClothMapFormBytes(form, bytes));
        return bytes;
    }

    QString Write(const char* name, const QByteArray& bytes)
    {
        // Writing under a name already used replaces the old content. The QFile closes when the
        // function returns, so a reader called afterwards finds all the bytes on disk.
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
        QStringList out;
        for (const auto& entry : Messages().Entries()) {
            if (entry.request.type != 9)
                out << entry.request.text;
        }
        return out;
    }

    // Compared before and after a load to find work folders left behind. QDir sorts the names by
    // default, so the same folders give equal lists.
    QStringList ProcessFolders() const
    {
        return QDir(GetProcessDataFolder(false)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Both helpers load as a replacement, not as an added garment, with no offset. They pass the
    // same arguments, except that this reader also hands back a texture path, which is dropped
    // here.
    bool LoadEx(const QString& path, bool withinProject = false)
    {
        QString texture;
        return scene.LoadPatternClothFileEx(path, &editor(), false, &history, clothIds, false, 0, withinProject, 0,
                                            vec3(0.0f, 0.0f, 0.0f), texture);
    }
    bool LoadStream(const QString& path, bool withinProject = false)
    {
        return scene.LoadPatternClothFile(path, &editor(), false, &history, clothIds, false, 0, withinProject, 0,
                                          vec3(0.0f, 0.0f, 0.0f));
    }

    QuilvanixTest::LibraryPatternEditor garment;
    SceneGraph scene;
    QTemporaryDir folder;
    std::vector<ClothFileInfo> history;
    QString clothIds;
};

TEST_F(SceneGraphGarmentFile, ValueMapGarmentOpensIntoTheEditorWithItsHistory)
{
    AddPatterns(2);
    const QString path = Write("shirt.vadi", MapFormOfEditor());
    // The qualified name calls the ClothItems version directly, whatever the editor's own class
    // defines. The garment now exists only in the file, so the two patterns found later must come
    // from it.
    editor().ClothItems::DeleteAll();
    ASSERT_TRUE(editor().GetPatterns().empty());
    const QStringList before = ProcessFolders();

    ASSERT_TRUE(LoadEx(path));
    EXPECT_EQ(editor().GetPatterns().size(), 2u);
    EXPECT_EQ(clothIds, QStringLiteral("ids"));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].GetModifCount(), 3);
    // A garment that replaces the open one becomes the document's file, so its path goes into the
    // record. An added garment leaves the record alone, as a later test shows.
    EXPECT_EQ(Library::GetInstance()->GetFileRecord(2)->path, path);
    EXPECT_EQ(ProcessFolders(), before);
}

TEST_F(SceneGraphGarmentFile, RefusedFilesLeaveTheGarmentAndNoFolders)
{
    // This one pattern is the witness: after each refusal the editor must still hold exactly one.
    AddPatterns(1);
    const QByteArray good = MapFormOfEditor();
    struct Case {
        const char* name;
        QByteArray bytes;
        QString exMessage; // shown by the value-map reader ("" for none)
        QString streamMessage; // shown by the stream reader
    };
    // The map stays empty, so the file is well formed but has no "mapPatternEditor" entry.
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
    const QStringList before = ProcessFolders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write("bad.vadi", c.bytes);
        // The messages are cleared before each reader runs, so that one reader's box is not
        // counted for the other.
        Messages().Reset();
        EXPECT_FALSE(LoadEx(path));
        // An empty text is strict here: the reader has to refuse the file and show nothing.
        if (c.exMessage.isEmpty()) {
            EXPECT_TRUE(Shown().isEmpty());
        } else {
            EXPECT_EQ(Shown(), QStringList{c.exMessage});
        }
        Messages().Reset();
        EXPECT_FALSE(LoadStream(path));
        // The ASSERT also guards front() below, which needs at least one message.
        ASSERT_FALSE(Shown().isEmpty());
        if (!c.streamMessage.isEmpty()) {
            EXPECT_EQ(Shown().front(), c.streamMessage);
        }
        // Inside a project only the log hears of it.
        Messages().Reset();
        EXPECT_FALSE(LoadStream(path, true));
        EXPECT_FALSE(LoadEx(path, true));
        EXPECT_TRUE(Shown().isEmpty());
        // Checked inside the loop, so that the trace names the case that changed the garment.
        EXPECT_EQ(editor().GetPatterns().size(), 1u);
    }
    // Every case makes four loads, so the nine cases leave no folder after 36 refused loads.
    EXPECT_EQ(ProcessFolders(), before);
}

TEST_F(SceneGraphGarmentFile, PacPathsAreTheStreamReadersAndAMissingFileLoadsNothing)
{
    AddPatterns(1);
    // The content is a garment that loads under a .vadi name, so only the path can be the reason
    // for the refusal. The capital letters show that the extension is matched without regard to
    // case.
    const QString pac = Write("old.PAC", MapFormOfEditor());
    Messages().Reset();
    EXPECT_FALSE(LoadEx(pac));
    EXPECT_EQ(Messages().Count(), 0);

    EXPECT_FALSE(LoadStream(folder.filePath(QStringLiteral("missing.pac"))));
    EXPECT_FALSE(LoadEx(folder.filePath(QStringLiteral("missing.vadi"))));
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
}

TEST_F(SceneGraphGarmentFile, AnOldStreamGivesTheOldestRecordAndTheNotice)
{
    AddPatterns(1);
    // The first word is 40, far below the 1000 used for current files, and zero bytes follow so
    // that the file does not end right after it.
    const QString path = Write("old.pac", U32(40) + QByteArray(16, '\0'));
    // Three records are put in beforehand, so a single one at the end proves that the list was
    // replaced and not added to.
    history.resize(3);
    Messages().Reset();
    EXPECT_FALSE(LoadStream(path));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].GetID(), QStringLiteral("Norrat"));
    ASSERT_GE(Messages().Count(), 1);
    // Only the beginning of the notice is compared, so its remaining text may change freely.
    EXPECT_TRUE(Messages().Entries().front().request.text.startsWith(
        QStringLiteral("This file was created in an old version.")));
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
}

TEST_F(SceneGraphGarmentFile, AnAddedGarmentLandsBesideTheOpenOneAndKeepsTheFileRecord)
{
    AddPatterns(1);
    const QString path = Write("added.vadi", MapFormOfEditor());
    // The bounds are refreshed first, because the expected position is worked out from these
    // edges. The rectangle is a copy taken before the load.
    editor().GetPatterns()[0]->RefreshBounds(true, false);
    const BoundingRectangle open = editor().GetPatterns()[0]->GetBoundingRectangle();
    FileRecord* record = Library::GetInstance()->GetFileRecord(2);
    record->SetFromPath(QStringLiteral("open.vadi"));

    QString texture;
    // The direction (1, 0, 0) asks for a place to the right of the open garment.
    ASSERT_TRUE(scene.LoadPatternClothFileEx(path, &editor(), true, &history, clothIds, false, 0, false, 0,
                                             vec3(1.0f, 0.0f, 0.0f), texture));
    ASSERT_EQ(editor().GetPatterns().size(), 2u);
    const BoundingRectangle added = editor().GetPatterns()[1]->GetBoundingRectangle();
    // The gap of 300 is converted to the display unit, the unit in which the rectangles are
    // compared here.
    const float gap = Library::GetInstance()->ToDisplayUnit(300.0f);
    EXPECT_NEAR(added.GetMin().x, open.GetMax().x + gap, 1e-3f);
    // The rule centres the two garments on y. Both hold the same pattern and so have the same
    // height, which makes centring the same as equal lower edges.
    EXPECT_NEAR(added.GetMin().y, open.GetMin().y, 1e-3f);
    EXPECT_EQ(record->path, QStringLiteral("open.vadi")) << "an added garment is not the document's file";
}

// Builds a plain controller and counts what the scene asked of it.
class CountingFactory : public ClothControllerFactory {
public:
    void RenumberGarmentTree(ClothItems*, bool) override {}
    void CollectCollisionObjects(Controller*, std::vector<Mesh*>&) const override {}
    void DeleteClothController(bool) override
    {
        // The Library keeps owning the old one; it only stops being current.
        Library::GetInstance()->SetClothController(nullptr);
    }
    // Notes how many patterns the whole garment has when its cloth is made. Each call adds one
    // entry, so the length of the list is the number of calls.
    Controller* CreateClothController(ClothItems* garment, const std::vector<Mesh*>&, const DeforQuilvaneProperty&,
                                      bool) override
    {
        patterns.push_back(garment->GetPatterns().size());
        auto* cloth = new Controller();
        cloth->SetType(ELEMENT_CLOTH_CONTROLLER);
        return cloth;
    }
    // Notes the size of the newly loaded part only, which may differ from the whole garment when
    // one is added.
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
    // This is a copy, so the time step of 0.02 goes into the file and not into the library's
    // current settings.
    SimulationProperties saved = library->GetSimulationProperties();
    saved.SetTimeStep(0.02f);
    KqVariantMap smp;
    ASSERT_TRUE(saved.SaveToMap(smp));
    KqVariantMap extra;
    KqVariantMapInsert(extra, "mapSMP", KqVariantFromMap(smp));
    const QString path = Write("cloth.vadi", MapFormOfEditor(extra));
    editor().ClothItems::DeleteAll();
    // The current value is set to something else, so that 0.02 after the load can only have come
    // from the file.
    library->GetSimulationProperties().SetTimeStep(0.5f);

    ASSERT_TRUE(LoadEx(path));
    // The braces make a list with the single value 2, not two zeros: one call, which saw two
    // patterns.
    EXPECT_EQ(factory.patterns, std::vector<size_t>{2});
    EXPECT_EQ(factory.newPatterns, std::vector<size_t>{2});
    EXPECT_NE(library->GetClothController(), nullptr);
    EXPECT_FLOAT_EQ(library->GetSimulationProperties().GetTimeStep(), 0.02f);

    // A settings block with a value that is not finite keeps the current
    // settings whole.
    KqVariantMapRemove(smp, "fTimeStep");
    // The other entries keep their saved, valid values, so this one number alone must make the
    // block unusable.
    KqVariantMapInsert(smp, "fTimeStep", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
    KqVariantMap bad;
    KqVariantMapInsert(bad, "mapSMP", KqVariantFromMap(smp));
    const QString badPath = Write("nan.vadi", MapFormOfEditor(bad));
    // A third value, different from 0.02 and 0.5, shows that the settings are the current ones and
    // not left over from the earlier load. The garment itself still opens.
    library->GetSimulationProperties().SetTimeStep(0.25f);
    ASSERT_TRUE(LoadEx(badPath));
    EXPECT_FLOAT_EQ(library->GetSimulationProperties().GetTimeStep(), 0.25f);
    // The factory lives in this function, so the registered pointer is taken back before the
    // object goes away.
    SetClothControllerFactory(nullptr);
}

TEST(SceneGraphGarmentPlacement, TheRecordNamesTheFileTheReaderUnpackedOrWasGiven)
{
    struct Case {
        const char* name;
        QString unpackFolder;
        bool temporaryCopy;
        QString expected;
    };
    // The cases go in order of precedence. An unpack folder gives that folder plus the file name;
    // without one, a temporary copy is recorded under the path the user gave; otherwise the path
    // that was read is used.
    const std::vector<Case> cases = {
        {"unpacked", "/work/unpacked/", false, "/work/unpacked/shirt.vadi"},
        {"a temporary copy", "", true, "/home/given/shirt.vadi"},
        {"the file itself", "", false, "/copy/shirt.vadi"},
    };
    SceneGraph scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts with two null entries, so the comparison with the scene's colliders
        // fails if the call adds to the list and does not replace it.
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

TEST(SceneGraphAddOffset, AddedGarmentGoesBesideTheExistingOneInTheDirectionsSense)
{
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
    // To the left, x is 0 - 520 - 300 = -820 and y is the centre difference 25 - 20 = 5. The
    // upward direction has length 2, yet y is 50 - 10 + 300 = 340, so only its sign counts. An
    // axis with no direction is centred, unless both are zero: then nothing moves.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edges are passed as minimum and maximum of the existing garment, then of the added
        // one. The centre difference (-460, 5) is passed ready made and is used only on an axis
        // without direction.
        const vec2 offset = SceneGraph::ComputeAddOffsetFromEdges(c.direction, vec2(0.0f, 0.0f), vec2(100.0f, 50.0f),
                                                                  vec2(500.0f, 10.0f), vec2(520.0f, 30.0f),
                                                                  vec2(50.0f - 510.0f, 5.0f), 300.0f);
        EXPECT_FLOAT_EQ(offset.x, c.expected.x);
        EXPECT_FLOAT_EQ(offset.y, c.expected.y);
    }
}

class SceneGraphAddOffsetOfPatterns : public QuilvanixTest::WithFabric {};

TEST_F(SceneGraphAddOffsetOfPatterns, PatternListsGiveTheirExtremesAndEmptyOnesCountAsZero)
{
    ClothItems existing;
    ClothItems added;
    std::unique_ptr<Pattern> a = MakeEdgePattern({0.0f, 100.0f});
    std::unique_ptr<Pattern> b = MakeEdgePattern({0.0f, 40.0f});
    b->TranslateByWorldOffset(vec2(1000.0f, 0.0f));
    // The bounds are refreshed after the move, since the offsets are worked out from these
    // rectangles. The check below makes sure that the shift of 1000 has reached the second one.
    a->RefreshBounds(true, false);
    b->RefreshBounds(true, false);
    ASSERT_GT(b->GetBoundingRectangle().GetMin().x, 900.0f);
    // The lists only borrow the patterns; the unique_ptrs own them.
    existing.GetPatterns().push_back(a.get());
    added.GetPatterns().push_back(b.get());
    const BoundingRectangle ra = a->GetBoundingRectangle();
    const BoundingRectangle rb = b->GetBoundingRectangle();
    const vec2 right = SceneGraph::ComputeAddOffset(vec2(1.0f, 0.0f), &existing, &added, 300.0f);
    EXPECT_FLOAT_EQ(right.x, ra.GetMax().x - rb.GetMin().x + 300.0f);
    EXPECT_FLOAT_EQ(right.y, (ra.GetMin().y + ra.GetMax().y) / 2 - (rb.GetMin().y + rb.GetMax().y) / 2);

    ClothItems none;
    // An empty list has its edges at 0, so the added garment's left edge lands at 300, just the
    // gap away from the origin.
    const vec2 fromNothing = SceneGraph::ComputeAddOffset(vec2(1.0f, 0.0f), &none, &added, 300.0f);
    EXPECT_FLOAT_EQ(fromNothing.x, 0.0f - rb.GetMin().x + 300.0f);
    // The patterns are destroyed before the two lists, being declared after them, so the lists are
    // emptied first and hold no pointers to deleted patterns.
    existing.GetPatterns().clear();
    added.GetPatterns().clear();
}

} // namespace
