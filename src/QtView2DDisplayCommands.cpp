// The commands of the 2D window that switch what it draws and how its tools
// snap: each copies its action's checked state into one flag and redraws.
// None of them is a step of the undo stack.

#include <QAction>

#include "QtView2D.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

// Turns the checked state of menu and toolbar actions into display and snapping settings. Most
// slots name their action and go through ToggleDisplayBit, for a bit of the editor's flag word, or
// ToggleEditorFlag, for a setting with its own setter; both read the state with
// IsDisplayActionChecked and then refresh. The grid and smart guide settings are static and work
// without an editor. Switching the grid or shape snapping also makes the editor the selected
// object, through OnPatterneditorProperty.
const char* const kSource = "QtView2DDisplayCommands";

// Bits of the editor's display flag word.
constexpr uint32_t kPatternTextureBit = 0x00000001u;
constexpr uint32_t kMeshBit = 0x00000002u;
constexpr uint32_t kPickedPointBit = 0x00000010u;
constexpr uint32_t kGrainLineBit = 0x00000100u;
constexpr uint32_t kStitchLinesBit = 0x00100000u;
// OnShow2dSeamline and OnShowBlockSewing both write this bit, and so does OnCheckSewingLength in
// QtView2DDistributeCommands.cpp, through a constant of its own. The two values must stay equal,
// and the slot that ran last decides the bit.
constexpr uint32_t kSeamLinesBit = 0x00200000u;
constexpr uint32_t kPuckeringBit = 0x00400000u;
constexpr uint32_t kAnnotationBit = 0x04000000u;
constexpr uint32_t kSymmetryLinesBit = 0x10000000u;
constexpr uint32_t kGradingBit = 0x40000000u;

void SetDisplayBit(PatternEditor& editor, uint32_t bit, bool on)
{
    if (on)
        editor.SetDisplayFlagBits(bit);
    else
        editor.ClearDisplayFlags(bit);
}

} // namespace

// The sender counts only if it carries the given object name; otherwise the action is looked up by
// that name. A slot reached from another action, or called directly, when sender() is null, so
// still reads the state of its own action. An action that cannot be found counts as unchecked.
bool QtView2D::IsDisplayActionChecked(const char* name) const
{
    const QAction* action = qobject_cast<const QAction*>(sender());
    if (action == nullptr || action->objectName() != QLatin1String(name))
        action = FindToolAction(name);
    return action != nullptr && action->isChecked();
}

// The bit follows the checked state and is not flipped, so a second call with the same state
// changes nothing.
void QtView2D::ToggleDisplayBit(const char* name, uint32_t bit)
{
    if (m_PatternEditor == nullptr)
        return;
    SetDisplayBit(*m_PatternEditor, bit, IsDisplayActionChecked(name));
    Refresh();
}

// set is called at once and with an existing editor, so the lambdas passed in can take a reference
// and need no captures.
void QtView2D::ToggleEditorFlag(const char* name, const std::function<void(PatternEditor&, bool)>& set)
{
    if (m_PatternEditor == nullptr)
        return;
    set(*m_PatternEditor, IsDisplayActionChecked(name));
    Refresh();
}

void QtView2D::OnViewGrid()
{
    // The grid belongs to every 2D tool: it is shown without a document too.
    PatternWindowSnappingBase::SetGridVisible(IsDisplayActionChecked("action_ViewGrid"));
    Refresh();
}

void QtView2D::OnActivateGrid()
{
    // Applied even without an editor; only the property step at the end needs one, and it returns
    // by itself.
    PatternWindowSnappingBase::SetGridOn(IsDisplayActionChecked("action_ActivateGrid"));
    Refresh();
    OnPatterneditorProperty();
}

void QtView2D::OnActivateSmartGuideSnapping()
{
    // Unlike the grid and shape snapping switches, this one leaves the selection as it is.
    PatternWindowSnappingBase::SetSmartGuideSnappingOn(IsDisplayActionChecked("action_Smart_Guide"));
    Refresh();
}

void QtView2D::OnActivateSnapping()
{
    if (m_PatternEditor == nullptr)
        return;
    // Shape snapping is kept by the editor, which is why this slot stops without one while the
    // grid slots go on.
    m_PatternEditor->SetShapeSnappingOn(IsDisplayActionChecked("action_ActivateSnapping"));
    Refresh();
    OnPatterneditorProperty();
}

void QtView2D::OnPatterneditorProperty()
{
    // The grid and snapping settings are properties of the editor itself.
    if (m_PatternEditor == nullptr)
        return;
    // The old selection goes first, so that patterns do not stay selected beside the editor. The
    // frame is synced last, once the new selection stands. A user who switches the grid or shape
    // snapping therefore loses the selection made before.
    Library::GetInstance()->ClearSelection();
    m_PatternEditor->SelectUnlessLinkedSelected();
    if (MainFrameBase* frame = GetFrame())
        frame->SyncSelection(m_PatternEditor);
}

void QtView2D::OnShowPatternTexture()
{
    ToggleDisplayBit("action_ShowPatternTexture", kPatternTextureBit);
}

void QtView2D::OnShowMesh()
{
    ToggleDisplayBit("action_ShowMesh", kMeshBit);
}

void QtView2D::OnShowPickedPoint()
{
    ToggleDisplayBit("actionShow_PickedPoint", kPickedPointBit);
}

void QtView2D::OnShowGrainLine()
{
    // A missing action would otherwise just read as unchecked and switch the grain lines off
    // without a sign.
    kqAssert(FindToolAction("actionShow_GrainLine") != nullptr, kSource, __LINE__);
    ToggleDisplayBit("actionShow_GrainLine", kGrainLineBit);
}

void QtView2D::OnShowStitchLines()
{
    ToggleDisplayBit("actionShow_Stitch_Lines", kStitchLinesBit);
}

void QtView2D::OnShow2dSeamline()
{
    ToggleDisplayBit("action_Show2DSeamLine", kSeamLinesBit);
}

void QtView2D::OnShowPuckering()
{
    // The 3D window's puckering action reaches this slot too; the 2D one
    // decides.
    ToggleDisplayBit("actionShow_2D_Puckerings", kPuckeringBit);
}

void QtView2D::OnShowAnnotation()
{
    ToggleDisplayBit("actionShow_Annotation", kAnnotationBit);
}

void QtView2D::OnShowSymmetricPan()
{
    ToggleDisplayBit("actionShow_Symmetric_Instance", kSymmetryLinesBit);
}

void QtView2D::OnShowOuterSeamAllowance()
{
    ToggleEditorFlag("actionShow_Outer_Seam_Allowance",
                     [](PatternEditor& editor, bool on) { editor.ShowOuterSeamAllowance(on); });
}

void QtView2D::OnGradingView()
{
    ToggleDisplayBit("action_Show_Grading", kGradingBit);
}

void QtView2D::OnShowLineLength()
{
    // The string must equal the action's object name, while the constant picks the switch in the
    // editor. The measure and seam line length slots below work the same way.
    ToggleEditorFlag("action_ShowLineLength",
                     [](PatternEditor& editor, bool on) { editor.SetViewSwitch(PatternEditor::kShowLineLengths, on); });
}

void QtView2D::OnShow2DMeasure()
{
    ToggleEditorFlag("action_Show2DMeasure",
                     [](PatternEditor& editor, bool on) { editor.SetViewSwitch(PatternEditor::kMeasureFeedback, on); });
}

void QtView2D::OnShowSeamLineLength()
{
    ToggleEditorFlag("actionShow_Seam_Line_Length", [](PatternEditor& editor, bool on) {
        editor.SetViewSwitch(PatternEditor::kShowSeamLineLengths, on);
    });
}

void QtView2D::OnShowPatternName()
{
    // The 3D window's pattern-name action reaches this slot too; the 2D one
    // decides.
    ToggleEditorFlag("actionShow_Pattern_Name", [](PatternEditor& editor, bool on) { editor.SetShowPatternNames(on); });
}

void QtView2D::OnShowMemo()
{
    ToggleEditorFlag("action_2D_Show_Memo", [](PatternEditor& editor, bool on) { editor.SetShowMemo(on); });
}

void QtView2D::OnViewDummyShape()
{
    // The action is named after base lines but drives the dummy shapes, so a search for either
    // name alone misses half of the link.
    ToggleEditorFlag("actionShow_Base_Line", [](PatternEditor& editor, bool on) { editor.ShowDummyShapes(on); });
}

void QtView2D::OnShowReferenceLine()
{
    ToggleEditorFlag("action_Show_Reference_Line",
                     [](PatternEditor& editor, bool on) { editor.ShowReferenceLines(on); });
}

void QtView2D::OnShowCutLine2D()
{
    ToggleEditorFlag("actionShow_CutLine_2D", [](PatternEditor& editor, bool on) { editor.ShowCutLines2D(on); });
}

void QtView2D::OnShowUVGuide()
{
    ToggleEditorFlag("actionShow_UVGuide", [](PatternEditor& editor, bool on) { editor.SetShowUVGuide(on); });
}

// The state arrives as an argument here, so no action is looked up by name.
void QtView2D::OnShowBlockSewing(bool shown)
{
    if (m_PatternEditor == nullptr)
        return;
    // The editor stores the opposite sense: shown becomes 0, hidden becomes 1.
    m_PatternEditor->SetHideModularSewing(shown ? 0 : 1);
    // The sewing modes keep the sewing display as they set it.
    if (!m_PatternEditor->IsSewingMode())
        SetDisplayBit(*m_PatternEditor, kSeamLinesBit, !shown);
    Refresh();
}

} // namespace Quilvane
