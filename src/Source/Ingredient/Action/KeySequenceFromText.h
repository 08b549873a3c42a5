#pragma once

#include <QKeySequence>
#include <QString>

namespace Quilvane {

// The key sequence an action gets for a stored shortcut text (portable text,
// "Ctrl+Shift+S"). The divided gizmo takes the single keys Q, W and E for its
// move, rotate and scale handles, so under it those give no sequence; a
// stored or shown "Q" stays as it is, only the action goes without it.
QKeySequence KeySequenceFromText(const QString& text, bool dividedGizmo);

} // namespace Quilvane
