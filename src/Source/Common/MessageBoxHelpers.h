#pragma once

#include <optional>

#include <QSize>
#include <QString>

#include "Source/Common/MessagePresenter.h"

// The functions through which every message and question reaches the user,
// through the presenter that the interface layer installs. All are silent
// while the Library's message-box switch is off, and answer 0 then (for a
// question, its first button). Without an installed presenter (tests, batch
// runs) the message is logged and a question takes its default answer, so
// nothing blocks.

namespace Quilvane {

// Shows the box through the installed presenter and returns its result;
// nothing when message boxes are off or no presenter is installed (the
// message is then logged).
std::optional<int> PresentMessage(const MessageRequest& request);

// The default answer of a box type: what the box answers when it is closed
// without a button ("No" for the yes/no questions, "Cancel" where there is
// one, 0 for boxes with only OK), so that nobody answering never agrees to
// anything. Report boxes (9, 10, 30) answer 2: nothing is sent.
int DefaultAnswer(int type);

// Information box (type 0). View interaction is off while it is up and back
// to what it was afterwards. Always 0.
int ShowMessageBox(const QString& text, QSize size = QSize(-1, -1));

// The one message for a file in a format the program cannot read: an
// information box saying so, naming the format (for example "Puckering
// Style presets (.ptp)") and the file. Nothing went wrong, so no bug report
// is written and no error code is given.
void ShowFormatNotSupportedYet(const QString& formatName, const QString& path);
// The one message for a command a user can reach whose part of the program
// is missing.
void ShowCommandNotAvailable();

// A message the user may silence with "Don't Show Again" under the settings
// key. Types 1 and 26 (information): shown unless silenced; 0. Types 5 and
// 15 (questions): the answer, or 0 when silenced (the default answer when
// there is no presenter). Any other type: 1, nothing shown.
int ShowMessageBoxUnlessSuppressed(const QString& text, int type, const QString& settingsKey,
                                   QSize size = QSize(-1, -1));

// What a report box (9, 10, 30) tells before anything is sent: that nothing
// was sent yet, what a report carries (the message, the code, the attached
// file, the crash service's minidump for a fatal error, the program version
// and a description of this system) and which button sends it.
QString ReportNoticeText(int type, const QString& errorCode, const QString& attachmentPath);

// A box of any type with an error code and an attached file; its result
// (the default answer when there is no presenter). A report box carries
// ReportNoticeText.
int ShowMessageBoxWithDetails(const QString& text, int type, const QString& errorCode, const QString& attachmentPath,
                              QSize size = QSize(-1, -1));

// A box of any type; 0 for the types whose only answer is OK (0, 2, 25, 33),
// else its result (the default answer when there is no presenter).
int ShowTypedMessageBox(const QString& text, int type, QSize size = QSize(-1, -1));

// Whether the user silenced the message under this key ("Don't Show Again"
// stored as 2 in the settings group "messagebox").
bool IsMessageSuppressed(const QString& settingsKey);

} // namespace Quilvane
