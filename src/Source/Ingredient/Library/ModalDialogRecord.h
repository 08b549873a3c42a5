#pragma once

class QObject;

namespace Quilvane {

// The dialog that runs modally and wants to be known to the document code
// (the colour dialog records itself while it runs). The record forgets a
// dialog that is deleted, so it never names a dead one.
void RecordModalDialog(QObject* dialog);
QObject* GetModalDialog();
// True while the recorded dialog's class name is exactly the given one
// ("Quilvane::KqColorPalette").
bool IsModalDialogOfClass(const char* className);

} // namespace Quilvane
