// Linking the selected patterns as symmetric twins or instances of each
// other, as one step.

#include <memory>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

// Which side a pattern lies on is judged by its bounding box centre alone. The shape must not be
// null.
float CentreX(Shape2D* shape)
{
    return shape->GetBoundingBoxCenter().x;
}

} // namespace

// Symmetry links one to one, so a pattern that has found a partner drops out of further tries,
// while instances are tried between all pairs. The flag withSewing has no effect on instances, and
// there the current pattern only serves to end the call early when it is null.
void PatternEditor::InstantiateOrSymmetrize(Shape2D* current, bool symmetrize, bool withSewing)
{
    Shape2D* picked = current != nullptr ? current->GetOwnerPattern() : nullptr;
    if (picked == nullptr)
        picked = current;
    if (picked == nullptr)
        return;

    std::vector<Transformer*> selected;
    CollectSelectedTransformers(selected);
    std::vector<Shape2D*> list;
    // A transformer that is not a shape leaves a null entry, which both branches must rule out
    // before they use it.
    for (Transformer* transformer : selected)
        list.push_back(dynamic_cast<Shape2D*>(transformer));

    const QString text = !symmetrize  ? Tr("Instantiation")
                         : withSewing ? Tr("Symmetrization (with Sewing)")
                                      : Tr("Symmetrization");
    auto composite = std::make_unique<UnReMultipleOperations>(this, text);

    // A selection of fewer than two patterns links nothing and is reported
    // like any other pattern left unlinked.
    if (symmetrize) {
        // An entry turns true when nothing is left to do for it: it is null, it already has a
        // twin, or it is linked below. Whatever is still false at the end brings up the message.
        std::vector<bool> done(list.size(), false);
        // The current pattern's place in the list; past its end when the
        // current pattern is not selected.
        size_t f = list.size();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == nullptr || GetSymmetryTwin<Shape2D>(list[i], false) != nullptr)
                done[i] = true;
            if (list[i] == picked)
                f = i;
        }
        bool partnerRight = false;
        for (size_t i = 0; i < list.size(); ++i) {
            if (done[i] || i == f)
                continue;
            if (Pattern::LinkAsSymmetryOrInstance(picked, list[i], true, withSewing, 0, composite.get())) {
                done[i] = true;
                if (f < done.size())
                    done[f] = true;
                // With the current pattern at 0 and its partner at 100, a later pair at 20 and 80
                // takes the one at 20 as its source. If no partner is found this stays false, and
                // the pattern with the larger x is the source.
                partnerRight = CentreX(list[i]) > CentreX(picked);
                break;
            }
        }
        for (size_t j = 0; j < list.size(); ++j) {
            if (done[j])
                continue;
            // Testing done[j] ends the search at the first link, so this loop gives a pattern at
            // most one partner. A refused pair leaves both open for later tries.
            for (size_t k = j + 1; k < list.size() && !done[j]; ++k) {
                if (done[k])
                    continue;
                const float xj = CentreX(list[j]);
                const float xk = CentreX(list[k]);
                // The source lies on the current pattern's side, opposite
                // its partner.
                bool sourceIsJ = partnerRight ? xj < xk : xj > xk;
                if (xj == xk)
                    sourceIsJ = false;
                Shape2D* source = sourceIsJ ? list[j] : list[k];
                Shape2D* target = sourceIsJ ? list[k] : list[j];
                if (Pattern::LinkAsSymmetryOrInstance(source, target, true, withSewing, 0, composite.get()))
                    done[j] = done[k] = true;
            }
        }
        for (bool entry : done) {
            if (!entry) {
                ShowMessageBox(Tr("Some Patterns cannot be Symmetrized. Symmetrization can only be applied to "
                                  "mirrored Patterns."));
                break;
            }
        }
    } else {
        // Three patterns give the pairs 0-1, 0-2 and 1-2. A refused pair does not stop the others.
        for (size_t i = 0; i < list.size(); ++i) {
            for (size_t k = i + 1; k < list.size(); ++k) {
                if (list[i] != nullptr && list[k] != nullptr)
                    Pattern::LinkAsSymmetryOrInstance(list[i], list[k], false, false, 0, composite.get());
            }
        }
        bool anyPattern = false;
        for (Shape2D* shape : list) {
            auto* pattern = dynamic_cast<Pattern*>(shape);
            if (pattern == nullptr)
                continue;
            anyPattern = true;
            if (!static_cast<Instance*>(pattern)->IsLinked()) {
                ShowMessageBox(Tr("Instance cannot be applied. Patterns must be identical."));
                break;
            }
        }
        // An empty selection, or one without any pattern, passes the loop above silently and is
        // reported here.
        if (!anyPattern)
            ShowMessageBox(Tr("Instance cannot be applied. Patterns must be identical."));
    }

    // When nothing was linked the composite is dropped, so no empty step lands on the undo stack.
    if (composite->Count() > 0)
        AddUndo(std::move(composite));
}

} // namespace Quilvane
