// The autosave after an edit writes only when it is on, due and a writer is
// installed, and a failed write is tried again.
#include <gtest/gtest.h>

#include "Source/Ingredient/Library.h"

using namespace Quilvane;

namespace {

int writes = 0;
bool writerSucceeds = true;
int lastFileType = -1;

bool RecordingWriter(int fileType)
{
    ++writes;
    lastFileType = fileType;
    return writerSucceeds;
}

TEST(LibraryAutosave, WritesOnlyWhenOnDueAndInstalled)
{
    Library* library = Library::GetInstance();
    writes = 0;
    writerSucceeds = true;
    library->SetAutoSaveEnabled(true);
    library->SetAutoSaveInterval(0.5);
    library->SetAutoSaveFileType(1);
    const double now = Library::TickCountMilliseconds();

    library->SetLastAutoSaveTime(now - 60000.0);
    EXPECT_FALSE(library->AutosaveIfDue()) << "no writer installed";
    Library::SetAutosaveWriter(&RecordingWriter);

    library->SetLastAutoSaveTime(now);
    EXPECT_FALSE(library->AutosaveIfDue()) << "not due yet";
    library->SetLastAutoSaveTime(now - 60000.0);
    library->SetAutoSaveEnabled(false);
    EXPECT_FALSE(library->AutosaveIfDue()) << "switched off";
    EXPECT_EQ(writes, 0);

    library->SetAutoSaveEnabled(true);
    writerSucceeds = false;
    EXPECT_FALSE(library->AutosaveIfDue());
    EXPECT_EQ(writes, 1);
    // The failure leaves the clock, so the next edit tries again.
    writerSucceeds = true;
    EXPECT_TRUE(library->AutosaveIfDue());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(lastFileType, 1);
    EXPECT_GE(library->GetLastAutoSaveTime(), now);
    EXPECT_FALSE(library->AutosaveIfDue()) << "just written";
    EXPECT_EQ(writes, 2);
    Library::SetAutosaveWriter(nullptr);
}

} // namespace
