#include "KqWidget/KqMeasureBox.h"

namespace Quilvane {

KqMeasureBox::KqMeasureBox(QWidget* parent)
    : KqOutterFrame(parent)
    , KqResizingWidgetInterface(this)
    , parentWidget(parent)
{
    hide();
}

KqMeasureBox::~KqMeasureBox() = default;

void KqMeasureBox::SetTarget(PatternEditor* boundEditor, Shape2D* shape, Measure2D* boundMeasure)
{
    editor = boundEditor;
    targetShape = shape;
    measure = boundMeasure;
}

void KqMeasureBox::UpdateMeasure() {}

void KqMeasureBox::ApplyLength(float /*length*/, int /*direction*/) {}

void KqMeasureBox::ConnectSignals() {}

void KqMeasureBox::DisconnectSignals() {}

void KqMeasureBox::OnValueChanged(double /*value*/) {}

void KqMeasureBox::OnClickedRadioButton() {}

void KqMeasureBox::SetupUi() {}

} // namespace Quilvane
