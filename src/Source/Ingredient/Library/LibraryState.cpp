// The Library's property records, application mode, tool tests and state
// flags.
#include "Source/Ingredient/Library/Library.h"

#include <algorithm>
#include <cmath>

#include "Source/Common/KqAssert.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Library/LibrarySimulationState.h"
#include "Source/Ingredient/Simulate/Controller.h"

namespace Quilvane {

namespace {

// Null until SetPatternEditorModeQuery is called; GetPatternEditorMode then answers
// kNoPatternEditorMode.
PatternEditorModeQuery patternEditorModeQuery = nullptr;
bool (*glContextQuery)() = nullptr;

// The 2D edit mode while there is no pattern editor.
constexpr int kNoPatternEditorMode = 9;

// Inclusive, compared as unsigned so that negative tools fail every test.
bool ToolInRange(int tool, unsigned first, unsigned last)
{
    // A tool of -1 turns into the largest unsigned value, which lies above every upper bound used
    // here.
    const auto t = static_cast<unsigned>(tool);
    return t >= first && t <= last;
}

// The 3D tool that mirrors a 2D edit mode (selecting, pinning, buttons,
// basting, tacking); -1 for a mode without one.
int ToolOfEditMode(int mode)
{
    // The numbers do not run in parallel throughout: 47 gives 32 and 48 gives 31, so the table
    // cannot be replaced by adding an offset.
    switch (mode) {
    case 35: return 16;
    case 36: return 17;
    case 37: return 18;
    case 38: return 19;
    case 45: return 29;
    case 46: return 30;
    case 47: return 32;
    case 48: return 31;
    case 66: return 25;
    case 67: return 23;
    default: return -1;
    }
}

template <class Key>
int FindAction(const std::map<Key, int>& actions, Key key)
{
    // 0 means no action, so a key stored with 0 is treated like a missing one.
    const auto it = actions.find(key);
    return it == actions.end() ? 0 : it->second;
}

} // namespace

void SetPatternEditorModeQuery(PatternEditorModeQuery query)
{
    patternEditorModeQuery = query;
}

// --- Simulation properties and presets. ---

unsigned Library::SetSimulationThreadCount(unsigned count)
{
    return simulationState->simulationProperties.SetThreadCount(count);
}

int Library::FindSimulationPreset(const QString& name) const
{
    // Position of the last "Custom" preset met, the fallback when no name matches. In a list of
    // Normal and Custom, a search for "Complete" returns 1. Without a Custom preset it stays -1,
    // which callers must check before indexing.
    int custom = -1;
    for (size_t i = 0; i < simulationState->simulationPresets.size(); ++i) {
        const SimulationProperties* preset = simulationState->simulationPresets[i].get();
        if (!preset)
            continue;
        // Tested before the fallback, so the first match wins and a search for "Custom" itself
        // ends here.
        if (preset->GetPresetName().compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
        if (preset->GetPresetName().compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0)
            custom = static_cast<int>(i);
    }
    return custom;
}

void Library::SelectCompleteSimulation()
{
    // Set before the search, so it holds even if no preset is found. Falling back to "Custom"
    // leaves it at 1 too, since UpdateSimulationPresetKind does not know that name.
    simulationState->simulationQuality = 1;
    const int index = FindSimulationPreset(QStringLiteral("Complete"));
    if (index >= 0)
        ApplySimulationPreset(*simulationState->simulationPresets[static_cast<size_t>(index)]);
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->ShowItemProperties(&simulationState->simulationProperties);
}

// --- Tool and mode tests. ---

bool Library::IsSelectOrPinTool() const
{
    return ToolInRange(interfaceState->current3DTool, 16, 19);
}
bool Library::IsSelectionTool() const
{
    return ToolInRange(interfaceState->current3DTool, 16, 17);
}
bool Library::IsPinTool() const
{
    return ToolInRange(interfaceState->current3DTool, 18, 19);
}
bool Library::IsLineTackTool() const
{
    return ToolInRange(interfaceState->current3DTool, 26, 28);
}
bool Library::IsLineTackOnPatternTool() const
{
    return interfaceState->current3DTool == 26;
}
bool Library::IsLineTackOnAvatarTool() const
{
    return interfaceState->current3DTool == 27;
}
bool Library::IsEditLineTackTool() const
{
    return interfaceState->current3DTool == 28;
}
bool Library::IsButtonTool() const
{
    // The four tools that ToolOfEditMode gives for edit modes 45 to 48.
    return ToolInRange(interfaceState->current3DTool, 29, 32);
}
bool Library::IsCutLineTool() const
{
    // Tool 43 counts as a cut line tool, yet neither the pattern test (39, 41) nor the avatar test
    // (40, 42) accepts it.
    return ToolInRange(interfaceState->current3DTool, 39, 43);
}
bool Library::IsCutLineOnPatternTool() const
{
    return interfaceState->current3DTool == 39 || interfaceState->current3DTool == 41;
}
bool Library::IsCutLineOnAvatarTool() const
{
    return interfaceState->current3DTool == 40 || interfaceState->current3DTool == 42;
}
bool Library::IsFlatteningTool() const
{
    return interfaceState->current3DTool == 44;
}

bool Library::HasCurrentGLContext()
{
    // Without an installed query the answer is false, as if no context were current.
    return glContextQuery != nullptr && glContextQuery();
}

void Library::SetGLContextQuery(bool (*query)())
{
    glContextQuery = query;
}

bool Library::HasSelection() const
{
    // The selection is gathered afresh on each call, so the cost is that of
    // CollectSelectedElements, not of reading a flag.
    std::vector<SelectedElement> selection;
    CollectSelectedElements(selection);
    return !selection.empty();
}

bool Library::HasAnimatedSkin() const
{
    return std::any_of(
        simulationState->controllers.begin(), simulationState->controllers.end(), [](const Controller* controller) {
            return controller && controller->GetType() == ELEMENT_SKIN_CONTROLLER && controller->IsAnimated();
        });
}

bool Library::IsKeyHeld(int key) const
{
    // Looked up with find, so asking about a key that was never recorded does not add it to the
    // map.
    const auto it = interfaceState->keyMap.find(key);
    return it != interfaceState->keyMap.end() && it->second;
}

bool Library::IsGizmoKeyHeld() const
{
    const QVariant type = ReadSettingValue(QStringLiteral("preference"), QStringLiteral("Etc/GizmoType"));
    // Reads the stored setting, not preferences->gizmoType. A missing setting counts as "Divided"
    // and selects P; any other text selects W.
    const bool divided = !type.isValid() || type.toString() == QLatin1String("Divided");
    return IsKeyHeld(divided ? Qt::Key_P : Qt::Key_W);
}

int Library::GetPatternEditorMode() const
{
    PatternEditor* editor = GetPatternEditor();
    return editor && patternEditorModeQuery ? patternEditorModeQuery(editor) : kNoPatternEditorMode;
}

int Library::GetCurrentCommandAction() const
{
    if (!interfaceState->mainFrame)
        return 0;
    // The 2D view is asked first and this branch always returns, so the 3D tool is not considered
    // while the 2D view has focus.
    if (interfaceState->mainFrame->Is2DViewFocused()) {
        const int mode = GetPatternEditorMode();
        // An action listed for the mode itself wins. Otherwise the mirrored 3D tool is tried: mode
        // 47 without an entry looks up tool 32.
        if (const int action = FindAction(interfaceState->modeActions, static_cast<short>(mode)))
            return action;
        const int tool = ToolOfEditMode(mode);
        return tool < 0 ? 0 : FindAction(interfaceState->toolActions, tool);
    }
    if (interfaceState->mainFrame->Is3DViewFocused()) {
        if (const int action = FindAction(interfaceState->toolActions, interfaceState->current3DTool))
            return action;
        // Reached when the current tool has no action. The map is ordered by tool number, so among
        // several checked actions the one with the lowest tool is returned.
        for (const auto& [tool, action] : interfaceState->toolActions) {
            if (action != 0 && interfaceState->mainFrame->IsActionChecked(action))
                return action;
        }
    }
    return 0;
}

// --- Plain values. ---

void Library::SetAutoSaveInterval(double minutes)
{
    // The clamp would let NaN through, since its comparisons all fail; the previous interval is
    // kept instead. Other values are brought into range: 0.2 becomes 0.5, and infinity becomes 60.
    if (std::isnan(minutes))
        return;
    preferences->autoSaveInterval = std::clamp(minutes, 0.5, 60.0);
}

float Library::GetUnitStep() const
{
    // Taken in the chosen unit, the centimetre and millimetre steps are the same length, 0.1 mm,
    // while the inch step is finer at 0.0254 mm.
    switch (preferences->lengthUnit) {
    case kUnitInch: return 0.001f;
    case kUnitCentimetre: return 0.01f;
    case kUnitMillimetre: return 0.1f;
    // A unit outside the three gives a step of 0, so code that divides by the step relies on the
    // preference holding one of them.
    default: kqAssert(false, "Source/Ingredient/LibraryState", __LINE__); return 0.0f;
    }
}

} // namespace Quilvane
