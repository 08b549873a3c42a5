#include "Dialog/DialogImportOBJ.h"

namespace Quilvane {

void DialogImportOBJ::OnClickedThinRadioButton() {}
void DialogImportOBJ::OnClickedThickRadioButton() {}
void DialogImportOBJ::OnSelectMeasureUnit() {}
void DialogImportOBJ::OnCheckAutoScale() {}
void DialogImportOBJ::OnChangeXYZ(int) {}
void DialogImportOBJ::OnSelectFps() {}
void DialogImportOBJ::OnChangeLoadObjectTypeButtonGroup(QAbstractButton*) {}
void DialogImportOBJ::OnFbxExportMeshMessage() {}
void DialogImportOBJ::OnChangedTranslationComboBox(int) {}
void DialogImportOBJ::OnSetFrameRelativeSampleMaxValue() {}
void DialogImportOBJ::OnSetFrameRelativeSampleEnabled() {}
void DialogImportOBJ::OnTransitionChangedCheckState(int) {}
void DialogImportOBJ::OnMatchgUVLayoutCheckState() {}
void DialogImportOBJ::OnTextureBakeCheckState() {}
void DialogImportOBJ::OnSetFillTextureSeamValue() {}
void DialogImportOBJ::OnTextureBakeSavePath() {}

} // namespace Quilvane
