/*
 * Maps a one-character code or an element's type number to the call that updates the matching
 * panel list; codes and types without a case are ignored.
 */
#include "Source/GuiBase/MainFrameBase.h"

#include "Source/Ingredient/Element.h"

namespace Quilvane {

MainFrameBase::MainFrameBase() = default;

MainFrameBase::~MainFrameBase() = default;

void MainFrameBase::UpdateLibraryListByCode(char code)
{
    switch (code) {
    case '"': RebuildFabricList(true); break;
    case '*': RebuildTopStitchStyleList(); break;
    case '>': RebuildPuckeringStyleList(); break;
    default: break;
    }
}

void MainFrameBase::RefreshLibraryListOfElement(Element* element)
{
    // A null element is accepted and refreshes nothing.
    if (element == nullptr)
        return;
    if (element->GetType() == 42)
        RefreshTopstitchStyleNames();
    else if (element->GetType() == 62)
        RefreshPuckeringNames();
}

} // namespace Quilvane
