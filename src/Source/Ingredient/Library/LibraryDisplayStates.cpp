// The display states that the Library keeps between runs in the settings.
#include "Source/Ingredient/Library/Library.h"

#include <QCoreApplication>

#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/LibraryViewStates.h"

namespace Quilvane {

bool Library::LoadDisplayStatesWithApplication()
{
    // Without an application object the settings store has no name.
    if (QCoreApplication::instance() == nullptr)
        return false;
    viewStates->clothDisplayState.Load();
    viewStates->avatarDisplayState.LoadSettings();
    return true;
}

void Library::LoadDisplayStates()
{
    viewStates->clothDisplayState.Load();
    viewStates->avatarDisplayState.LoadSettings();
    displayStatesLoaded = true;
}

void Library::SaveDisplayStates()
{
    if (displayStatesLoaded)
        viewStates->clothDisplayState.Save();
    if (avatarManager)
        avatarManager->SaveDisplayState();
    else if (displayStatesLoaded)
        viewStates->avatarDisplayState.SaveSettings();
}

} // namespace Quilvane
