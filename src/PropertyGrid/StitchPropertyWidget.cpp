#include "PropertyGrid/StitchPropertyWidget.h"

#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

namespace Quilvane {

StitchPropertyWidget::StitchPropertyWidget(const PropertyPageContext& pageContext, QWidget* parent, int index, int kind)
    : QWidget(parent)
    , PropertyEditorUtil(pageContext)
    , stitchIndex(index)
    , pageKind(kind)
{
    SetupPage(this, QStringLiteral("StitchProperty"), false);
    setWindowFlags(Qt::FramelessWindowHint);
    AddSpacer();
}

StitchPropertyWidget::~StitchPropertyWidget() = default;

void StitchPropertyWidget::SetSelection(const std::vector<Element*>& elements)
{
    PropertyEditorUtil::SetSelection(elements);
    setVisible(!elements.empty());
}

std::vector<StitchProperty*> StitchPropertyWidget::CollectEditedStitches() const
{
    return {};
}
std::vector<TopStitchStyleProperty*> StitchPropertyWidget::CollectSelectedStyles() const
{
    return {};
}
void StitchPropertyWidget::EnableRows(bool, bool, bool, bool) {}
void StitchPropertyWidget::RefreshThreadThicknessRow() {}
bool StitchPropertyWidget::SaveStitchPresetFile(const QString&)
{
    return false;
}
void StitchPropertyWidget::OpenOrSaveStitchPreset(int) {}
void StitchPropertyWidget::OnSTPChanged(int) {}
void StitchPropertyWidget::OnSelectedPreset(int) {}
void StitchPropertyWidget::OnSelectedStitchDistanceTab(int) {}
void StitchPropertyWidget::OnSelectedStitchOffset(int) {}
void StitchPropertyWidget::OnSelectedSPI(int) {}
void StitchPropertyWidget::OnSelectedPickStitch(int) {}
void StitchPropertyWidget::OnDistanceTabChangedByUser() {}
void StitchPropertyWidget::OnLengthChangedByUser() {}
void StitchPropertyWidget::OnThicknessChangedByUser() {}
void StitchPropertyWidget::OnStitchSpaceChangedByUser() {}
void StitchPropertyWidget::OnThreadThicknessChangedByUser() {}
void StitchPropertyWidget::OnOffsetChangedByUser() {}
void StitchPropertyWidget::OnObjFileChangedByUser(QString) {}
void StitchPropertyWidget::OnSelectedStitchNumberOfLines(int) {}
void StitchPropertyWidget::OnSelectedStitchDistance(int) {}
void StitchPropertyWidget::OnDistanceChangedByUser() {}
void StitchPropertyWidget::OnPropertyChange() {}
void StitchPropertyWidget::OnColorChange() {}
void StitchPropertyWidget::OnPuckeringTextureImageChanged(QString) {}
void StitchPropertyWidget::OnThreadThicknessUnitIndexChanged(int) {}
void StitchPropertyWidget::OnPressOpen() {}
void StitchPropertyWidget::OnPressSave() {}
void StitchPropertyWidget::PushBackUndoStack(const QString&, std::vector<StitchProperty*> stp_list,
                                             std::vector<StitchProperty*> last_stp_list, bool)
{
    for (StitchProperty* stitch : stp_list)
        delete stitch;
    for (StitchProperty* stitch : last_stp_list)
        delete stitch;
}
void StitchPropertyWidget::PushBackUndoStack(const QString&, StitchProperty*, StitchProperty* last_stp, bool)
{
    delete last_stp;
}
void StitchPropertyWidget::PushBackUndoStack(const QString& actionExplanation, StitchProperty* stp)
{
    PushBackUndoStack(actionExplanation, stp, new StitchProperty(), false);
}
void StitchPropertyWidget::OnFaceChangedByUser(int) {}
void StitchPropertyWidget::OnNormalMapTriggered(bool) {}

} // namespace Quilvane
