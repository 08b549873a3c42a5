#include "ProgramContexts.h"

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

PropertyPageContext ProgramPageContext()
{
    Library* library = Library::GetInstance();
    return {library, library->GetPatternEditor(), library->GetMainFrame(), library->GetUndoStackHolder()};
}

DialogContext ProgramDialogContext()
{
    Library* library = Library::GetInstance();
    return {library, library->GetMainFrame(), library->GetUndoStackHolder()};
}

} // namespace Quilvane
