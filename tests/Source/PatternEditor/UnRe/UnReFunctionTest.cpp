// The record bases: history text and icon, the done flag and what it lets a
// record own, the sides' prints and the exchange of the selection box's point.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMap>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/HierarchyDeposit.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/UnRe/UnReChangeMode.h"
#include "Source/PatternEditor/UnRe/UnReChangeOrder.h"
#include "Source/PatternEditor/UnRe/UnReEditNameInObjectBrowser.h"
#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"
#include "Source/PatternEditor/UnRe/UnReFunctionCloth.h"
#include "Source/PatternEditor/UnRe/UnReFunctionFromFile.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UnReSelectionAvatar.h"
#include "Source/PatternEditor/UnRe/UnReSelectionSetColorway.h"
#include "support/PrintedRecord.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

// A main frame whose numbered actions have icon texts and icons, and whose
// 3D view has the focus, so that a tool action can be current.
class ActionFrame : public RecordingMainFrame {
public:
    // QMap::value gives an empty text or a null icon for an unknown number and inserts nothing, so
    // action 0 has neither.
    QString GetActionIconText(int action) const override { return texts.value(action); }
    QIcon GetActionIcon(int action) const override { return icons.value(action); }
    bool Is3DViewFocused() const override { return true; }

    QMap<int, QString> texts;
    QMap<int, QIcon> icons;
};

// The first two are action numbers, the third is the tool to which kTool gets attached. All
// differ, so a mix-up shows in GetAction.
constexpr int kCommand = 10;
constexpr int kTool = 20;
constexpr int kToolNumber = 5;

} // namespace

TEST(UnReFunction, HistoryTextAndIconFollowTheCommandOrToolAction)
{
    // File icons need no window system; each keeps its own cache key.
    const QIcon commandIcon(QStringLiteral(":/command.png"));
    const QIcon toolIcon(QStringLiteral(":/tool.png"));
    enum Icon { None, Command, Tool };
    struct Case {
        const char* name;
        bool command;
        bool commandHasIcon;
        bool tool;
        PlayMode mode;
        const char* proposed;
        const char* text;
        Icon icon;
        int action;
    };
    // A command wins over the tool and the proposed text, so its rows expect "Sew" and action 10
    // even without an icon. The tool's icon then fills the gap in simulation but not in sketch
    // mode. Without a command, the fabric placement and UV modes give "Edit" and ignore the tool,
    // and elsewhere the proposed text stands, with the tool's text used only when it is empty.
    const Case cases[] = {
        {"the command's text and icon", true, true, true, PlayModeAnimation, "Mine", "Sew", Command, kCommand},
        {"a command without icon in simulation", true, false, true, PlayModeSimulation, "Mine", "Sew", Tool, kCommand},
        {"a command without icon elsewhere", true, false, true, PlayModeSketch, "Mine", "Sew", None, kCommand},
        {"placement on fabric", false, false, true, PlayModePlacementOnFabric, "Mine", "Edit", None, 0},
        {"the UV editor", false, false, true, PlayModeUVEditor, "", "Edit", None, 0},
        {"the tool's icon with the proposed text", false, false, true, PlayModeAnimation, "Mine", "Mine", Tool, kTool},
        {"the tool's text for an empty proposal", false, false, true, PlayModeAnimation, "", "Pick", Tool, kTool},
        {"no action and no proposal", false, false, false, PlayModeAnimation, "", "", None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library* library = Library::GetInstance();
        // The record is never handed this frame, but takes texts and icons from it, so the frame
        // must exist and be filled before the record is built.
        ActionFrame frame;
        frame.texts = {{kCommand, "Sew"}, {kTool, "Pick"}};
        if (c.commandHasIcon)
            frame.icons[kCommand] = commandIcon;
        frame.icons[kTool] = toolIcon;
        library->SetPlayMode(c.mode);
        library->SetCurrentAction(c.command ? kCommand : 0);
        library->SetToolAction(kToolNumber, c.tool ? kTool : 0);
        // The tool action is found in two steps: the current 3D tool is number 5, and number 5 has
        // action 20. All this state must be set before the record, whose constructor reads it.
        library->SetCurrent3DTool(kToolNumber);

        const UnReFunction record(nullptr, UnReKindGeneral, QString::fromUtf8(c.proposed));
        EXPECT_EQ(record.GetText(), QString::fromUtf8(c.text));
        EXPECT_EQ(record.GetAction(), c.action);
        EXPECT_EQ(record.GetPlayMode(), c.mode);
        const QIcon expected = c.icon == Command ? commandIcon : c.icon == Tool ? toolIcon : QIcon();
        // Null icons are compared first, since a cache key says something only for a real icon.
        // Copies of one QIcon share the key, while icons built separately differ.
        EXPECT_EQ(record.GetIcon().isNull(), expected.isNull());
        if (!expected.isNull()) {
            EXPECT_EQ(record.GetIcon().cacheKey(), expected.cacheKey());
        }
        // Only the first record of a command takes the command's action.
        EXPECT_EQ(library->GetCurrentAction(), 0);
    }
}

TEST(UnReFunction, TheSecondRecordOfACommandTakesTheToolIconAndItsOwnText)
{
    Library* library = Library::GetInstance();
    ActionFrame frame;
    frame.texts = {{kCommand, "Sew"}, {kTool, "Pick"}};
    frame.icons[kCommand] = QIcon(QStringLiteral(":/command.png"));
    frame.icons[kTool] = QIcon(QStringLiteral(":/tool.png"));
    library->SetCurrentAction(kCommand);
    library->SetToolAction(kToolNumber, kTool);
    library->SetCurrent3DTool(kToolNumber);

    const UnReFunction first(nullptr, UnReKindGeneral, QStringLiteral("First"));
    // The order matters: building the first record used up the command's action, so this one falls
    // back to the tool. It keeps "Second" because a proposed text that is not empty beats the
    // tool's "Pick".
    const UnReFunction second(nullptr, UnReKindGeneral, QStringLiteral("Second"));
    EXPECT_EQ(first.GetText(), "Sew");
    EXPECT_EQ(first.GetIcon().cacheKey(), frame.icons[kCommand].cacheKey());
    EXPECT_EQ(second.GetText(), "Second");
    EXPECT_EQ(second.GetIcon().cacheKey(), frame.icons[kTool].cacheKey());
}

TEST(UnReFunction, EachRecordKindHasItsTextSideAndPrint)
{
    // Two of the factories below capture these by reference, so they must outlive the records made
    // in the loop.
    Transformer root;
    PatternList patterns;
    struct Case {
        // A factory instead of a finished record, so each record is built and destroyed within its
        // own turn of the loop.
        std::function<std::unique_ptr<UnReFunction>()> make;
        const char* text;
        int kind;
        const char* print;
    };
    // The general bases show the text they are given, while types such as UnReSelection bring a
    // fixed one. Kind and print are separate: UnReSelection is of the cloth kind, yet prints no "-
    // Cloth" line.
    const Case cases[] = {
        {[] { return std::make_unique<UnReFunction>(nullptr, UnReKindGeneral, "Plain"); }, "Plain", UnReKindGeneral,
         "O class Quilvane::UnReFunction\n"},
        {[] { return std::make_unique<UnReFunctionCloth>(nullptr); }, "", UnReKindCloth,
         "O class Quilvane::UnReFunctionCloth\n- Cloth\n"},
        {[] { return std::make_unique<UnReFunctionAvatar>(nullptr, "Pose"); }, "Pose", UnReKindAvatar,
         "O class Quilvane::UnReFunctionAvatar\n- Avatar\n"},
        {[] { return std::make_unique<UnReMultipleOperations>(nullptr, "Group"); }, "Group", UnReKindComposite,
         "O class Quilvane::UnReMultipleOperations\n"},
        {[] { return std::make_unique<UnReFunctionFromFile>(nullptr, "Mesh"); }, "Mesh", UnReKindCloth,
         "O class Quilvane::UnReFunctionFromFile\n- Cloth\n"},
        {[] {
             return std::make_unique<UnReSelection>(nullptr, std::vector<SelectedElement>{},
                                                    std::vector<SelectedElement>{});
         },
         "Select", UnReKindCloth, "O class Quilvane::UnReSelection\n"},
        {[] {
             return std::make_unique<UnReSelectionAvatar>(nullptr, std::vector<SelectedElement>{},
                                                          std::vector<SelectedElement>{});
         },
         "Select", UnReKindAvatar, "O class Quilvane::UnReSelectionAvatar\n"},
        {[] {
             return std::make_unique<UnReSelectionSetColorway>(nullptr, std::vector<SelectedElement>{},
                                                               std::vector<SelectedElement>{}, 0);
         },
         "Select", UnReKindCloth, "O class Quilvane::UnReSelectionSetColorway\n"},
        {[] {
             return std::make_unique<UnReChangeMode>(nullptr, 1, std::vector<SelectedElement>{},
                                                     std::vector<SelectedElement>{});
         },
         "Switch Mode", UnReKindCloth, "O class Quilvane::UnReChangeMode\n"},
        {[&] {
             return std::make_unique<UnReChangeOrder>(nullptr, std::make_unique<HierarchyDeposit>(&root),
                                                      std::make_unique<HierarchyDeposit>(&root), patterns);
         },
         "Edit Order", UnReKindGeneral, "O class Quilvane::UnReChangeOrder\n"},
        {[&] { return std::make_unique<UnReEditNameInObjectBrowser>(nullptr, &root, "a", "b"); }, "Edit Name",
         UnReKindGeneral, "O class Quilvane::UnReEditNameInObjectBrowser\n"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<UnReFunction> record = c.make();
        SCOPED_TRACE(c.print);
        EXPECT_EQ(record->GetText(), QString::fromUtf8(c.text));
        EXPECT_EQ(record->GetKind(), c.kind);
        EXPECT_EQ(QuilvanixTest::PrintedRecord(*record), c.print);
        // No ActionFrame is built in this test, so there is no action icon for a record to pick
        // up.
        EXPECT_TRUE(record->GetIcon().isNull());
    }
}

namespace {

// A command that added one item and took another out of a document list.
// The record deletes, when it dies, only the item the document does not hold
// at that moment.
class AddRemoveRecord : public UnReFunction {
public:
    // Expects the change to be made already, with the added item in the document and the removed
    // one out of it. The document is held by reference and must outlive the record.
    AddRemoveRecord(std::vector<std::unique_ptr<int>>& document, int* added, int* removed)
        : UnReFunction(nullptr, UnReKindGeneral, "Replace")
        , document(document)
        , added(added)
        , removed(removed)
    {
    }
    // Exactly one branch runs. A done record owns the removed item, an undone one the added item.
    // The flag lives in the base, which is still whole while this destructor runs.
    ~AddRemoveRecord() override
    {
        if (OwnsAddedItems())
            delete added;
        if (OwnsRemovedItems())
            delete removed;
    }
    // Counts the undo steps that really ran, so a refused Undo call can be told from one that was
    // carried out.
    int undone = 0;

protected:
    void UndoChange(Editor2D*) override
    {
        ++undone;
        Move(added, removed);
    }
    void RedoChange(Editor2D*) override { Move(removed, added); }

private:
    // Takes out out of the document (releasing it) and puts in in.
    void Move(int* out, int* in)
    {
        // Finds the item by address and swaps it in place, so the order of the document stays. If
        // the outgoing item is not there, nothing changes.
        for (auto& item : document) {
            if (item.get() == out) {
                // The release must come first. A reset alone would delete the outgoing item, which
                // the record now has to keep for the next step and for its destructor.
                item.release();
                item.reset(in);
            }
        }
    }
    std::vector<std::unique_ptr<int>>& document;
    int* added;
    int* removed;
};

} // namespace

TEST(UnReFunction, ARecordOwnsWhatTheDocumentDoesNotHoldWhenItDies)
{
    // Destroyed done, undone and redone: every item is freed exactly once
    // (the sanitizer build reports a double free or a leak).
    for (int steps = 0; steps < 3; ++steps) {
        SCOPED_TRACE(steps);
        std::vector<std::unique_ptr<int>> document;
        auto* removed = new int(1);
        auto* added = new int(2);
        // The command already ran: the document holds the added item.
        document.emplace_back(added);
        auto record = std::make_unique<AddRemoveRecord>(document, added, removed);
        EXPECT_TRUE(record->IsDone());
        if (steps >= 1)
            record->Undo(nullptr);
        if (steps >= 2)
            record->Redo(nullptr);
        EXPECT_EQ(record->IsDone(), steps != 1);
        // Undone, the document holds the removed item with value 1 and the record has to free the
        // 2. In the other two states it is the reverse.
        EXPECT_EQ(*document.front(), steps == 1 ? 1 : 2);
        // The record dies first and frees its item; the document frees the one it holds at the end
        // of the turn.
        record.reset();
    }
}

TEST(UnReFunction, UndoAndRedoOutOfTurnAreRefused)
{
    std::vector<std::unique_ptr<int>> document;
    auto* added = new int(2);
    document.emplace_back(added);
    // The record ends undone here, so it deletes the added 2, and the document, declared earlier
    // and thus destroyed later, frees the 1.
    AddRemoveRecord record(document, added, new int(1));
    // Must be in place before the first refused call, so that the assertions are counted.
    QuilvanixTest::ExpectAssertions assertions;
    record.Redo(nullptr);
    EXPECT_TRUE(record.IsDone());
    record.Undo(nullptr);
    record.Undo(nullptr);
    EXPECT_EQ(record.undone, 1);
    EXPECT_FALSE(record.IsDone());
    // One for the redo of a record that was still done, one for the second undo. The undo between
    // them is in turn and raises none.
    EXPECT_EQ(assertions.Count(), 2);
}

namespace {

// Compares exactly, which works because the points are only copied and never computed.
void ExpectPoint(vec2 point, float x, float y)
{
    EXPECT_EQ(point.x, x);
    EXPECT_EQ(point.y, y);
}

} // namespace

TEST(UnReFunctionCloth, UndoBringsBackTheBoxPointTheRecordWasMadeWithAndRedoTheMovedOne)
{
    // Without an editor there is no point to keep, so the record starts with the origin.
    ExpectPoint(UnReFunctionCloth(nullptr).GetKeptBoxPoint(), 0.0f, 0.0f);

    PatternEditor editor;
    editor.SetSelectionBoxReference(vec2(3.0f, 4.0f));
    editor.SetSelectionBoxPivot(vec2(3.0f, 4.0f));
    UnReFunctionCloth record(&editor, "Move");
    ExpectPoint(record.GetKeptBoxPoint(), 3.0f, 4.0f);

    // The user moves the box's point, then the pivot somewhere else.
    editor.SetSelectionBoxReference(vec2(7.0f, 8.0f));
    // Differs from the reference to show which of the two is kept: undo stores the reference (7,
    // 8), overwrites the pivot with the restored point, and (-1, -2) is lost.
    editor.SetSelectionBoxPivot(vec2(-1.0f, -2.0f));
    record.Undo(&editor);
    ExpectPoint(editor.GetSelectionBoxReference(), 3.0f, 4.0f);
    ExpectPoint(editor.GetSelectionBoxPivot(), 3.0f, 4.0f);
    // Undo is an exchange: the editor gets (3, 4) and the record takes (7, 8) in return, which is
    // what redo needs.
    ExpectPoint(record.GetKeptBoxPoint(), 7.0f, 8.0f);
    record.Redo(&editor);
    ExpectPoint(editor.GetSelectionBoxReference(), 7.0f, 8.0f);
    ExpectPoint(editor.GetSelectionBoxPivot(), 7.0f, 8.0f);

    // A double swap comes back to where it started.
    record.SwapSelectionBoxPoint(&editor);
    // The first swap put (3, 4) into the editor and (7, 8) into the record; this one turns both
    // round again. Called directly, the swaps do not pass through Undo and Redo.
    record.SwapSelectionBoxPointOnRedo(&editor);
    ExpectPoint(editor.GetSelectionBoxReference(), 7.0f, 8.0f);
    ExpectPoint(record.GetKeptBoxPoint(), 3.0f, 4.0f);
}

TEST(UnReFunctionCloth, AnotherKindOfEditorKeepsItsBoxAndTheRecordItsPoint)
{
    // A plain Editor2D, not a PatternEditor. The record still reads its point (1, 1) when built,
    // but the swap leaves such an editor alone.
    Editor2D sketch;
    sketch.SetSelectionBoxReference(vec2(1.0f, 1.0f));
    UnReFunctionCloth record(&sketch, "Move");
    // Moves the box away from the kept point, since a swap of two equal points would go unnoticed.
    sketch.SetSelectionBoxReference(vec2(5.0f, 6.0f));
    record.SwapSelectionBoxPoint(&sketch);
    ExpectPoint(sketch.GetSelectionBoxReference(), 5.0f, 6.0f);
    ExpectPoint(record.GetKeptBoxPoint(), 1.0f, 1.0f);
    // A null editor is accepted too and leaves the kept point as it was.
    record.SwapSelectionBoxPoint(nullptr);
    ExpectPoint(record.GetKeptBoxPoint(), 1.0f, 1.0f);
}
