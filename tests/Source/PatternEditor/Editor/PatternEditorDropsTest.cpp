// What the windows' drops apply through the editor: a fabric of the list or
// of a file on a pattern with its linked twins, and button styles, each one
// undo step that puts everything back.
#include <memory>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/GarmentFixtures.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/BoxButtonStyle.h"
#include "support/LibraryGarmentTest.h"
#include "support/PatternPoint.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::PointOn;

namespace {

// Three 100 mm squares 200 mm apart; the first two are an instance pair.
class PatternEditorDropsTest : public QuilvanixTest::LibraryGarmentTest {
protected:
    // The squares end up at x 0 to 100, 200 to 300 and 400 to 500, so the x of a drop point tells
    // which one it hits: 250 is the second, 450 the third, and 150 falls in a gap.
    void SetUp() override
    {
        LibraryGarmentTest::SetUp();
        garment.KeepLibraryUndoStack();
        for (int i = 0; i < 3; ++i)
            squares.push_back(
                Add(std::make_unique<Pattern>(QuilvanixTest::Rect(0.0f, 0.0f, 100.0f, 100.0f)), 200.0f * i));
        // The third square stays unlinked, so it shows whether a change reaches further than the
        // twins.
        static_cast<Instance*>(squares[0])->LinkWith(squares[1]);
        original = squares[0]->GetFabric();
        other = std::make_shared<Fabric>();
        other->SetFabricName(QStringLiteral("Other"));
        Library::GetInstance()->AddFabric(other, false, false);
    }
    void TearDown() override
    {
        // The link is taken apart first, while both twins still exist and hang in the editor.
        static_cast<Instance*>(squares[0])->Unlink(true);
        Library::GetInstance()->ClearSelection();
        for (Pattern* pattern : made)
            pattern->DetachFromParent();
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    // Listed in the order of the squares. Comparing shared pointers compares identity, so a copy
    // of a fabric with equal contents would not pass for the fabric itself.
    std::vector<std::shared_ptr<Fabric>> Fabrics() const
    {
        std::vector<std::shared_ptr<Fabric>> out;
        for (Pattern* pattern : squares)
            out.push_back(pattern->GetFabric());
        return out;
    }
    // This is a position in the undo stack, so it falls again on an undo. The tests compare it
    // with a value read beforehand and don't rely on where it starts.
    int Steps() { return editor().GetCurrentStackPosition(); }

    std::vector<Pattern*> squares;
    std::shared_ptr<Fabric> original;
    std::shared_ptr<Fabric> other;
};

TEST_F(PatternEditorDropsTest, AFabricGoesOntoThePatternAndItsTwinsAsOneStep)
{
    const int before = Steps();
    // The point lies in the twin: the pattern under it decides.
    ASSERT_TRUE(editor().AssignFabricAt(other, vec2(250.0f, 50.0f)));
    // The drop at x 250 hits squares[1]; squares[0] follows through the link and squares[2] keeps
    // its fabric.
    EXPECT_EQ(Fabrics(), (std::vector<std::shared_ptr<Fabric>>{other, other, original}));
    EXPECT_EQ(Steps(), before + 1);

    // The same fabric again changes nothing and records nothing.
    EXPECT_FALSE(editor().AssignFabric(squares[0], other));
    // squares[0] already got the fabric through its twin, so a second step here would be an undo
    // that does nothing visible.
    EXPECT_EQ(Steps(), before + 1);

    editor().Undo();
    EXPECT_EQ(Fabrics(), (std::vector<std::shared_ptr<Fabric>>{original, original, original}));
    editor().Redo();
    EXPECT_EQ(Fabrics(), (std::vector<std::shared_ptr<Fabric>>{other, other, original}));
}

TEST_F(PatternEditorDropsTest, APointOutsideEveryPatternSaysSoAndChangesNothing)
{
    const int before = Steps();
    // Emptied so that the comparison below sees just the messages of the two refused drops.
    QuilvanixTest::Messages().Reset();
    EXPECT_FALSE(editor().AssignFabricAt(other, vec2(150.0f, 50.0f)));
    // The path is not meant to exist either, yet the expected message is the one about the
    // pattern, so the point is what gets reported.
    EXPECT_FALSE(editor().ApplyFabricFileAt(QStringLiteral("/nowhere.zfab"), vec2(150.0f, 50.0f)));
    EXPECT_EQ(QuilvanixTest::Messages().Texts(), (QStringList{QStringLiteral("Please apply to a Pattern."),
                                                              QStringLiteral("Please apply to a Pattern.")}));
    EXPECT_EQ(Fabrics(), (std::vector<std::shared_ptr<Fabric>>{original, original, original}));
    EXPECT_EQ(Steps(), before);
}

TEST_F(PatternEditorDropsTest, AFabricFileBecomesAListedFabricOfThePatternUntilUndone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Denim.zfab"));
    Fabric written;
    written.SetFabricName(QStringLiteral("Denim"));
    ASSERT_TRUE(written.WriteFabricFile(path));

    Library* library = Library::GetInstance();
    // Two numbers are followed because they part on the undo: the listed fabrics shrink again,
    // while the document's list keeps the loaded fabric.
    const int count = library->GetFabricCount();
    const size_t listed = library->GetListedFabrics().size();
    const int before = Steps();
    ASSERT_TRUE(editor().ApplyFabricFileAt(path, vec2(450.0f, 50.0f)));
    ASSERT_EQ(library->GetFabricCount(), count + 1);
    // The old count is the index of the newly appended fabric: with 2 fabrics before the drop, it
    // is number 2.
    const std::shared_ptr<Fabric> loaded = library->GetFabric(count);
    EXPECT_EQ(loaded->GetFabricName(), QStringLiteral("Denim"));
    EXPECT_EQ(library->GetListedFabrics().size(), listed + 1);
    EXPECT_EQ(Fabrics(), (std::vector<std::shared_ptr<Fabric>>{original, original, loaded}));
    EXPECT_EQ(Steps(), before + 1);

    // The fabric leaves the listed fabrics with the undo (the document's
    // list keeps it for the redo).
    editor().Undo();
    EXPECT_EQ(library->GetListedFabrics().size(), listed);
    EXPECT_EQ(squares[2]->GetFabric(), original);
    editor().Redo();
    EXPECT_EQ(library->GetListedFabrics().size(), listed + 1);
    // The same object comes back, so the redo must reuse the loaded fabric; a second read of the
    // file would give another pointer.
    EXPECT_EQ(squares[2]->GetFabric(), loaded);
}

TEST_F(PatternEditorDropsTest, AFileThatIsNoFabricChangesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("broken.zfab"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a fabric");
    // Closed before the load, so that the buffered text is really on disk when the editor reads
    // it.
    file.close();

    Library* library = Library::GetInstance();
    const int count = library->GetFabricCount();
    const int before = Steps();
    EXPECT_FALSE(editor().LoadFabricOntoPattern(squares[2], path));
    EXPECT_EQ(library->GetFabricCount(), count);
    EXPECT_EQ(squares[2]->GetFabric(), original);
    EXPECT_EQ(Steps(), before);
}

TEST_F(PatternEditorDropsTest, AButtonStyleGoesOntoTheButtonsThatHaveAnother)
{
    std::unique_ptr<ButtonHeadStyle> first = QuilvanixTest::MakeBoxButtonStyle();
    std::unique_ptr<ButtonHeadStyle> second = QuilvanixTest::MakeBoxButtonStyle();
    // Declared after the styles, so the buttons are destroyed before the styles they point to.
    std::vector<std::unique_ptr<ButtonHead>> owned;
    std::vector<ButtonHead*> buttons;
    for (ButtonHeadStyle* style : {first.get(), second.get()}) {
        owned.push_back(std::make_unique<ButtonHead>(
            style, std::vector<ParametricPoint>{PointOn(*squares[2], vec2(450, 50))}, std::vector<int>{0}));
        buttons.push_back(owned.back().get());
    }
    const int before = Steps();
    // One button that changes is enough for a true result: buttons[1] has the second style from
    // the start.
    EXPECT_TRUE(editor().AssignButtonStyle(buttons, second.get()));
    EXPECT_EQ(buttons[0]->GetHeadStyle(), second.get());
    EXPECT_EQ(Steps(), before + 1);
    // Now both buttons have the style, so there is nothing to do. A null style is refused too, and
    // neither call may add a step.
    EXPECT_FALSE(editor().AssignButtonStyle(buttons, second.get()));
    EXPECT_FALSE(editor().AssignButtonStyle(buttons, nullptr));
    EXPECT_EQ(Steps(), before + 1);

    editor().Undo();
    EXPECT_EQ(buttons[0]->GetHeadStyle(), first.get());
    // The undo gives each button its own former style and not one style to all, so this one stays
    // on the second.
    EXPECT_EQ(buttons[1]->GetHeadStyle(), second.get());
}

} // namespace
