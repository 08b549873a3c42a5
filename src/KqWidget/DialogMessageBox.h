#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QTextBrowser;
class QTextEdit;
class QUrl;
class QVBoxLayout;

namespace Quilvane {

class TitleBar;

// The application's message box. The type number selects the title, the
// buttons and their result codes, and the extras: a "Don't Show Again" box
// stored in the settings, links that open in the browser, rich text, a
// button that opens the support page, and the description box of an error
// report. The caller runs it with exec() and reads GetResult().
//
// A report box (types 9, 10 and 30) sends its report only when the user presses
// its sending button ("Send Report", for type 10 "Report and Quit"): the
// report goes to the Library's report sender and the box closes when the
// sender is done. The other button ("Don't Send", Cancel), the Enter key and
// the title bar's close button send nothing and answer 2.
class DialogMessageBox : public QDialog, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // A size of (-1, -1) takes the default size.
    DialogMessageBox(const QString& text, int type, QWidget* parent, const QString& settingsKey,
                     const QString& errorCode, const QString& attachmentPath, QSize size = QSize(-1, -1));
    DialogMessageBox(const QString& text, int type, QWidget* parent = nullptr, const QString& settingsKey = QString(),
                     QSize size = QSize(-1, -1));
    ~DialogMessageBox() override;

    // The answer, read after exec() has returned; the type's initial result
    // until a button is clicked.
    int GetResult() const { return result; }
    int GetType() const { return type; }
    bool IsReportMode() const { return reportMode; }
    TitleBar* GetTitleBar() const { return titleBar; }

    // The "Don't Show Again" box exists (types 1 and 26) and is checked.
    bool HasDoNotShowAgain() const { return doNotShowAgainBox != nullptr; }
    bool IsDoNotShowAgainChecked() const;

    // The description edit's text (the placeholder sentence until the user
    // clicks into it); empty without a description box.
    QString GetDescription() const;

    // Shows, below the message, what a report would carry and how it is
    // sent; the report itself carries the message alone.
    void SetReportNotice(const QString& notice);

    // The support page that REPORT opens: the setting "Online/SupportPageUrl",
    // else the site's support page.
    static QUrl GetSupportPageAddress();
    // Only https addresses on the site's or the support page's host leave
    // for the browser.
    static QStringList GetOpenableHosts();
    static bool IsOpenableAddress(const QUrl& address);

public Q_SLOTS:
    void OnClicked(QAbstractButton* button);
    void OnCheckDoNotShowAgain(int state);
    void OnReport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetUpType(const QString& text);
    void AddDoNotShowAgainBox();
    void AddDescriptionBox(bool show);
    void LoadDoNotShowAgainState();
    void ApplyStyle();
    void SendReport();
    void OpenLink(const QUrl& address);

    int type = 0;
    int result = 0;
    QCheckBox* doNotShowAgainBox = nullptr;
    QFrame* messageFrame = nullptr;
    QFrame* messageInnerFrame = nullptr;
    QFrame* buttonFrame = nullptr;
    QVBoxLayout* outerLayout = nullptr;
    QVBoxLayout* messageLayout = nullptr;
    QVBoxLayout* innerLayout = nullptr;
    QVBoxLayout* descriptionLayout = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QTextBrowser* messageView = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QString settingsKey;
    bool reportMode = false;
    TitleBar* titleBar = nullptr;
    QFrame* descriptionFrame = nullptr;
    QTextEdit* descriptionEdit = nullptr;
    QLabel* descriptionTitle = nullptr;
    bool placeholderCleared = false;
    QString errorCode;
    QString attachmentPath;
    // The message as the caller gave it, which a report carries.
    QString messageText;
};

// While on, every message box accepts itself about a second after it is
// shown (the unattended start modes); a report box then sends nothing.
void SetMessageBoxAutoAccept(bool on);
bool IsMessageBoxAutoAccept();

} // namespace Quilvane
