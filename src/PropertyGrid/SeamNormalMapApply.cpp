/*
 * Applies edits of seam normal-map rows so that one undo record covers all targets.
 * TakesSeamNormalMapPath tells whether an edit belongs here, and WriteSeamNormalMapWithUndo
 * carries it out. The normal maps are copied before the first write, since copies taken later
 * would already hold the new value.
 */
#include "PropertyGrid/SeamNormalMapApply.h"

#include <memory>

#include "PropertyGrid/KqSubPropertyItemT.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Sewing/SeamLineNormalMapProperty.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/UnRe/UnReSetSeamLineNormalMapProperty.h"

namespace Quilvane {

namespace PropertyApplyDetail {

namespace {

// The level of a normal-map change: the patterns under the seams are
// brought up to date in the cloth.
constexpr int kSeamNormalMapUpdateLevel = 4;

} // namespace

bool TakesSeamNormalMapPath(const KqSubPropertyItemT& item, bool recordUndo)
{
    const std::vector<Element*>& elements = item.GetSelectedElements();
    // The empty test guards front(). Only the first element's type is checked, not the rest of the
    // selection.
    return recordUndo && item.GetSeamNormalMap() && !elements.empty() &&
           dynamic_cast<SeamLinePairGroup*>(elements.front()) != nullptr;
}

void WriteSeamNormalMapWithUndo(KqSubPropertyItemT& item, const QString& actionText,
                                const std::vector<SeamLinePairGroup*>& targets,
                                const std::function<void(SeamLinePairGroup&)>& write)
{
    UnReSetSeamLineNormalMapProperty::Copies before;
    before.reserve(targets.size());
    for (SeamLinePairGroup* target : targets) {
        auto copy = std::make_unique<SeamLineNormalMapProperty>();
        // A null target gets an entry too, which keeps both lists aligned: with three targets and
        // the middle one null, before[2] still belongs to targets[2].
        copy->CopyFrom(target != nullptr ? target->GetNormalMap() : nullptr);
        before.push_back(std::move(copy));
    }
    for (SeamLinePairGroup* target : targets) {
        if (target == nullptr)
            continue;
        write(*target);
        NotifyDependents(item);
    }
    RefreshSeamLinePairGroups(targets);
    const PropertyPageContext& context = item.GetPageContext();
    // When nothing can be recorded, the written values stay and the views still redraw, but there
    // is no undo step.
    if (CanRecord(context)) {
        PushRecord(context,
                   std::make_unique<UnReSetSeamLineNormalMapProperty>(context.patternEditor, actionText, targets,
                                                                      std::move(before), kSeamNormalMapUpdateLevel));
    }
    RedrawViews(context, false);
}

} // namespace PropertyApplyDetail

} // namespace Quilvane
