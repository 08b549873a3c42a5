// The autosave after edits: the Library keeps the settings and the clock,
// the main window writes the file.
#include <QtGlobal>

#include "Source/Ingredient/Library.h"

namespace Quilvane {

namespace {

Library::AutosaveWriter& Writer()
{
    static Library::AutosaveWriter writer = nullptr;
    return writer;
}

constexpr double kMillisecondsPerMinute = 60000.0;

} // namespace

void Library::SetAutosaveWriter(AutosaveWriter writer)
{
    Writer() = writer;
}

bool Library::AutosaveIfDue()
{
    if (!IsAutoSaveEnabled() || !Writer())
        return false;
    const double now = TickCountMilliseconds();
    if (now - GetLastAutoSaveTime() < GetAutoSaveInterval() * kMillisecondsPerMinute)
        return false;
    if (!Writer()(GetAutoSaveFileType())) {
        // The clock stays, so the next edit tries again.
        qWarning("Autosave failed; it is tried again after the next edit");
        return false;
    }
    SetLastAutoSaveTime(now);
    return true;
}

} // namespace Quilvane
