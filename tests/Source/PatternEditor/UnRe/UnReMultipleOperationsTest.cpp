/*
 * Checks how a composite undo record drives, counts, removes and destroys its children. Logging
 * child records write each call and their own destruction into one shared vector, so a test can
 * compare the exact order of events. The group owns its children and passes undo, redo and the
 * done state down to them, nested groups included. Children also differ by side, cloth or avatar,
 * which decides what RemoveChildren takes out. The log has to be declared before the records,
 * since their destructors still write to it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "support/PrintedRecord.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// Writes what happens to it into a shared log.
class LoggingRecord : public UnReFunctionCloth {
public:
    // The base is initialised before the members, so it reads name before the move empties it. The
    // log is held by reference and must outlive the record.
    LoggingRecord(std::vector<std::string>& log, std::string name, int level)
        : UnReFunctionCloth(nullptr, QString::fromStdString(name))
        , log(log)
        , name(std::move(name))
        , level(level)
    {
    }
    ~LoggingRecord() override { log.push_back("~" + name); }
    void UndoChange(Editor2D*) override { log.push_back("undo " + name); }
    void RedoChange(Editor2D*) override { log.push_back("redo " + name); }
    int GetUpdateLevel() const override { return level; }
    // Returns the same level as GetUpdateLevel but leaves a log entry, so a test can see that each
    // child was run.
    int PostUpdate() override
    {
        log.push_back("post " + name);
        return level;
    }

private:
    std::vector<std::string>& log;
    std::string name;
    int level;
};

} // namespace

TEST(UnReMultipleOperations, UndoesInReverseRedoesInOrderAndReportsTheHighestLevel)
{
    std::vector<std::string> log;
    {
        UnReMultipleOperations group(nullptr, QStringLiteral("Three"));
        EXPECT_EQ(group.GetKind(), UnReKindComposite);
        group.Add(std::make_unique<LoggingRecord>(log, "1", 1));
        group.Add(std::make_unique<LoggingRecord>(log, "2", 5));
        group.Add(std::make_unique<LoggingRecord>(log, "3", 0));
        // A null child is ignored, so the count stays at three.
        group.Add(nullptr);
        EXPECT_EQ(group.Count(), 3);
        EXPECT_EQ(group.GetUpdateLevel(), 5);

        group.Undo(nullptr);
        group.Redo(nullptr);
        // The group returns the highest of 1, 5 and 0, not the last child's 0, and still runs the
        // third child after the highest was found.
        EXPECT_EQ(group.PostUpdate(), 5);
    }
    // The last three entries come from the group's destructor at the end of the block, which
    // destroys the children last to first.
    const std::vector<std::string> expected = {"undo 3", "undo 2", "undo 1", "redo 1", "redo 2", "redo 3",
                                               "post 1", "post 2", "post 3", "~3",     "~2",     "~1"};
    EXPECT_EQ(log, expected);
}

TEST(UnReMultipleOperations, EmptyGroupDoesNothingAndNestedGroupsCountTheirRecords)
{
    std::vector<std::string> log;
    UnReMultipleOperations outer(nullptr, QString());
    EXPECT_EQ(outer.GetUpdateLevel(), 0);
    outer.Undo(nullptr);
    outer.Redo(nullptr);
    EXPECT_TRUE(log.empty());

    auto inner = std::make_unique<UnReMultipleOperations>(nullptr, QString());
    inner->Add(std::make_unique<LoggingRecord>(log, "a", 1));
    inner->Add(std::make_unique<LoggingRecord>(log, "b", 1));
    outer.Add(std::move(inner));
    outer.Add(std::make_unique<LoggingRecord>(log, "c", 1));
    EXPECT_EQ(outer.Count(), 2);
    // The nested group counts as a record along with its contents: inner, a, b and c make 4. The
    // outer group leaves itself out.
    EXPECT_EQ(outer.CountRecords(), 4);
}

TEST(UnReMultipleOperations, ASynchronisedChildMarksTheGroupForGood)
{
    std::vector<std::string> log;
    UnReMultipleOperations group(nullptr, QString());
    auto synced = std::make_unique<LoggingRecord>(log, "s", 0);
    synced->SetSynchronized(true);
    group.Add(std::move(synced));
    // The child added last is not synchronised, and it must not clear the mark that the first one
    // set.
    group.Add(std::make_unique<LoggingRecord>(log, "t", 0));
    EXPECT_TRUE(group.IsSynchronized());
}

TEST(UnReFunction, PrintNamesTheClassAndTheClothSide)
{
    std::vector<std::string> log;
    const UnReMultipleOperations group(nullptr, QString());
    // A composite prints the class line alone; the cloth-side record below adds a line for its
    // side.
    EXPECT_EQ(QuilvanixTest::PrintedRecord(group), "O class Quilvane::UnReMultipleOperations\n");
    const LoggingRecord cloth(log, "x", 0);
    EXPECT_EQ(QuilvanixTest::PrintedRecord(cloth), "O class (anonymous namespace)::LoggingRecord\n- Cloth\n");
    EXPECT_EQ(cloth.GetKind(), UnReKindCloth);
    EXPECT_EQ(cloth.GetText(), "x");
}

namespace {

// Does not write to the log, so its destruction leaves no trace there. The test of removing the
// avatars relies on this.
class AvatarRecord : public UnReFunctionAvatar {
public:
    AvatarRecord() : UnReFunctionAvatar(nullptr, "avatar") {}
};

// An avatar-side record, a cloth-side record and a nested group of two
// cloth-side records.
std::unique_ptr<UnReMultipleOperations> MixedGroup(std::vector<std::string>& log)
{
    auto group = std::make_unique<UnReMultipleOperations>(nullptr, QString());
    group->Add(std::make_unique<AvatarRecord>());
    group->Add(std::make_unique<LoggingRecord>(log, "cloth", 0));
    auto nested = std::make_unique<UnReMultipleOperations>(nullptr, QString());
    nested->Add(std::make_unique<LoggingRecord>(log, "n1", 0));
    nested->Add(std::make_unique<LoggingRecord>(log, "n2", 0));
    group->Add(std::move(nested));
    return group;
}

} // namespace

TEST(UnReMultipleOperations, RemovingTheChildrenOfOneSideKeepsTheOthersInOrder)
{
    std::vector<std::string> log;
    // Clearing the garment: only the avatar-side record stays, the nested
    // group goes once empty, the last records first.
    auto group = MixedGroup(log);
    // False takes out the cloth side. Working from the back, the nested group loses n2 and n1
    // before the cloth record goes.
    group->RemoveChildren(false);
    ASSERT_EQ(group->Count(), 1);
    EXPECT_EQ(group->GetChild(0)->GetKind(), UnReKindAvatar);
    EXPECT_EQ(log, (std::vector<std::string>{"~n2", "~n1", "~cloth"}));

    // Removing the avatars: the cloth-side record and the nested group stay.
    log.clear();
    // The assignment destroys the old group, but its one remaining child is the avatar record, so
    // the cleared log stays empty.
    group = MixedGroup(log);
    group->RemoveChildren(true);
    ASSERT_EQ(group->Count(), 2);
    EXPECT_EQ(group->GetChild(0)->GetKind(), UnReKindCloth);
    EXPECT_EQ(group->GetChild(1)->GetKind(), UnReKindComposite);
    EXPECT_EQ(group->CountRecords(), 4);
    EXPECT_TRUE(log.empty());
}

TEST(UnReMultipleOperations, ChildrenFollowTheGroupsDoneState)
{
    std::vector<std::string> log;
    auto group = MixedGroup(log);
    group->Undo(nullptr);
    // The nested group is the third child. Checking a record inside it shows that the state
    // reaches further down than the direct children.
    const auto* nested = dynamic_cast<const UnReMultipleOperations*>(group->GetChild(2));
    ASSERT_NE(nested, nullptr);
    EXPECT_FALSE(group->IsDone());
    EXPECT_FALSE(group->GetChild(0)->IsDone());
    EXPECT_FALSE(nested->GetChild(1)->IsDone());
    group->Redo(nullptr);
    EXPECT_TRUE(nested->GetChild(1)->IsDone());
}
