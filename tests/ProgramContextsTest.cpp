#include <gtest/gtest.h>

#include "ProgramContexts.h"
#include "PropertyGrid/PropertyEditorUtil.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// An undo stack the program's document does not know.
class OwnUndoStack : public UndoStackHolder {
public:
    void AddUndo(std::unique_ptr<UnReFunction>) override {}
};

} // namespace

TEST(ProgramContexts, PagesAndDialogsOfTheProgramGetItsDocumentEditorMainFrameAndUndoStack)
{
    RecordingMainFrame frame;
    QuilvanixTest::DocumentPatternEditor editor;
    Library* library = Library::GetInstance();
    ASSERT_EQ(library->GetUndoStackHolder(), &editor);

    const PropertyPageContext page = ProgramPageContext();
    EXPECT_EQ(page.library, library);
    EXPECT_EQ(page.patternEditor, &editor);
    EXPECT_EQ(page.mainFrame, &frame);
    EXPECT_EQ(page.undoStack, &editor);

    const DialogContext dialog = ProgramDialogContext();
    EXPECT_EQ(dialog.library, library);
    EXPECT_EQ(dialog.mainFrame, &frame);
    EXPECT_EQ(dialog.undoStack, &editor);
}

TEST(ProgramContexts, APageBuiltWithAContextOfItsOwnDoesNotReachTheProgramsDocument)
{
    RecordingMainFrame frame;
    QuilvanixTest::DocumentPatternEditor editor;
    OwnUndoStack stack;

    // The program has a document, an editor and a main frame; the page was
    // given none of them.
    const PropertyEditorUtil page(PropertyPageContext{nullptr, nullptr, nullptr, &stack});
    EXPECT_EQ(page.GetContext().library, nullptr);
    EXPECT_EQ(page.GetContext().patternEditor, nullptr);
    EXPECT_EQ(page.GetContext().mainFrame, nullptr);
    EXPECT_EQ(page.GetContext().undoStack, &stack);

    // A context read from the program is a copy: the page keeps the parts
    // it was built with when the program's change.
    const PropertyEditorUtil programPage(ProgramPageContext());
    Library::GetInstance()->SetUndoStackHolder(&stack);
    EXPECT_EQ(programPage.GetContext().undoStack, &editor);
    Library::GetInstance()->SetUndoStackHolder(&editor);
}
