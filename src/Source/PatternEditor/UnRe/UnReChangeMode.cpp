/*
 * Switches the application between two play modes on undo and redo, and selects the elements that
 * belong to the side entered. A single mode field is enough, since each switch replaces it with
 * the mode being left. The two selections stay fixed and are picked by direction.
 */
#include "Source/PatternEditor/UnRe/UnReChangeMode.h"

#include <QCoreApplication>
#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/Editor2D.h"
#include "Source/PatternEditor/UnRe/UndoSelectionViews.h"

namespace Quilvane {

UnReChangeMode::UnReChangeMode(Editor2D* editor, int mode, std::vector<SelectedElement> before,
                               std::vector<SelectedElement> after)
    : UnReFunctionCloth(editor, QCoreApplication::translate("UnReFunction", "Switch Mode"))
    , mode(mode)
    , oldSelection(std::move(before))
    , newSelection(std::move(after))
{
}

QString UnReChangeMode::ModeName(int mode)
{
    switch (mode) {
    case PlayModeAnimation: return QStringLiteral("animation");
    case PlayModeSimulation: return QStringLiteral("simulation");
    case PlayModeSketch: return QStringLiteral("sketch");
    case PlayModePlacementOnFabric: return QStringLiteral("placement_on_fabric");
    case PlayModeColorway: return QStringLiteral("colorway");
    case PlayModeModularDesign: return QStringLiteral("modular_design");
    case PlayModeUVEditor: return QStringLiteral("uv_editor");
    // Switch then skips the mode change but still applies the selection.
    default: return {};
    }
}

void UnReChangeMode::Switch(Editor2D* editor, bool undo)
{
    Library* library = Library::GetInstance();
    // Read before the switch, which would overwrite it. With sketch held and simulation current,
    // undo enters sketch and holds simulation for redo.
    const int current = library->GetPlayMode();
    MainFrameBase* frame = editor ? editor->GetMainFrame() : nullptr;
    const QString name = ModeName(mode);
    if (frame && !name.isEmpty())
        frame->ChangeModeByName(name, false);
    mode = current;

    // Selected on top of what the mode switch left selected.
    const std::vector<SelectedElement>& selection = undo ? oldSelection : newSelection;
    for (const SelectedElement& entry : selection)
        entry.ApplyToElement();
    if (frame) {
        // The property page follows the first selected entry, or is given null when nothing was
        // selected.
        frame->ShowPropertiesOf(selection.empty() ? nullptr : selection.front().GetElement());
        RefreshListsAfterSelection(frame);
    }
    library->RedrawViews();
}

} // namespace Quilvane
