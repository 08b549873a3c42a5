#pragma once

#include <QSize>
#include <QString>

namespace Quilvane {

// One message box as the message helpers ask for it. The type number selects
// title, buttons and result codes: 0 information, 1 and 26 information the
// user may silence, 3 yes/no (0 yes, 1 no), 4 yes/no/cancel (0, 1, 2),
// 9 error report, 10 fatal error report ("Report and Quit"), and so on.
struct MessageRequest {
    QString text;
    int type = 0;
    // Where the "Don't Show Again" state is kept; empty when the box has none.
    QString settingsKey;
    QString errorCode;
    // File that goes with an error report (a bug report); may be empty.
    QString attachmentPath;
    // (-1, -1) lets the box take its default size.
    QSize size = QSize(-1, -1);
    // For a report box: what a report would carry and how the user sends
    // it, shown below the text; the report's message is the text alone.
    QString reportNotice;
};

// Puts message boxes in front of the user. The interface layer installs one;
// without one (tests, batch runs) messages are logged and answered with 0.
class MessagePresenter {
public:
    virtual ~MessagePresenter();

    // Runs the box modally and returns its result code. For the report types
    // 9 and 10 the result is 0 only when the user pressed the accepting
    // button (OK, "Report and Quit"); closing the box any other way gives 2,
    // so that no report is sent without the user's consent.
    virtual int Show(const MessageRequest& request) = 0;

    // What the user typed into the description field of the last report box;
    // empty when there was none.
    virtual QString GetReportDescription() const;

    // True when the presenter's report boxes send an accepted report
    // themselves (they wait for the upload before they close); the message
    // helpers then do not send it again. False: the helpers send it.
    virtual bool SendsAcceptedReports() const;
};

// Installs the presenter (not owned; null removes it) and returns the
// previous one.
MessagePresenter* SetMessagePresenter(MessagePresenter* presenter);
MessagePresenter* GetMessagePresenter();

} // namespace Quilvane
