#include "Dialog/DialogImportOBJ.h"

namespace Quilvane {

void DialogImportOBJ::OnSelectAllPatterns(int) {}
void DialogImportOBJ::OnSelectAllAvatars(int) {}
void DialogImportOBJ::OnSelectTrims(int) {}
void DialogImportOBJ::OnSelectAllTrims(int) {}
void DialogImportOBJ::OnChangeStateListWidgetItem(QListWidgetItem*) {}
void DialogImportOBJ::OnClickedListWidgetItem(QListWidgetItem*) {}
void DialogImportOBJ::OnChangeVisibleStatus(bool) {}
void DialogImportOBJ::OnChangeVisibleStatusForTrimObject(bool) {}
void DialogImportOBJ::OnChangeShapeListWidgetItem(QListWidgetItem*) {}
void DialogImportOBJ::OnSelectionChangedListWidgetPatternItem() {}

} // namespace Quilvane
