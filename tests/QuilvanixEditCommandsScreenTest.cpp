// The edit commands that follow the keyboard focus, on a shown window: the
// paste into the 2D window and the delete in the 3D window.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "View2DWidget.h"
#include "support/DocumentPatternEditor.h"
#include "support/SewnPatterns.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

class FocusedEditCommands : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        QuilvanixTest::InstallPatternEditorQueries();
        window = std::make_unique<Quilvanix>();
        ASSERT_TRUE(QuilvanixTest::ShowOnScreen(*window));
        QApplication::setActiveWindow(window.get());
        auto* square = new Pattern(QuilvanixTest::kSquare);
        PatternList list(false);
        list.push_back(square);
        editor().AddPatterns(list, false, nullptr);
        pattern = square;
        Library::GetInstance()->ClearSelection();
        pattern->Select();
    }

    void TearDown() override
    {
        Library* library = Library::GetInstance();
        library->SetCurrent3DTool(0);
        library->ClearSelection();
        editor().ClearCopyBuffer();
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return *window->Get2DViewWidget()->GetScene()->GetPatternEditor(); }

    void Focus(bool view2D)
    {
        if (view2D)
            window->Focus2DView();
        else
            window->Focus3DView();
        QApplication::processEvents();
    }

    std::unique_ptr<Quilvanix> window;
    Pattern* pattern = nullptr;
};

} // namespace

TEST_F(FocusedEditCommands, PasteIntoThe2DWindowPlacesTheCopyUnlessASelectionToolIsCurrent)
{
    Focus(true);
    ASSERT_TRUE(window->Is2DViewFocused());
    window->OnEditCopy();
    ASSERT_EQ(editor().GetCopiedPatternList().size(), 1u);
    const int mode = editor().GetEditMode();

    const struct {
        const char* what;
        void (Quilvanix::*paste)();
        int tool;
        bool placing;
        bool mirrored;
    } cases[] = {
        {"paste", &Quilvanix::OnEditPaste, 0, true, false},
        {"paste, box selection tool", &Quilvanix::OnEditPaste, 16, false, false},
        // Mirrored paste does not look at the tool kinds.
        {"mirrored paste, box selection tool", &Quilvanix::OnEditMirrorpaste, 16, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor().SetEditMode(static_cast<uint16_t>(mode), false, false);
        editor().SetPasteFlags(false, false, false);
        Library::GetInstance()->SetCurrent3DTool(c.tool);
        (window.get()->*c.paste)();
        EXPECT_EQ(editor().GetEditMode(), c.placing ? 19 : mode);
        EXPECT_EQ(editor().IsPasteMirrored(), c.mirrored);
    }
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
}

TEST_F(FocusedEditCommands, DeleteGoesToTheFocusedWindow)
{
    // The 3D window's tool has nothing of the garment to delete.
    Focus(false);
    ASSERT_TRUE(window->Is3DViewFocused());
    window->OnDelete();
    EXPECT_EQ(editor().GetPatterns().size(), 1u);

    Focus(true);
    window->OnDelete();
    EXPECT_TRUE(editor().GetPatterns().empty());
}
