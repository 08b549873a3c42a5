/*
 * Styles an inner panel at construction with a fixed object name and the colours the theme holds
 * at that moment.
 */
#include "KqWidget/KqSubInnerFrame.h"

#include "KqWidget/FixedFrameStyle.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

KqSubInnerFrame::KqSubInnerFrame(QWidget* parent) : QFrame(parent)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // border-color sets the four sides at once, so the bottom and right colours have to follow it.
    ApplyFixedFrameStyle(this, QStringLiteral("frame_SubInner"),
                         QStringLiteral("QFrame#%1 {background: %2; border: 1px solid; border-color: %3; "
                                        "border-bottom-color: %4; border-right-color: %4;}"),
                         {theme->bgBase2DepthColor, theme->borderTopPopupColor, theme->borderBottomPopupColor});
}

KqSubInnerFrame::~KqSubInnerFrame() = default;

} // namespace Quilvane
