/*
 * Exercises the fabric side of the Library: adding one or several fabrics, moving them, choosing
 * the current one and importing files, along with the undo records this leaves behind. The fixture
 * plugs a fake undo stack into the shared Library instance, so a test calls the Library, then
 * drives the last record back and forth and compares the outcome. Results are read as names in
 * list order, once for the full list and once for the listed fabrics, since the two can differ.
 * Counts and positions assume that a test begins with no fabrics in the Library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/UnRe/UnReFabricList.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ExpectAssertions;

namespace {

// Stands in for the pattern editor's undo stack: keeps the pushed records
// and undoes and redoes the last one.
class FakeUndoStack : public UndoStackHolder {
public:
    // Just stores the record and runs nothing, so a change seen right after an add does not come
    // from this stack.
    void AddUndo(std::unique_ptr<UnReFunction> record) override { records.push_back(std::move(record)); }
    // Needs at least one record, since back() on an empty vector is undefined; the tests assert
    // the record count before they first use it.
    UnReFunction& Last() { return *records.back(); }
    // The record stays in the list after an undo, so Redo() and further undos reach the same one.
    // The null argument means that a record must do its work without it.
    void Undo() { Last().Undo(nullptr); }
    void Redo() { Last().Redo(nullptr); }

    std::vector<std::unique_ptr<UnReFunction>> records;
};

// Counts the rebuilds and refreshes asked of the main frame. Of the elements shown it keeps just
// the last, as a raw pointer that is compared and not followed.
class CountingMainFrame : public MainFrameBase {
public:
    void RebuildFabricList(bool) override { ++fabricListRebuilds; }
    void RefreshFabricItem(Fabric*) override { ++fabricItemRefreshes; }
    void ShowItemProperties(Element* element) override { shown = element; }

    int fabricListRebuilds = 0;
    int fabricItemRefreshes = 0;
    Element* shown = nullptr;
};

class LibraryFabrics : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        // The Library gets the address of a fixture member, which dies with the test, so
        // TearDown() has to detach it.
        library->SetUndoStackHolder(&stack);
    }
    void TearDown() override
    {
        // The records hold fabrics; they go before the Library does.
        library->SetUndoStackHolder(nullptr);
        // A test's frame is a local that is already gone when this runs, so the Library must not
        // keep pointing to it into the next test.
        library->SetMainFrame(nullptr);
        stack.records.clear();
    }

    // A new fabric counts as listed without a further call: the tests expect it in both lists once
    // it is added.
    static std::shared_ptr<Fabric> Named(const char* name)
    {
        auto fabric = std::make_shared<Fabric>();
        fabric->SetFabricName(QString::fromLatin1(name));
        return fabric;
    }

    QStringList FabricNames() const
    {
        QStringList names;
        for (const auto& fabric : library->GetFabrics())
            names << fabric->GetFabricName();
        return names;
    }

    // A fabric that is in FabricNames() but not here is still held by the Library and merely
    // unlisted.
    QStringList ListedNames() const
    {
        QStringList names;
        for (const auto& fabric : library->GetListedFabrics())
            names << fabric->GetFabricName();
        return names;
    }

    Library* library = nullptr;
    FakeUndoStack stack;
};

} // namespace

// With the second argument false, no record is made and the selection stays as it was, yet the
// added fabric becomes current. Current and selected are therefore separate states.
TEST_F(LibraryFabrics, AddingWithoutRecordMakesCurrentAndLeavesTheSelection)
{
    auto selected = Named("Selected");
    library->AddFabric(selected, false, false);
    selected->Select();

    auto added = Named("Added");
    library->AddFabric(added, false, false);
    EXPECT_EQ(library->GetCurrentFabric(), added);
    EXPECT_EQ(FabricNames(), QStringList({"Selected", "Added"}));
    EXPECT_EQ(ListedNames(), QStringList({"Selected", "Added"}));
    EXPECT_TRUE(selected->IsSelected());
    EXPECT_FALSE(added->IsSelected());
    EXPECT_TRUE(stack.records.empty());

    // No test for duplicates.
    library->AddFabric(added, false, false);
    EXPECT_EQ(ListedNames(), QStringList({"Selected", "Added", "Added"}));
    // The repeated fabric takes a position of its own, so three entries fill 0 to 2, while 3 and
    // -1 are out of range and give null.
    EXPECT_EQ(library->GetFabric(2), added);
    EXPECT_EQ(library->GetFabric(3), nullptr);
    EXPECT_EQ(library->GetFabric(-1), nullptr);
}

// Undo has to bring back the listed fabrics, the current fabric and the selection together. The
// full list still gives both names afterwards, which is what lets a redo show the same fabric
// again.
TEST_F(LibraryFabrics, UndoingAnAddRestoresListAndCurrentButKeepsTheFabric)
{
    CountingMainFrame frame;
    library->SetMainFrame(&frame);
    auto first = Named("First");
    library->AddFabric(first, false, false);
    first->Select();

    auto second = Named("Second");
    // The second argument asks for the record, and the new fabric is then selected in place of the
    // old one. The third gives the record the text for a copy.
    library->AddFabric(second, true, true);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.Last().GetText(), "Copy Fabric");
    EXPECT_EQ(stack.Last().GetUpdateLevel(), 0);
    EXPECT_TRUE(second->IsSelected());
    EXPECT_FALSE(first->IsSelected());
    EXPECT_EQ(frame.shown, second.get());
    // A lower bound, so the Library may refresh items more than once per add.
    EXPECT_GE(frame.fabricItemRefreshes, 1);

    stack.Undo();
    EXPECT_EQ(ListedNames(), QStringList({"First"}));
    EXPECT_EQ(FabricNames(), QStringList({"First", "Second"}));
    EXPECT_EQ(library->GetCurrentFabric(), first);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    EXPECT_EQ(frame.shown, first.get());

    stack.Redo();
    EXPECT_EQ(ListedNames(), QStringList({"First", "Second"}));
    EXPECT_EQ(library->GetCurrentFabric(), second);
    EXPECT_TRUE(second->IsSelected());

    // Undoing again after the redo shows that one round does not use up the earlier state held by
    // the record.
    stack.Undo();
    EXPECT_EQ(ListedNames(), QStringList({"First"}));
    EXPECT_EQ(library->GetCurrentFabric(), first);
}

// A missing undo stack is accepted here and costs only the record. SetCurrentFabric() asserts in
// the same situation.
TEST_F(LibraryFabrics, RecordingWithoutAnUndoStackOnlySelects)
{
    library->SetUndoStackHolder(nullptr);
    auto fabric = Named("Alone");
    library->AddFabric(fabric, true, false);
    EXPECT_TRUE(fabric->IsSelected());
    EXPECT_EQ(library->GetCurrentFabric(), fabric);
    EXPECT_TRUE(stack.records.empty());
}

TEST_F(LibraryFabrics, AnEmptyFabricIsAProgrammingError)
{
    ExpectAssertions guard;
    library->AddFabric(nullptr, true, false);
    EXPECT_EQ(guard.Count(), 1);
    EXPECT_EQ(library->GetFabricCount(), 0);
    EXPECT_TRUE(stack.records.empty());
}

TEST_F(LibraryFabrics, AddingSeveralSelectsThemAllInOneStep)
{
    auto old = Named("Old");
    library->AddFabric(old, false, false);
    old->Select();

    // The null entry is skipped, so B, the last real one, becomes current. A and B share one
    // record, and a single undo takes both off the listed fabrics.
    library->AddFabrics(FabricLibrary{Named("A"), Named("B"), nullptr}, false);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.Last().GetText(), "Add Fabric");
    EXPECT_EQ(ListedNames(), QStringList({"Old", "A", "B"}));
    EXPECT_EQ(library->GetCurrentFabric()->GetFabricName(), "B");
    EXPECT_FALSE(old->IsSelected());
    EXPECT_TRUE(library->GetFabric(1)->IsSelected());
    EXPECT_TRUE(library->GetFabric(2)->IsSelected());

    stack.Undo();
    EXPECT_EQ(ListedNames(), QStringList({"Old"}));
    EXPECT_EQ(library->GetCurrentFabric(), old);
    EXPECT_TRUE(old->IsSelected());

    // Nothing to add records nothing.
    library->AddFabrics(FabricLibrary{}, true);
    EXPECT_EQ(stack.records.size(), 1u);
}

TEST_F(LibraryFabrics, MovingKeepsUnlistedFabricsOutOfTheListedList)
{
    for (const char* name : {"A", "B", "C", "D"})
        library->AddFabric(Named(name), false, false);
    // The target is the position after the move: taking A out leaves B, C, D, and putting it in at
    // 2 gives B, C, A, D.
    library->MoveFabric(0, 2);
    EXPECT_EQ(FabricNames(), QStringList({"B", "C", "A", "D"}));
    EXPECT_EQ(ListedNames(), QStringList({"B", "C", "A", "D"}));

    // Position 1 now holds C. Moving D from 3 to 0 must count C in the full list, but leave it out
    // of the listed one.
    library->GetFabric(1)->SetListed(false);
    library->MoveFabric(3, 0);
    EXPECT_EQ(FabricNames(), QStringList({"D", "B", "C", "A"}));
    EXPECT_EQ(ListedNames(), QStringList({"D", "B", "A"}));

    // A position from outside the list changes nothing.
    library->MoveFabric(0, 4);
    // Four fabrics have positions 0 to 3, so 4 as a target and -1 as a source are both refused.
    library->MoveFabric(-1, 0);
    EXPECT_EQ(FabricNames(), QStringList({"D", "B", "C", "A"}));
}

TEST_F(LibraryFabrics, EditOrderStepMovesBackAndForth)
{
    for (const char* name : {"A", "B", "C"})
        library->AddFabric(Named(name), false, false);
    library->MoveFabric(0, 2);
    // Constructing the step moves nothing; it describes the move just made. Undo reverses 0 to 2
    // into 2 to 0, turning B, C, A back into A, B, C.
    UnReChangeFabricOrder step(nullptr, 0, 2);
    EXPECT_EQ(step.GetText(), "Edit Order");
    step.Undo(nullptr);
    EXPECT_EQ(FabricNames(), QStringList({"A", "B", "C"}));
    step.Redo(nullptr);
    EXPECT_EQ(FabricNames(), QStringList({"B", "C", "A"}));
}

TEST_F(LibraryFabrics, SetDefaultFabricStepAlternatesEvenFromNoCurrentFabric)
{
    auto a = Named("A");
    auto b = Named("B");

    // The very first current fabric: the other state has none.
    library->SetCurrentFabric(a, true);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.Last().GetText(), "Set Default Fabric");
    stack.Undo();
    EXPECT_EQ(library->GetCurrentFabric(), nullptr);
    stack.Redo();
    EXPECT_EQ(library->GetCurrentFabric(), a);

    // The last record is now the one for b, whose other state is a, so undo, redo, undo must end
    // on a.
    library->SetCurrentFabric(b, true);
    stack.Undo();
    stack.Redo();
    stack.Undo();
    EXPECT_EQ(library->GetCurrentFabric(), a);
}

// The assertion does not stop the change: the fabric still becomes current, only without a record.
TEST_F(LibraryFabrics, RecordingTheDefaultFabricNeedsAnUndoStack)
{
    library->SetUndoStackHolder(nullptr);
    ExpectAssertions guard;
    auto fabric = Named("A");
    library->SetCurrentFabric(fabric, true);
    EXPECT_EQ(guard.Count(), 1);
    EXPECT_EQ(library->GetCurrentFabric(), fabric);
}

TEST_F(LibraryFabrics, FilesThatGiveNoFabricChangeNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString text = folder.filePath("notes.txt");
    const QString broken = folder.filePath("Broken.zfab");
    // Named as a picture, but no image can be read from it.
    const QString fakePicture = folder.filePath("picture.pdf");
    for (const QString& path : {text, broken, fakePicture}) {
        // Closed at the end of each pass, which flushes the text to disk before the Library opens
        // the files.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a fabric");
    }

    library->AddFabricsFromFiles({text, broken, fakePicture, folder.filePath("missing.xtex")});
    EXPECT_EQ(library->GetFabricCount(), 0);
    EXPECT_EQ(library->GetCurrentFabric(), nullptr);
    EXPECT_TRUE(stack.records.empty());
}

// A dropped picture becomes a new fabric whose front face shows it, tiled
// at the picture's size on the cloth; the texture is the document's.
TEST_F(LibraryFabrics, PictureBecomesTheFrontFaceImageOfANewFabric)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath("check.png");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // One pixel per millimetre.
    image.setDotsPerMeterX(1000);
    // At 1000 dots per metre, 40 by 20 pixels measure 40 by 20 millimetres, the size expected
    // below. PNG stores whole pixels per metre, so the value survives saving. The unequal sides
    // would reveal swapped axes.
    image.setDotsPerMeterY(1000);
    ASSERT_TRUE(image.save(picture));

    library->AddFabricsFromFiles({picture});
    ASSERT_EQ(library->GetFabricCount(), 1);
    const std::shared_ptr<Fabric> fabric = library->GetFabric(0);
    EXPECT_EQ(library->GetCurrentFabric(), fabric);
    EXPECT_EQ(stack.records.size(), 1u);
    Texture* texture = fabric->GetFaceBaseTexture(kFaceFront);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(QFileInfo(texture->GetFilePath()).fileName(), "check.png");
    EXPECT_NEAR(texture->GetSize().x, 40.0f, 0.05f);
    EXPECT_NEAR(texture->GetSize().y, 20.0f, 0.05f);
    // The face must use the very object in the Library's own list, so pointers are compared and
    // not file names.
    const ElementVector<Texture*>& listed = library->GetTextures();
    EXPECT_NE(std::find(listed.begin(), listed.end(), texture), listed.end());
}
