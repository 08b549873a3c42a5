/*
 * Checks the state the Library gives a new document, how its default styles are released or reset,
 * and how it switches colourways with and without undo. The tests work on the one Library from
 * GetInstance, and exact counts such as one colourway or one style hold only if nothing is left
 * over from an earlier test. Small recording classes stand in for the main frame and the undo
 * stack, so a test can see which calls the Library makes. These recorders are locals, so a test
 * that registers one sets the pointer back to null before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReSetCurrentCoordination.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"
#include "support/FakePatternEditor.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

using namespace Quilvane;
using QuilvanixTest::CastFakePatternEditor;
using QuilvanixTest::ExpectAssertions;
using QuilvanixTest::FakePatternEditor;

namespace {

// Takes ownership of each record the Library hands over, so a test can count the records and run
// Undo and Redo on them itself.
class RecordingUndoStack : public UndoStackHolder {
public:
    void AddUndo(std::unique_ptr<UnReFunction> record) override { records.push_back(std::move(record)); }
    std::vector<std::unique_ptr<UnReFunction>> records;
};

// Counts the refresh calls and does nothing else, so a count of 1 means the Library asked exactly
// once.
class RecordingMainFrame : public MainFrameBase {
public:
    void RefreshButtonStyleList() override { ++buttonListRefreshes; }
    void RebuildFabricList(bool) override { ++fabricListRebuilds; }
    void RebuildPuckeringStyleList() override { ++puckeringListRebuilds; }
    int buttonListRefreshes = 0;
    int fabricListRebuilds = 0;
    int puckeringListRebuilds = 0;
};

// A read-only data folder with the two default style files, and a style
// reader standing in for the trim layer's.
class DefaultButtonFiles {
public:
    // The files are written empty because ReadStyle looks only at whether a path exists, not at
    // the content.
    DefaultButtonFiles()
    {
        for (const char* name : {"Preset/Button/Basic_Button.btn", "Preset/Button/ButtonHole01.bth"})
            QuilvanixTest::WriteTestFile(data.FilePath(QString::fromLatin1(name)), QByteArray());
        SetButtonStyleReader(&ReadStyle);
    }

private:
    // Returns null for a path that is not there, so a style appears only when the Library asks for
    // one of the two files written by the constructor. The head flag picks the type, and the
    // default mark is passed on to the new style.
    static ButtonStyleBase* ReadStyle(const QString& path, bool head, bool defaultMark)
    {
        if (!QFile::exists(path))
            return nullptr;
        // Both arms are cast to the base class because the conditional operator needs one common
        // pointer type, which two sibling classes do not give it.
        ButtonStyleBase* style = head ? static_cast<ButtonStyleBase*>(new ButtonHeadStyle)
                                      : static_cast<ButtonStyleBase*>(new ButtonHoleStyle);
        style->SetDefaultStyle(defaultMark);
        return style;
    }

    QuilvanixTest::TemporaryDataFolder data;
};

} // namespace

TEST(LibraryDefaults, ANewDocumentHasItsDefaults)
{
    Library* library = Library::GetInstance();
    library->InitializeDocument();

    // ASSERT stops the test here on a wrong size, so the index below cannot run past the end of an
    // empty list.
    ASSERT_EQ(library->GetColorways().size(), 1u);
    EXPECT_EQ(library->GetColorways()[0].GetName(), "Colorway A");
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    ASSERT_EQ(library->GetSeamAllowancePresets().size(), 1u);
    EXPECT_EQ(library->GetSeamAllowancePresets()[0]->GetName(), "None");
    EXPECT_NE(library->GetDefaultMaterial(), nullptr);

    ASSERT_EQ(library->GetFabricCount(), 1);
    EXPECT_EQ(library->GetCurrentFabric(), library->GetFabric(0));
    EXPECT_EQ(library->GetListedFabrics().size(), 1u);
    EXPECT_TRUE(library->GetCurrentFabric()->GetFabricName().isEmpty());

    // The default styles, each held once by the Library.
    ASSERT_NE(library->GetTopStitchStore(), nullptr);
    ASSERT_EQ(library->GetListedTopStitchStyles().size(), 1u);
    EXPECT_EQ(library->GetListedTopStitchStyles().front()->GetReferCount(), 1u);
    ASSERT_EQ(library->GetListedPuckeringStyles().size(), 1u);
    EXPECT_EQ(library->GetListedPuckeringStyles().front()->GetReferCount(), 1u);

    EXPECT_EQ(library->GetDocumentRoot().GetName(), "Root");
    Transformer3D* sketchRoot = library->GetSketchDesignRoot();
    ASSERT_NE(sketchRoot, nullptr);
    EXPECT_EQ(sketchRoot->GetName(), "2D Sketch Design");
    EXPECT_FALSE(sketchRoot->IsVisible());
    EXPECT_EQ(sketchRoot->GetParent(), &library->GetDocumentRoot());

    // Without the style files there is no default button or buttonhole.
    EXPECT_TRUE(library->GetButtonHeadStyles().empty());
    EXPECT_EQ(library->GetCurrentButtonHeadStyle(), nullptr);
}

// Three calls after the first initialisation could each add something again: EnsureFirstColorway
// and InitializeDocument for the colourway, InitializeDocument for the root and the preset. The
// counts must stay at 1.
TEST(LibraryDefaults, ASecondInitialisationAddsNoSecondColorwayOrRoot)
{
    Library* library = Library::GetInstance();
    library->InitializeDocument();
    Transformer3D* sketchRoot = library->GetSketchDesignRoot();
    library->EnsureFirstColorway();
    library->InitializeDocument();
    EXPECT_EQ(library->GetColorways().size(), 1u);
    // Comparing pointers tells a kept root from one rebuilt under the same name.
    EXPECT_EQ(library->GetSketchDesignRoot(), sketchRoot);
    EXPECT_EQ(library->GetDocumentChildren().size(), 1u);
    EXPECT_EQ(library->GetSeamAllowancePresets().size(), 1u);
}

// Follows a button and a buttonhole through creation and release. Both start with the Library as
// their one holder; the button then gets a second holder, so the same pair of release calls shows
// both outcomes.
TEST(LibraryDefaults, DefaultButtonIsReadHeldAndReleased)
{
    DefaultButtonFiles files;
    Library* library = Library::GetInstance();
    RecordingMainFrame frame;
    library->SetMainFrame(&frame);
    library->CreateDefaultButton();
    library->CreateDefaultButtonhole();

    ButtonHeadStyle* button = library->GetCurrentButtonHeadStyle();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetName(), "Default Button");
    EXPECT_TRUE(button->IsDefaultStyle());
    EXPECT_EQ(button->GetReferCount(), 1u);
    EXPECT_EQ(library->GetListedButtonHeadStyles().size(), 1u);
    // Both defaults have been created by now, yet the list was refreshed once: making the
    // buttonhole adds nothing to this count.
    EXPECT_EQ(frame.buttonListRefreshes, 1);
    ASSERT_NE(library->GetCurrentButtonHoleStyle(), nullptr);
    EXPECT_EQ(library->GetCurrentButtonHoleStyle()->GetName(), "Default Buttonhole");

    // A default that a button still uses stays; an unused one goes.
    button->IncreaseReferCount();
    library->ReleaseDefaultButtonStyles();
    library->ReleaseDefaultButtonholeStyles();
    EXPECT_EQ(library->GetButtonHeadStyles().size(), 1u);
    EXPECT_TRUE(library->GetButtonHoleStyles().empty());
    EXPECT_TRUE(library->GetListedButtonHoleStyles().empty());
    EXPECT_EQ(library->GetCurrentButtonHoleStyle(), nullptr);
    button->DecreaseReferCount();
    // The frame is a local, so the Library has to let go of it before the test returns.
    library->SetMainFrame(nullptr);
}

TEST(LibraryDefaults, DefaultButtonNeedsAnEmptyStyleLibrary)
{
    DefaultButtonFiles files;
    Library* library = Library::GetInstance();
    library->AddButtonHeadStyle(new ButtonHeadStyle, false, false);
    // The guard starts after the style has been added, so the single assertion counted belongs to
    // CreateDefaultButton.
    ExpectAssertions guard;
    library->CreateDefaultButton();
    EXPECT_EQ(guard.Count(), 1);
    EXPECT_EQ(library->GetButtonHeadStyles().size(), 1u);
}

TEST(LibraryDefaults, ReleasingTheDefaultStylesWorksWithoutAMainFrame)
{
    Library* library = Library::GetInstance();
    library->InitializeDocument();
    TopStitchStyleProperty* topStitch = library->GetTopStitchStore()->front();
    // Raises the count from 1 to 2. The release takes the Library's own hold away and leaves 1,
    // which is why the style stays listed; the last decrease returns the test's hold.
    topStitch->IncreaseReferCount();

    library->ReleaseDefaultTopStitchStyle();
    library->ReleaseDefaultPuckeringStyle();
    // The puckering default was held by the Library only; the topstitch one
    // is still used.
    EXPECT_TRUE(library->GetPuckeringStore()->empty());
    EXPECT_TRUE(library->GetListedPuckeringStyles().empty());
    ASSERT_EQ(library->GetListedTopStitchStyles().size(), 1u);
    EXPECT_EQ(topStitch->GetReferCount(), 1u);
    topStitch->DecreaseReferCount();

    library->ClearFabricLists();
    EXPECT_TRUE(library->GetFabrics().empty());
    EXPECT_EQ(library->GetCurrentFabric(), nullptr);
}

TEST(LibraryColorways, SwitchNeedsAPatternEditorAndAnExistingColorway)
{
    Library* library = Library::GetInstance();
    library->EnsureFirstColorway();
    library->GetColorwaysRef().emplace_back("Colorway B", QImage(), 1);
    // Colourway 1 exists by now, so the refusal comes from the lack of a pattern editor.
    EXPECT_FALSE(library->SetCurrentColorway(1, false, false));
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);

    SetPatternEditorCast(&CastFakePatternEditor);
    FakePatternEditor editor;
    library->GetDocumentRoot().AddChild(&editor);
    // With two colourways the valid positions are 0 and 1, so 2 is the first one out of range. A
    // refused switch leaves the current index alone.
    EXPECT_FALSE(library->SetCurrentColorway(2, false, false));
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);

    RecordingMainFrame frame;
    library->SetMainFrame(&frame);
    // The frame was set after the refused calls, so the two counts of 1 belong to this switch.
    EXPECT_TRUE(library->SetCurrentColorway(1, false, true));
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    EXPECT_EQ(frame.fabricListRebuilds, 1);
    EXPECT_EQ(frame.puckeringListRebuilds, 1);
    library->SetMainFrame(nullptr);
}

TEST(LibraryColorways, ARecordedSwitchIsUndoneAndRedone)
{
    Library* library = Library::GetInstance();
    library->EnsureFirstColorway();
    library->GetColorwaysRef().emplace_back("Colorway B", QImage(), 1);
    SetPatternEditorCast(&CastFakePatternEditor);
    FakePatternEditor editor;
    library->GetDocumentRoot().AddChild(&editor);
    RecordingUndoStack stack;
    library->SetUndoStackHolder(&stack);

    // Moves to colourway 1 without a record first. The recorded switch then runs from 1 to 0, so
    // undo must give 1 and redo 0, and neither can pass by leaving the index as it is.
    ASSERT_TRUE(library->SetCurrentColorway(1, false, false));
    EXPECT_TRUE(stack.records.empty());
    ASSERT_TRUE(library->SetCurrentColorway(0, true, false));
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.records[0]->GetText(), "Select Colorway");

    stack.records[0]->Undo(nullptr);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 1);
    stack.records[0]->Redo(nullptr);
    EXPECT_EQ(library->GetCurrentColorwayIndex(), 0);
    // Undoing and redoing records nothing further.
    EXPECT_EQ(stack.records.size(), 1u);

    // The stack is a local that owns its records, so the Library must forget it before both are
    // destroyed.
    library->SetUndoStackHolder(nullptr);
}

TEST(LibraryDefaults, ResettingTheStylesGivesOneFreshHeldDefault)
{
    Library* library = Library::GetInstance();
    library->InitializeDocument();
    library->GetTopStitchStore()->push_back(new TopStitchStyleProperty("Satin"));
    // The ID is copied before the reset because the old default may not outlive it. Comparing
    // addresses would prove little, as a new style can be allocated where the old one was.
    const uint32_t oldDefaultID = library->GetTopStitchStore()->front()->GetID();

    library->ResetTopStitchStyles();
    library->ResetPuckeringStyles();
    TopStitchStylePropertyLibrary* store = library->GetTopStitchStore();
    // The store held two styles, the default and Satin, so a size of 1 shows that the added style
    // went as well.
    ASSERT_EQ(store->size(), 1u);
    EXPECT_NE(store->front()->GetID(), oldDefaultID);
    EXPECT_EQ(store->front()->GetReferCount(), 1u);
    EXPECT_TRUE(store->front()->IsDefault());
    EXPECT_EQ(library->GetListedTopStitchStyles().size(), 1u);
    EXPECT_EQ(library->GetPuckeringStore()->size(), 1u);
    EXPECT_TRUE(library->GetLeakRecords().empty());
}
