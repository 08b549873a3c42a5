// The Library's file records, view controls and plain state values.
#include "Source/Ingredient/Library/Library.h"

#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/LibraryCounters.h"
#include "Source/Ingredient/Library/LibraryFileState.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"

#include <chrono>

namespace Quilvane {

// Valid indices run from 0 to kFileRecordCount - 1; others give null. The sign is tested before
// the cast, which would turn -1 into a huge index. The pointer refers to the stored record, so
// writing through it changes the Library.
FileRecord* Library::GetFileRecord(int index)
{
    if (index < 0 || index >= kFileRecordCount)
        return nullptr;
    return &fileState->fileRecords[static_cast<size_t>(index)];
}

const FileRecord* Library::GetFileRecord(int index) const
{
    if (index < 0 || index >= kFileRecordCount)
        return nullptr;
    return &fileState->fileRecords[static_cast<size_t>(index)];
}

void Library::ReloadAVPreset()
{
    interfaceState->viewControlPreset->LoadFromSettings();
}

// An index out of range reads as a flag that is off.
bool Library::GetProjectLoadFlag(int index) const
{
    if (index < 0 || index >= kProjectLoadFlagCount)
        return false;
    return counters->projectLoadFlags[static_cast<size_t>(index)];
}

// An index out of range is ignored without a message.
void Library::SetProjectLoadFlag(int index, bool on)
{
    if (index < 0 || index >= kProjectLoadFlagCount)
        return;
    counters->projectLoadFlags[static_cast<size_t>(index)] = on;
}

// Counts from the steady clock's own unspecified start, so only differences between two calls mean
// anything. Fractions are cut off: 1999.9 ms gives 1999.
double Library::TickCountMilliseconds()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

} // namespace Quilvane
