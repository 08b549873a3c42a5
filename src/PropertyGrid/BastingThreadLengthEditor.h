#pragma once

#include <vector>

#include <QString>

#include "PropertyGrid/KqDoubleSpinbox.h"
#include "Source/PatternEditor/Sewing/Basting.h"

class QWidget;

namespace Quilvane {

// The thread-length row of the basting page: a real spin box over the
// bastings' thread length in the display unit that accepts 0. A basting
// holds one length per point pair and shows its first pair's; the row reads
// as mixed when any two pairs of the selection differ, and its undo record
// keeps every pair's own length in millimetres, so that undo gives each pair
// back what it held rather than the first pair's length for all.
class BastingThreadLengthEditor : public KqDoubleSpinboxT<Basting, float> {
public:
    BastingThreadLengthEditor(const QString& caption, QWidget* parent);

    // Commits the field's value and shows the selection again, no longer
    // mixed.
    void OnEditingFinished() override;
    // Return or Enter over two or more selected elements: when a pair of a
    // selected basting holds another value than the field shows (exactly,
    // not at the shown decimals), the shown value goes to all of them.
    void CommitIfDifferent() override;

    // Gives the value to the selected bastings as one undo step named by the
    // caption.
    void Commit(float value);

private:
    // Whether a pair of the selected bastings holds another length than the
    // value, compared in the display unit.
    bool AnyPairDiffers(float value) const;
};

} // namespace Quilvane
