#pragma once

#include <optional>

#include <QSize>
#include <QString>

#include "Source/Common/MessagePresenter.h"

// The functions through which every message and question reaches the user.
// All are silent while the Library's message-box switch is off, and answer
// 0 then (for a question, its first button). Without an installed presenter
// the message is logged and answered with 0, so tests and batch runs never
// block.

namespace Quilvane {

// Shows the box through the installed presenter and returns its result;
// nothing when message boxes are off or no presenter is installed (the
// message is then logged).
std::optional<int> PresentMessage(const MessageRequest& request);

// Information box (type 0). View interaction is off while it is up and back
// to what it was afterwards. Always 0.
int ShowMessageBox(const QString& text, QSize size = QSize(-1, -1));

// A message the user may silence with "Don't Show Again" under the settings
// key. Types 1 and 26 (information): shown unless silenced; 0. Types 5 and
// 15 (questions): the answer, or 0 when silenced. Any other type: 1, nothing
// shown.
int ShowMessageBoxUnlessSuppressed(const QString& text, int type, const QString& settingsKey,
                                   QSize size = QSize(-1, -1));

// A box of any type with an error code and an attached file; its result.
int ShowMessageBoxWithDetails(const QString& text, int type, const QString& errorCode,
                              const QString& attachmentPath, QSize size = QSize(-1, -1));

// A box of any type; 0 for the types whose only answer is OK (0, 2, 25, 33),
// else its result.
int ShowTypedMessageBox(const QString& text, int type, QSize size = QSize(-1, -1));

// Whether the user silenced the message under this key ("Don't Show Again"
// stored as 2 in the settings group "messagebox").
bool IsMessageSuppressed(const QString& settingsKey);

} // namespace Quilvane
