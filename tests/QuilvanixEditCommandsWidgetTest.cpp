// The window's edit commands: which clipboard records a paste refuses, what
// copy, cut, paste and delete do by mode, undo and redo through the window,
// and the removal of every avatar.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "QtView2D.h"
#include "Quilvanix.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/GuiBase/AvatarWindowAction.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"
#include "View2DWidget.h"
#include "support/DocumentPatternEditor.h"
#include "support/SewnPatterns.h"
#include "support/SquarePattern.h"
#include "support/TestEnvironment.h"
#include "support/ValueMapBytes.h"
#include "support/widgets/WindowScene.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

const QString kButtons = QStringLiteral("Buttons/Buttonholes can only be copied and pasted within the same program "
                                        "window.");
const QString kInner =
    QStringLiteral("Internal Lines and Graphics can only be copied along with the Pattern it is applied to.");
const QString kUnreadable = QStringLiteral("The clipboard holds a copy that cannot be read. Nothing was pasted.");

class EditCommands : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        QuilvanixTest::InstallPatternEditorQueries();
        window = std::make_unique<Quilvanix>();
        QGuiApplication::clipboard()->clear();
    }

    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        Library* library = Library::GetInstance();
        library->SetPlayMode(PlayModeAnimation);
        library->SetCurrent3DTool(0);
        library->ClearSelection();
        editor().ClearCopyBuffer();
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }

    PatternEditor& editor() { return *window->Get2DViewWidget()->GetScene()->GetPatternEditor(); }

    // Squares side by side, added as one step, the last one selected.
    std::vector<Pattern*> AddPatterns(int count)
    {
        PatternList list(false);
        std::vector<Pattern*> made;
        for (int i = 0; i < count; ++i) {
            auto* pattern = new Pattern(QuilvanixTest::kSquare);
            pattern->TranslateByWorldOffset(vec2(200.0f * float(i), 0.0f));
            list.push_back(pattern);
            made.push_back(pattern);
        }
        editor().AddPatterns(list, false, nullptr);
        return made;
    }

    static void SelectOnly(Pattern* pattern)
    {
        Library::GetInstance()->ClearSelection();
        pattern->Select();
    }

    static void PutOnClipboard(const QByteArray& bytes)
    {
        auto* data = new QMimeData();
        data->setData(Quilvanix::GetCopyRecordFormat(), bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    std::unique_ptr<Quilvanix> window;
};

// The four keys the paste looks at, as a writer puts them.
KqVariantMap CopyRecord(unsigned int writer, bool button, bool onlyInner, bool onlyButton)
{
    KqVariantMap record;
    KqVariantMapInsert(record, "uiPID", KqVariantFromUInt(writer));
    KqVariantMapInsert(record, "uiVersion", KqVariantFromUInt(1000));
    KqVariantMapInsert(record, "bButton", KqVariantFromBool(button));
    KqVariantMapInsert(record, "bOnlyInnerShapeOrPrintTexture", KqVariantFromBool(onlyInner));
    KqVariantMapInsert(record, "bOnlyButton", KqVariantFromBool(onlyButton));
    return record;
}

} // namespace

TEST_F(EditCommands, AClipboardRecordThatCannotBePastedIsRefusedWithAMessageAndChangesNothing)
{
    const unsigned int own = ProgramVersion::GetInstance()->GetProcessId();
    const unsigned int other = own + 1;
    KqVariantMap withoutWriter = CopyRecord(other, false, false, false);
    KqVariantMapRemove(withoutWriter, "uiPID");
    KqVariantMap withoutFlag = CopyRecord(other, false, false, false);
    KqVariantMapRemove(withoutFlag, "bOnlyButton");
    const KqVariantMap writerAsText =
        QuilvanixTest::Replaced(CopyRecord(other, false, false, false), "uiPID", KqVariantFromString("4242"));
    const struct {
        const char* what;
        bool record;
        QByteArray bytes;
        int tool;
        bool foreign;
        bool accepted;
        QString message;
    } cases[] = {
        {"no record", false, {}, 0, false, true, {}},
        {"own record", true, QuilvanixTest::MapBytes(CopyRecord(own, true, true, true)), 32, false, true, {}},
        {"patterns of another window",
         true,
         QuilvanixTest::MapBytes(CopyRecord(other, false, false, false)),
         0,
         true,
         true,
         {}},
        {"buttons, no button tool",
         true,
         QuilvanixTest::MapBytes(CopyRecord(other, true, false, false)),
         0,
         true,
         true,
         {}},
        {"buttons under the button tool", true, QuilvanixTest::MapBytes(CopyRecord(other, true, false, false)), 32,
         true, false, kButtons},
        {"inner shapes alone", true, QuilvanixTest::MapBytes(CopyRecord(other, false, true, false)), 0, true, false,
         kInner},
        {"buttons alone", true, QuilvanixTest::MapBytes(CopyRecord(other, true, false, true)), 0, true, false,
         kButtons},
        {"not a record", true, QByteArray("copied by another program"), 0, true, false, kUnreadable},
        {"empty record", true, QByteArray(), 0, true, false, kUnreadable},
        {"no writer", true, QuilvanixTest::MapBytes(withoutWriter), 0, true, false, kUnreadable},
        {"writer as text", true, QuilvanixTest::MapBytes(writerAsText), 0, true, false, kUnreadable},
        {"a flag missing", true, QuilvanixTest::MapBytes(withoutFlag), 0, true, false, kUnreadable},
    };

    Pattern* pattern = AddPatterns(1).front();
    SelectOnly(pattern);
    editor().CopySelection(true);
    ASSERT_EQ(editor().GetCopiedPatternList().size(), 1u);
    const int mode = editor().GetEditMode();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->clear();
        if (c.record)
            PutOnClipboard(c.bytes);
        Library::GetInstance()->SetCurrent3DTool(c.tool);

        Messages().Reset();
        bool accepted = false;
        EXPECT_EQ(window->IsClipboardFromOtherProcess(accepted), c.foreign);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(Messages().Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});

        if (c.accepted)
            continue;
        // The commands refuse the same way and leave the buffer and mode.
        for (void (Quilvanix::*paste)() : {&Quilvanix::OnEditPaste, &Quilvanix::OnEditMirrorpaste}) {
            Messages().Reset();
            (window.get()->*paste)();
            EXPECT_EQ(Messages().Texts(), QStringList{c.message});
            EXPECT_EQ(editor().GetCopiedPatternList().size(), 1u);
            EXPECT_EQ(editor().GetEditMode(), mode);
        }
    }
}

TEST_F(EditCommands, PasteWithNothingCopiedDoesNothingAndSaysNothing)
{
    const int mode = editor().GetEditMode();
    window->OnEditPaste();
    window->OnEditMirrorpaste();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(editor().GetEditMode(), mode);
    EXPECT_FALSE(editor().IsPasteMirrored());
}

TEST_F(EditCommands, CopyDoesNothingInPlacementOnFabricWhileCutStillCopiesAndDeletes)
{
    const std::vector<Pattern*> patterns = AddPatterns(2);
    SelectOnly(patterns[1]);
    Library::GetInstance()->SetPlayMode(PlayModePlacementOnFabric);

    window->OnEditCopy();
    EXPECT_TRUE(editor().GetCopiedPatternList().empty());

    window->OnEditCut();
    EXPECT_EQ(editor().GetCopiedPatternList().size(), 1u);
    EXPECT_EQ(editor().GetPatterns().size(), 1u);
    EXPECT_EQ(editor().GetPatterns().front(), patterns[0]);
}

TEST_F(EditCommands, DeleteTakesTheSelectedPatternExceptInSketchMode)
{
    const struct {
        PlayMode mode;
        size_t left;
    } cases[] = {{PlayModeSketch, 2}, {PlayModeSimulation, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
        const std::vector<Pattern*> patterns = AddPatterns(2);
        SelectOnly(patterns[0]);
        Library::GetInstance()->SetPlayMode(c.mode);
        window->OnDelete();
        EXPECT_EQ(editor().GetPatterns().size(), c.left);
        Library::GetInstance()->ClearSelection();
    }
}

TEST_F(EditCommands, SymmetricPasteCopiesOnlyPatternsThatCanTakeAPartner)
{
    enum Link { None, Partners, Instances };
    const struct {
        const char* what;
        Link link;
        int selected; // of the two patterns, the first n
        QStringList messages;
        bool copied;
    } cases[] = {
        {"no selection", None, 0, {QStringLiteral("Please select a pattern.")}, false},
        {"a partner already", Partners, 1, {}, false},
        {"two instances of one another", Instances, 2, {}, false},
        {"a free pattern", None, 1, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor().ClearCopyBuffer();
        editor().SetPasteFlags(false, false, false);
        const std::vector<Pattern*> patterns = AddPatterns(2);
        if (c.link == Partners)
            static_cast<Symmetry*>(patterns[0])->SetPartner(patterns[1]);
        if (c.link == Instances)
            static_cast<Instance*>(patterns[0])->LinkWith(patterns[1]);
        Library::GetInstance()->ClearSelection();
        for (int i = 0; i < c.selected; ++i)
            patterns[static_cast<size_t>(i)]->Select();

        Messages().Reset();
        window->OnEditSymmetricpaste();
        EXPECT_EQ(Messages().Texts(), c.messages);
        EXPECT_EQ(editor().GetCopiedPatternList().size(), c.copied ? 1u : 0u);
        EXPECT_EQ(editor().IsPasteSymmetric(), c.copied);

        SymmetryPairVector unpaired;
        if (c.link == Partners)
            static_cast<Symmetry*>(patterns[0])->Unlink(unpaired);
        if (c.link == Instances)
            static_cast<Instance*>(patterns[0])->Unlink(true);
        Library::GetInstance()->ClearSelection();
        editor().ClearEditor();
        editor().ClothItems::DeleteAll();
    }
}

TEST_F(EditCommands, UndoRedoUndoOfAPatternFlagRestoresEachState)
{
    const std::vector<Pattern*> patterns = AddPatterns(2);
    patterns[0]->SetDisplayFlag(true);
    patterns[1]->SetDisplayFlag(false);
    const std::vector<bool> before = {true, false};
    patterns[0]->SetDisplayFlag(false);
    patterns[1]->SetDisplayFlag(true);
    editor().AddUndo(new UnReSetParameter<Pattern, bool>(&editor(), QStringLiteral("Solidify"), patterns, before,
                                                         &Pattern::GetDisplayFlag, &Pattern::SetDisplayFlag, 0,
                                                         nullptr));
    const auto flags = [&patterns] {
        return std::vector<bool>{patterns[0]->GetDisplayFlag(), patterns[1]->GetDisplayFlag()};
    };

    window->OnEditUndo();
    EXPECT_EQ(flags(), before);
    window->OnEditRedo();
    EXPECT_EQ(flags(), (std::vector<bool>{false, true}));
    window->OnEditUndo();
    EXPECT_EQ(flags(), before);
    // Undo in sketch mode without a sketch board leaves the garment's
    // history alone; redo there still reaches it.
    Library::GetInstance()->SetPlayMode(PlayModeSketch);
    window->OnEditUndo();
    EXPECT_EQ(flags(), before);
    window->OnEditRedo();
    EXPECT_EQ(flags(), (std::vector<bool>{false, true}));
}

TEST_F(EditCommands, DeleteAllAvatarsTakesEveryAvatarAsOneUndoableStep)
{
    QuilvanixTest::WindowAvatars avatars(*window);
    window->OnDeleteAllAvatars(); // nothing without a container
    avatars.avatars.AddAvatarRoot(new AvatarRoot(QStringLiteral("First")));
    avatars.avatars.AddAvatarRoot(new AvatarRoot(QStringLiteral("Second")));
    ASSERT_EQ(avatars.Count(), 2);

    window->OnDeleteAllAvatars();
    EXPECT_EQ(avatars.Count(), 0);
    window->OnEditUndo();
    EXPECT_EQ(avatars.Count(), 2);
}

namespace {

// A 3D tool in the middle of a gesture until it is reset.
class GestureTool : public AvatarWindowAction {
public:
    GestureTool() : AvatarWindowAction(nullptr, nullptr) {}
    bool HasPendingEdit() const override { return pending; }
    void ClearToolState() override { pending = false; }
    bool pending = false;
};

class EditCommandsWithGesture : public EditCommands {
protected:
    void SetUp() override
    {
        View3DBase::SetToolFactory(
            [](const View3DBase::EditModeTool&, View3DBase*) -> AvatarWindowAction* { return new GestureTool; });
        EditCommands::SetUp();
    }
    void TearDown() override
    {
        EditCommands::TearDown();
        window.reset();
        View3DBase::SetToolFactory(nullptr);
    }
};

} // namespace

TEST_F(EditCommandsWithGesture, TheFirstUndoOnlyEndsAGestureInProgressAndTheNextUndoesTheLastStep)
{
    auto* tool = dynamic_cast<GestureTool*>(window->Get3DView()->GetCameraAction());
    ASSERT_NE(tool, nullptr);
    const std::vector<Pattern*> patterns = AddPatterns(1);
    patterns[0]->SetDisplayFlag(false);
    editor().AddUndo(new UnReSetParameter<Pattern, bool>(&editor(), QStringLiteral("Solidify"), patterns, {true},
                                                         &Pattern::GetDisplayFlag, &Pattern::SetDisplayFlag, 0,
                                                         nullptr));
    const size_t position = editor().GetUndoPosition();

    tool->pending = true;
    window->OnEditUndo();
    EXPECT_FALSE(tool->pending);
    EXPECT_EQ(editor().GetUndoPosition(), position);
    EXPECT_FALSE(patterns[0]->GetDisplayFlag());

    window->OnEditUndo();
    EXPECT_EQ(editor().GetUndoPosition(), position - 1);
    EXPECT_TRUE(patterns[0]->GetDisplayFlag());
}
