/*
 * Forwards the parent to the base list and passes null second.
 */
#include "Dialog/AvatarEditorListCtrl.h"

namespace Quilvane {

AvatarEditorListCtrl::AvatarEditorListCtrl(QWidget* parent) : SelectTreeCtrl(parent, nullptr) {}

} // namespace Quilvane
