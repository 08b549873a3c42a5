#pragma once

#include <vector>

#include <QString>

#include "PropertyGrid/KqDoubleSpinbox.h"
#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/TackLine.h"

class QWidget;

namespace Quilvane {
class Library;
}

namespace Quilvane {

// The thread-length row of the tack pages: a real spin box over the thread
// length of the selected E (a basting, or a line of a line tack) in the
// display unit, which accepts 0. Every tack holds one length per point pair
// and E shows the first one; the row reads as mixed when any two pairs of
// the selection differ, and its undo record keeps every pair's own length in
// millimetres (E::GetPairThreadLengths), so that undo gives each pair back
// what it held rather than the first pair's length for all.
template <class E>
class ThreadLengthEditorT : public KqDoubleSpinboxT<E, float> {
public:
    // Captioned, ranged and rounded for the library's display unit, which
    // is fixed for the run before the pages are built (millimetres without
    // a library).
    ThreadLengthEditorT(Library* library, QWidget* parent);

    // The caption for a length-unit code: millimetre (4), centimetre (3),
    // and inch for every other code.
    static QString Caption(int unitCode);

    // Commits the field's value and shows the selection again, no longer
    // mixed.
    void OnEditingFinished() override;
    // Return or Enter over two or more selected elements: when a pair of a
    // selected E holds another value than the field shows (exactly, not at
    // the shown decimals), the shown value goes to all of them.
    void CommitIfDifferent() override;

    // Gives the value to the selected E as one undo step named by the
    // caption.
    void Commit(float value);

private:
    // Whether a pair of the selected E holds another length than the value,
    // compared in the display unit.
    bool AnyPairDiffers(float value) const;
};

extern template class ThreadLengthEditorT<Basting>;
extern template class ThreadLengthEditorT<TackLine>;

using BastingThreadLengthEditor = ThreadLengthEditorT<Basting>;
using LineTackThreadLengthEditor = ThreadLengthEditorT<TackLine>;

} // namespace Quilvane
