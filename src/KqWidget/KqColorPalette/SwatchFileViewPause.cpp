/*
 * Ties a pause of the main frame's view interaction to an object's lifetime, looking the frame up
 * separately at each end.
 */
#include "KqWidget/KqColorPalette/SwatchFileViewPause.h"

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

MainFrameBase* Frame()
{
    return Library::HasInstance() ? Library::GetInstance()->GetMainFrame() : nullptr;
}

} // namespace

SwatchFileViewPause::SwatchFileViewPause()
{
    if (MainFrameBase* frame = Frame()) {
        frame->SuspendViewInteraction();
        suspended = true;
    }
}

SwatchFileViewPause::~SwatchFileViewPause()
{
    // The flag keeps the calls paired: a frame that appeared only after construction was never
    // suspended, so it is not resumed.
    if (MainFrameBase* frame = Frame(); suspended && frame != nullptr)
        frame->ResumeViewInteraction();
}

} // namespace Quilvane
