#include "Source/Ingredient/Action/KeySequenceFromText.h"

namespace Quilvane {

QKeySequence KeySequenceFromText(const QString& text, bool dividedGizmo)
{
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (!dividedGizmo || sequence.count() != 1)
        return sequence;
    // Only the bare keys: Ctrl+Q and the like stay the action's.
    const int key = sequence[0].toCombined();
    if (key == Qt::Key_Q || key == Qt::Key_W || key == Qt::Key_E)
        return {};
    return sequence;
}

} // namespace Quilvane
