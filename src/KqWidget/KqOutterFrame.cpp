/*
 * Styles the panel's frame in its constructor: the background and the one-pixel border take their
 * colours from the shared theme, read once as the frame is built.
 */
#include "KqWidget/KqOutterFrame.h"

#include "KqWidget/FixedFrameStyle.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

KqOutterFrame::KqOutterFrame(QWidget* parent) : QFrame(parent)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    ApplyFixedFrameStyle(this, QStringLiteral("frame_Outter"),
                         QStringLiteral("QFrame#%1 {background: %2; border: 1px solid %3;}"),
                         {theme->bgBase1DepthColor, theme->borderBaseNormalColor});
}

KqOutterFrame::~KqOutterFrame() = default;

} // namespace Quilvane
