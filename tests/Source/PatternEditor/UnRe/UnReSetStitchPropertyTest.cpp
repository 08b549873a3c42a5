// The record of stitch-entry edits: whole copies exchanged on undo and redo,
// and stitches deleted meanwhile skipped.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/UnRe/UnReSetStitchProperty.h"

using namespace Quilvane;

namespace {

std::vector<std::unique_ptr<StitchProperty>> CopiesOf(const std::vector<StitchProperty*>& stitches)
{
    std::vector<std::unique_ptr<StitchProperty>> copies;
    for (const StitchProperty* stitch : stitches)
        copies.push_back(std::make_unique<StitchProperty>(*stitch));
    return copies;
}

TEST(UnReSetStitchProperty, UndoAndRedoExchangeTheWholeStitches)
{
    SewingStyleStitchProperty first;
    SewingStyleStitchProperty second;
    first.SetStitchLength(3.0f);
    second.SetRenderType(0);
    second.SetSTPName(QStringLiteral("Jeans"));
    auto before = CopiesOf({&first, &second});
    first.SetStitchLength(6.0f);
    second.SetRenderType(2);
    second.SetSTPName(QStringLiteral("Custom"));

    UnReSetStitchProperty record(nullptr, QStringLiteral("Face"), {&first, &second}, std::move(before), 4, true);
    EXPECT_EQ(record.GetText(), QStringLiteral("Face"));
    EXPECT_EQ(record.GetUpdateLevel(), 4);
    EXPECT_TRUE(record.GetRefreshSelection());

    record.Undo(nullptr);
    EXPECT_FLOAT_EQ(first.GetStitchLength(), 3.0f);
    EXPECT_EQ(second.GetRenderType(), 0);
    EXPECT_EQ(second.GetSTPName(), QStringLiteral("Jeans"));
    record.Redo(nullptr);
    EXPECT_FLOAT_EQ(first.GetStitchLength(), 6.0f);
    EXPECT_EQ(second.GetRenderType(), 2);
    EXPECT_EQ(second.GetSTPName(), QStringLiteral("Custom"));
    EXPECT_EQ(record.PostUpdate(), 4);
}

TEST(UnReSetStitchProperty, AStitchDeletedMeanwhileIsSkipped)
{
    auto gone = std::make_unique<SewingStyleStitchProperty>();
    SewingStyleStitchProperty kept;
    gone->SetStitchSpace(1.0f);
    kept.SetStitchSpace(1.0f);
    auto before = CopiesOf({gone.get(), &kept});
    gone->SetStitchSpace(2.0f);
    kept.SetStitchSpace(2.0f);
    UnReSetStitchProperty record(nullptr, QStringLiteral("Space"), {gone.get(), &kept}, std::move(before), 4, false);
    gone.reset();

    record.Undo(nullptr);
    EXPECT_FLOAT_EQ(kept.GetStitchSpace(), 1.0f);
    record.Redo(nullptr);
    EXPECT_FLOAT_EQ(kept.GetStitchSpace(), 2.0f);
}

} // namespace
