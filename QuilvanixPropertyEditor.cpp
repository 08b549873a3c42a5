/*
 * Holds the property editor's entry points, which do nothing when called.
 */
#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::CreatePropertyEditorDock() {}

void Quilvanix::AddPropertyPage(const QString&, QWidget*, PropertyEditorUtil*) {}

} // namespace Quilvane
