// Taking steam off patterns and toggling the seam taping of selected lines.

#include <algorithm>
#include <memory>
#include <utility>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReRemoveSteam.h"
#include "Source/PatternEditor/UnRe/UnReSeamTaping.h"

namespace Quilvane {

namespace {

// The hook is called only while both the main frame and the 2D view exist.
void Redraw2D()
{
    Library* library = Library::GetInstance();
    if (library->GetMainFrame() && library->GetView2D() && PatternEditor::GetEditModeWindowHooks().redraw2D)
        PatternEditor::GetEditModeWindowHooks().redraw2D();
}

// Keeps the order of first appearance and drops null, so callers can pass the result of a failed
// cast directly.
void AddOnce(std::vector<Pattern*>& patterns, Pattern* pattern)
{
    if (pattern && std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
        patterns.push_back(pattern);
}

} // namespace

// Puts the steam of the whole list under a single undo step. Patterns without strokes are left
// out, and if none had any, no undo step is added and the result is false, though the view is
// still redrawn.
bool PatternEditor::RemoveSteam(const std::vector<Pattern*>& patterns)
{
    std::vector<UnReRemoveSteam::PatternSteam> before;
    for (Pattern* pattern : patterns) {
        if (!pattern || pattern->listSteamStroke.empty())
            continue;
        // The capture has to come before the reset, as it is what the undo step receives.
        before.push_back(UnReRemoveSteam::Capture(*pattern));
        pattern->ResetSteam();
    }
    const bool cleared = !before.empty();
    if (cleared)
        AddUndo(std::make_unique<UnReRemoveSteam>(this, std::move(before)));
    Redraw2D();
    return cleared;
}

bool PatternEditor::RemoveAllSteam()
{
    std::vector<Pattern*> patterns;
    for (Shape2D* shape : GetPatterns())
        AddOnce(patterns, dynamic_cast<Pattern*>(shape));
    return RemoveSteam(patterns);
}

// Partners are cleared along with the selected patterns. When both halves of a pair are selected,
// AddOnce keeps them from being listed twice.
bool PatternEditor::RemoveSteamOfSelected()
{
    std::vector<Pattern*> selected;
    GetSelectedPatterns(selected);
    std::vector<Pattern*> patterns;
    for (Pattern* pattern : selected) {
        AddOnce(patterns, pattern);
        AddOnce(patterns, dynamic_cast<Pattern*>(pattern->GetPartner()));
    }
    return RemoveSteam(patterns);
}

// Flips the lines one by one instead of giving them a common state: of three selected lines with
// two taped, those two lose the tape and the third gains it. The whole toggle is one undo step.
bool PatternEditor::ToggleSeamTaping()
{
    UnReSeamTaping::Entries turningOff;
    UnReSeamTaping::Entries turningOn;
    Shape2D* first = nullptr;
    auto collect = [&](Shape2D* shape) {
        for (Line* line : shape->GetLineList()) {
            if (!line || !line->IsSelected())
                continue;
            if (!first)
                first = shape;
            (line->IsSeamTaping() ? turningOff : turningOn).emplace_back(shape, line);
        }
    };
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        collect(pattern);
        for (Shape2D* inner : pattern->listInnerShape) {
            // Of the inner shapes, only holes take part; selected lines on the others are ignored.
            if (inner && inner->IsHole())
                collect(inner);
        }
    }
    if (first) {
        if (MainFrameBase* frame = Library::GetInstance()->GetMainFrame())
            frame->SyncSelection(first);
    }
    if (turningOff.empty() && turningOn.empty())
        return false;
    // Both halves are taken before either changes: a line and its twin's
    // line may fall on different sides.
    UnReSeamTaping::Taping before = UnReSeamTaping::SetTaping(turningOff, false);
    UnReSeamTaping::Taping on = UnReSeamTaping::SetTaping(turningOn, true);
    for (UnReSeamTaping::LineTaping& taping : on) {
        // A line reported by both calls keeps its entry from the first. The second call ran after
        // taping had been switched off, so its entry could hold that intermediate state instead of
        // the one before the toggle.
        const bool seen = std::any_of(before.begin(), before.end(), [&](const UnReSeamTaping::LineTaping& kept) {
            return kept.lineId == taping.lineId;
        });
        if (!seen)
            before.push_back(std::move(taping));
    }
    UnReSeamTaping::Entries entries = std::move(turningOff);
    // The undo step gets the lines of both groups, matching the merged states passed beside them.
    entries.insert(entries.end(), turningOn.begin(), turningOn.end());
    AddUndo(std::make_unique<UnReSeamTaping>(this, entries, std::move(before)));
    return true;
}

} // namespace Quilvane
