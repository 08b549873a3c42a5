/*
 * Gives a panel its fixed object name and its theme colours once, when it is constructed.
 */
#include "KqWidget/KqSubFrame.h"

#include "KqWidget/FixedFrameStyle.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

KqSubFrame::KqSubFrame(QWidget* parent) : QFrame(parent)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // The three colours stand in the order of %2 to %4; %4 serves both the bottom and the right
    // border.
    ApplyFixedFrameStyle(this, QStringLiteral("frame_Sub"),
                         QStringLiteral("QFrame#%1 {background-color: %2; border: 1px solid; border-color: %3; "
                                        "border-bottom-color: %4; border-right-color: %4;}"),
                         {theme->bgPopup3DepthColor, theme->borderTopPopupColor, theme->borderBottomPopupColor});
}

KqSubFrame::~KqSubFrame() = default;

} // namespace Quilvane
