// The document's modular design is the pattern editor's, and its blocks are
// document content on their own: a garment of blocks alone is not empty.
#include <gtest/gtest.h>

#include <memory>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

// A block is a pattern, which takes the test fabric.
class LibraryModularDesign : public QuilvanixTest::WithFabric {};

} // namespace

TEST_F(LibraryModularDesign, TheEditorsDesignCountsAsContentOnlyWhileItHoldsABlock)
{
    Library* library = Library::GetInstance();
    {
        QuilvanixTest::LibraryPatternEditor garment;
        PatternBlockManager* design = library->GetModularDesign();
        ASSERT_EQ(design, &garment.editor.GetPatternBlocks());
        ASSERT_FALSE(library->HasDocumentContent());

        auto block = std::make_unique<PatternBlock>();
        design->GetBlocks().push_back(block.get());
        EXPECT_TRUE(library->HasDocumentContent());
        design->GetBlocks().clear();
        EXPECT_FALSE(library->HasDocumentContent());
    }
    // Without a pattern editor there is no design to ask.
    EXPECT_EQ(library->GetModularDesign(), nullptr);
    EXPECT_FALSE(library->HasDocumentContent());
}
