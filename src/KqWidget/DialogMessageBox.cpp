/*
 * Shows the program's message boxes, from plain notices and yes or no questions to error reports,
 * driven by one table keyed by a type number. The constructor builds the frames, and SetUpType
 * then takes the text format, buttons, title and starting answer from the table entry. A click
 * goes through OnClicked, which turns the button into a result number and, in a report box, sends
 * the report before the box closes. A process-wide flag lets boxes accept themselves; it has to be
 * set before a box is built. Links in messages and the support page open through the same host
 * list.
 */
#include "KqWidget/DialogMessageBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "KqWidget/TitleBar.h"
#include "Source/Common/ICrashHandleService.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/ReportSender.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// Shared by all message boxes of the process. The constructor reads it to install the event
// filter, and eventFilter reads it again, so a box built while it was off does not start closing
// itself when it is turned on later.
bool autoAccept = false;

// The answer of a report box that was not accepted with OK: nothing is sent.
constexpr int kReportNotSent = 2;

// Selects how MakeTitle puts the title together. The kinds that begin with a word, and Translated,
// read the entry's word, so an entry using one of them must supply it; the others leave it null.
enum class Title {
    Information, // "Information", not translated
    Translated, // the translated word alone
    WordAndVersion, // word + " - Version " + version
    ProgramAndVersion, // program text + " - Version " + version
    WordProgramAndRevision, // word + " - " + program text + " - Version " + version with revision
    WordAndRevision, // word + " - Version " + version with revision
    BuildError, // "Error - Version " + this build's version with revision
};

enum class Icon { None, Ok, Cancel, New, Reset, Add };

// One button of a box. The standard button decides the role, and with it whether a click accepts
// or rejects, while the text is free: "Add" is a No button and "Save As" is a Yes button.
struct ButtonSpec {
    QDialogButtonBox::StandardButton button;
    const char* text;
    Icon icon;
};

// One row of the type table. Entries list their buttons from the front; slots left out are zero,
// which equals NoButton and ends the list. The initial result is the answer that stands if the box
// closes without a click on a button.
struct TypeSpec {
    int type;
    Title title;
    const char* word;
    ButtonSpec buttons[4];
    int initialResult;
    bool doNotShowAgain = false;
    bool links = false;
    bool html = false;
    bool reportButton = false;
    // 0 no description box; 1 a hidden one (type 9); 2 a shown one (type 10).
    int description = 0;
};

using SB = QDialogButtonBox;
constexpr ButtonSpec kNoButton{SB::NoButton, nullptr, Icon::None};
// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves the literal as it is.
// The lookup happens in Translated when a box is built, so the table can be set up before any
// translation is loaded.
constexpr ButtonSpec kPlainOk{SB::Ok, QT_TRANSLATE_NOOP("DialogMessageBox", "OK"), Icon::None};
constexpr ButtonSpec kCancel{SB::Cancel, QT_TRANSLATE_NOOP("DialogMessageBox", "Cancel"), Icon::Cancel};
constexpr ButtonSpec kNo{SB::No, QT_TRANSLATE_NOOP("DialogMessageBox", "No"), Icon::Cancel};
constexpr ButtonSpec kYes{SB::Yes, QT_TRANSLATE_NOOP("DialogMessageBox", "Yes"), Icon::Ok};
constexpr ButtonSpec kSaveAs{SB::Yes, QT_TRANSLATE_NOOP("DialogMessageBox", "Save As"), Icon::Ok};
constexpr ButtonSpec kPaletteNew{SB::Yes, QT_TRANSLATE_NOOP("DialogMessageBox", "New"), Icon::New};
// As a No button this closes the box through rejected, although it is a real choice. Code that
// must tell "Add" from Cancel therefore needs the result number, 1 against 2, and not whether the
// dialog was accepted.
constexpr ButtonSpec kPaletteAdd{SB::No, QT_TRANSLATE_NOOP("DialogMessageBox", "Add"), Icon::Add};

// The types the program uses. A report box starts with the answer "not
// sent", so that closing it by the title bar sends nothing.
const TypeSpec kTypes[] = {
    {0, Title::Information, nullptr, {kPlainOk}, 0},
    {1, Title::Information, nullptr, {kPlainOk}, 0, true},
    {2,
     Title::WordAndVersion,
     QT_TRANSLATE_NOOP("DialogMessageBox", "Warning"),
     {{SB::Ok, QT_TRANSLATE_NOOP("DialogMessageBox", "OK"), Icon::Ok}},
     0,
     false,
     false,
     false,
     true},
    {3, Title::ProgramAndVersion, nullptr, {kYes, kNo}, 1},
    // The questions that other parts of the program ask: yes or no (5 may
    // be silenced), yes, no or cancel (15 may be silenced). Closed without
    // an answer, each says no or cancel.
    {4, Title::ProgramAndVersion, nullptr, {kYes, kNo, kCancel}, 2},
    {5, Title::ProgramAndVersion, nullptr, {kYes, kNo}, 1, true},
    {15, Title::ProgramAndVersion, nullptr, {kYes, kNo, kCancel}, 2, true},
    {17, Title::ProgramAndVersion, nullptr, {kYes, kNo}, 1},
    {27, Title::ProgramAndVersion, nullptr, {kYes, kNo, kCancel}, 2},
    {31, Title::ProgramAndVersion, nullptr, {kYes, kNo, kCancel}, 2},
    {32, Title::ProgramAndVersion, nullptr, {kYes, kNo}, 1},
    {7,
     Title::ProgramAndVersion,
     nullptr,
     {{SB::SaveAll, QT_TRANSLATE_NOOP("DialogMessageBox", "Overwrite"), Icon::Ok}, kSaveAs, kNo, kCancel},
     2},
    {8, Title::ProgramAndVersion, nullptr, {kSaveAs, kNo, kCancel}, 2},
    // Nothing in a report box reads as a plain acknowledgement: its
    // buttons say whether the report goes.
    {9,
     Title::WordProgramAndRevision,
     QT_TRANSLATE_NOOP("DialogMessageBox", "Information"),
     {{SB::Ok, QT_TRANSLATE_NOOP("DialogMessageBox", "Send Report"), Icon::Ok},
      {SB::Cancel, QT_TRANSLATE_NOOP("DialogMessageBox", "Don't Send"), Icon::Cancel}},
     kReportNotSent,
     false,
     false,
     false,
     false,
     1},
    {10,
     Title::WordAndRevision,
     QT_TRANSLATE_NOOP("DialogMessageBox", "Error"),
     {{SB::Ok, QT_TRANSLATE_NOOP("DialogMessageBox", "Report and Quit"), Icon::Ok}, kCancel},
     kReportNotSent,
     false,
     false,
     false,
     false,
     2},
    {11,
     Title::Translated,
     QT_TRANSLATE_NOOP("DialogMessageBox", "Open Palette"),
     {kPaletteNew, kPaletteAdd, kCancel},
     2},
    {12,
     Title::Translated,
     QT_TRANSLATE_NOOP("DialogMessageBox", "Copy to Custom Palette"),
     {kPaletteNew, kPaletteAdd, kCancel},
     2},
    {13,
     Title::Translated,
     QT_TRANSLATE_NOOP("DialogMessageBox", "Reset Custom Palette"),
     {{SB::Ok, QT_TRANSLATE_NOOP("DialogMessageBox", "Reset"), Icon::Reset}, kCancel},
     2},
    {14,
     Title::Translated,
     QT_TRANSLATE_NOOP("DialogMessageBox", "Warning"),
     {{SB::Yes, QT_TRANSLATE_NOOP("DialogMessageBox", "OK"), Icon::Ok}, kCancel},
     2},
    {16,
     Title::Translated,
     QT_TRANSLATE_NOOP("DialogMessageBox", "Warning"),
     {{SB::Yes, QT_TRANSLATE_NOOP("DialogMessageBox", "Proceed"), Icon::New}, kCancel},
     2},
    {25, Title::Information, nullptr, {kPlainOk}, 0, false, true},
    {26, Title::Information, nullptr, {kPlainOk}, 0, true, true},
    {28, Title::BuildError, nullptr, {kPlainOk}, 0, false, true},
    {33, Title::Information, nullptr, {kPlainOk}, 0, false, false, true},
};

// A type the program does not use behaves as a plain information box.
const TypeSpec& FindType(int type)
{
    // The other error report without a description box.
    if (type == 30)
        type = 9;
    // A plain search by number, so the order of the entries is free except for the first one.
    for (const TypeSpec& spec : kTypes) {
        if (spec.type == type)
            return spec;
    }
    // The fallback is the first entry, so type 0 has to stay at the top of the table.
    return kTypes[0];
}

QString Translated(const char* text)
{
    // The context must match the one in the QT_TRANSLATE_NOOP marks of the table, or the lookup
    // finds no translation and returns the source text.
    return QCoreApplication::translate("DialogMessageBox", text);
}

QString MakeTitle(const TypeSpec& spec)
{
    const ProgramVersion* version = ProgramVersion::GetInstance();
    const QString versionPart = QStringLiteral(" - Version ");
    switch (spec.title) {
    case Title::Information: return QStringLiteral("Information");
    case Title::Translated: return Translated(spec.word);
    case Title::WordAndVersion: return Translated(spec.word) + versionPart + version->GetVersionString();
    case Title::ProgramAndVersion: return version->GetText() + versionPart + version->GetVersionString();
    case Title::WordProgramAndRevision:
        return Translated(spec.word) + QStringLiteral(" - ") + version->GetText() + versionPart +
               version->GetVersionStringWithRevision();
    case Title::WordAndRevision: return Translated(spec.word) + versionPart + version->GetVersionStringWithRevision();
    case Title::BuildError:
        // Each arg call fills the lowest numbered place still open, so the order of the calls
        // matters. With build parts 2, 1 and 0 and revision 345 the title reads "Error - Version
        // 2.1.0 (r345)".
        return QStringLiteral("Error - Version %1.%2.%3 (r%4)")
            .arg(ProgramVersion::kBuildMajor)
            .arg(ProgramVersion::kBuildMinor)
            .arg(ProgramVersion::kBuildPatch)
            .arg(ProgramVersion::kBuildRevision);
    }
    return QString();
}

QIcon PopupIcon(const char* name)
{
    QIcon icon;
    // The name is the middle part of the resource path: "ok" gives pop_txtbtn1_icon_ok_none.svg.
    // The size drawn on a button is set separately in ApplyStyle.
    icon.addFile(QStringLiteral(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_%1_none.svg").arg(QLatin1String(name)),
                 QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    return icon;
}

QIcon ButtonIcon(Icon icon)
{
    switch (icon) {
    case Icon::None: return QIcon();
    case Icon::Ok: return PopupIcon("ok");
    case Icon::Cancel: return PopupIcon("cancel");
    case Icon::New: return PopupIcon("new");
    case Icon::Reset: return PopupIcon("reset");
    case Icon::Add: return PopupIcon("add");
    }
    // Every value of the enum returns above; this covers a value outside it.
    return QIcon();
}

// The answer of a click on a standard button.
int ResultOfClick(int type, QDialogButtonBox::StandardButton button)
{
    // Works on the type the caller passed, not on the table entry found for it. That is why 30 is
    // listed here as well, although FindType treats it as 9. A new type needs a case here besides
    // its table row, or each of its buttons answers 0.
    switch (type) {
    case 3:
    case 5:
    case 17:
    // Yes or no questions: Yes gives 0 and No gives 1, which is also their initial result.
    case 32: return button == SB::Yes ? 0 : 1;
    case 4:
    case 15:
    case 27:
    // With three buttons Yes gives 0, No gives 1 and Cancel gives 2.
    case 31: return button == SB::Yes ? 0 : button == SB::No ? 1 : 2;
    // Saving has its own numbers, so that it cannot be taken for a plain yes: "Overwrite" gives 3
    // and "Save As" gives 4, while No and Cancel keep 1 and 2.
    case 7: return button == SB::SaveAll ? 3 : button == SB::Yes ? 4 : button == SB::No ? 1 : 2;
    case 8: return button == SB::Yes ? 4 : button == SB::No ? 1 : 2;
    case 9:
    case 10:
    case 30:
    // There is no No button in these boxes, so the answers are 0 for OK and 2 for the rest; 1 does
    // not occur. For the report types 2 is the same number as kReportNotSent.
    case 13: return button == SB::Ok ? 0 : 2;
    case 11:
    case 12: return button == SB::Yes ? 0 : button == SB::No ? 1 : 2;
    case 14:
    case 16: return button == SB::Yes ? 0 : 2;
    default: return 0;
    }
}

QString DescriptionPlaceholder()
{
    return QCoreApplication::translate("QObject",
                                       "Please describe the course of action taken before the error occurred.");
}

} // namespace

void SetMessageBoxAutoAccept(bool on)
{
    autoAccept = on;
}

bool IsMessageBoxAutoAccept()
{
    return autoAccept;
}

DialogMessageBox::DialogMessageBox(const QString& text, int type, QWidget* parent, const QString& settingsKey,
                                   const QString& errorCode, const QString& attachmentPath, QSize size)
    : QDialog(parent)
    , KqResizingWidgetInterface(this)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DialogMessageBox"));
    setSizeGripEnabled(true);
    // QSize(-1, -1) stands for no size given and becomes 300 by 80.
    resize(size == QSize(-1, -1) ? QSize(300, 80) : size);

    outerLayout = new QVBoxLayout(this);
    outerLayout->setObjectName(QStringLiteral("OuterLayout"));
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    // The window title is still empty here. The bar is created first because SetUpType later
    // writes the finished title into it.
    titleBar = new TitleBar(this, windowTitle(), 0, true, false, false);
    outerLayout->addWidget(titleBar);

    // These members must be set before the check box is added and before SetUpType runs: loading
    // the check box's state needs the settings key, and the buttons depend on the type.
    this->type = type;
    this->settingsKey = settingsKey;
    this->errorCode = errorCode;
    this->attachmentPath = attachmentPath;

    messageFrame = new QFrame(this);
    messageFrame->setObjectName(QStringLiteral("MessageFrame"));
    messageFrame->setContentsMargins(5, 5, 5, 0);
    messageLayout = new QVBoxLayout(messageFrame);
    messageLayout->setObjectName(QStringLiteral("MessageFrameLayout"));
    messageLayout->setSpacing(10);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    messageInnerFrame = new QFrame(messageFrame);
    messageInnerFrame->setObjectName(QStringLiteral("MessageInnerFrame"));
    // Equal minimum and maximum sizes fix the message area at 400 by 120; a longer text scrolls
    // inside it.
    messageInnerFrame->setMinimumSize(400, 120);
    messageInnerFrame->setMaximumSize(400, 120);
    innerLayout = new QVBoxLayout(messageInnerFrame);
    innerLayout->setObjectName(QStringLiteral("MessageInnerFrameLayout"));
    innerLayout->setSpacing(8);
    innerLayout->setContentsMargins(20, 20, 20, 20);
    messageView = new QTextBrowser(messageInnerFrame);
    messageView->setObjectName(QStringLiteral("MessageLabel"));
    messageView->setReadOnly(true);
    messageView->setContentsMargins(20, 0, 20, 0);
    // Links never navigate inside the box; the allowed ones open outside.
    messageView->setOpenLinks(false);
    // With link opening off, a click on a link only emits anchorClicked, and SetUpType decides
    // whether anything listens.
    messageView->setOpenExternalLinks(false);
    innerLayout->addWidget(messageView);

    const TypeSpec& spec = FindType(type);
    if (spec.doNotShowAgain)
        AddDoNotShowAgainBox();
    messageLayout->addWidget(messageInnerFrame);
    outerLayout->addWidget(messageFrame);

    buttonFrame = new QFrame(this);
    buttonFrame->setObjectName(QStringLiteral("ButtonBoxFrame"));
    buttonLayout = new QHBoxLayout(buttonFrame);
    buttonLayout->setObjectName(QStringLiteral("ButtonBoxLayout"));
    buttonLayout->setSpacing(0);
    buttonLayout->setContentsMargins(4, 10, 4, 10);
    buttonBox = new QDialogButtonBox(Qt::Horizontal, buttonFrame);
    buttonBox->setObjectName(QStringLiteral("ButtonBox"));
    buttonLayout->addWidget(buttonBox);
    outerLayout->addWidget(buttonFrame);

    // The flags are set before the box is first shown, because changing them on a visible window
    // hides it. Without the system's frame the box depends on its own title bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Has to run before the connections below: for a report type it sets reportMode, which decides
    // whether accepted may close the box.
    SetUpType(text);

    // QDialogButtonBox emits clicked before accepted or rejected, so the result is already set
    // when the dialog closes.
    connect(buttonBox, &QDialogButtonBox::clicked, this, &DialogMessageBox::OnClicked);
    // A report box closes on OK only once its report is out.
    if (!reportMode)
        connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The limit suits the fixed message area. SetReportNotice raises it when it needs more room.
    setMaximumSize(410, 201);
    if (autoAccept)
        installEventFilter(this);
    // Runs after SetUpType because the icon sizes are set on each button, and so the buttons must
    // already be there.
    ApplyStyle();
}

// For boxes that carry no error code and no attachment; both are passed on as empty strings.
DialogMessageBox::DialogMessageBox(const QString& text, int type, QWidget* parent, const QString& settingsKey,
                                   QSize size)
    : DialogMessageBox(text, type, parent, settingsKey, QString(), QString(), size)
{
}

DialogMessageBox::~DialogMessageBox() = default;

void DialogMessageBox::SetUpType(const QString& text)
{
    // The original text is kept because the report sends it and SetReportNotice builds the longer
    // text from it.
    messageText = text;
    const TypeSpec& spec = FindType(type);
    // Only the entries marked for links get a handler. In an HTML box without that mark a click on
    // a link does nothing.
    if (spec.links)
        connect(messageView, &QTextBrowser::anchorClicked, this, &DialogMessageBox::OpenLink);
    // Only the types meant for markup read it; every other text, with the
    // file names and server answers in it, shows as it stands.
    if (spec.html)
        messageView->setHtml(text);
    else if (spec.links)
        messageView->setText(text);
    else
        messageView->setPlainText(text);

    buttonBox->clear();
    buttonBox->setCenterButtons(true);
    if (spec.reportButton) {
        // A button with the action role emits neither accepted nor rejected, so the box stays open
        // after the support page has been requested.
        QPushButton* report = buttonBox->addButton(QStringLiteral("REPORT"), QDialogButtonBox::ActionRole);
        connect(report, &QPushButton::pressed, this, &DialogMessageBox::OnReport);
    }
    for (const ButtonSpec& entry : spec.buttons) {
        // Stops at the first empty slot. Type 7 fills all four, and there the loop ends with the
        // array.
        if (entry.button == SB::NoButton)
            break;
        QPushButton* button = buttonBox->addButton(entry.button);
        button->setText(Translated(entry.text));
        button->setIcon(ButtonIcon(entry.icon));
        if (type == 10 && entry.button == SB::Ok)
            button->setFixedWidth(120);
        // Enter must not send a report: the button that keeps it is the
        // default one.
        if (spec.description != 0) {
            // A push button in a QDialog is an auto-default button and would take over Enter once
            // it has the focus. Turning that off leaves Enter with the default button chosen on
            // the next line.
            button->setAutoDefault(false);
            button->setDefault(entry.button == SB::Cancel);
        }
    }
    if (spec.description != 0)
        AddDescriptionBox(spec.description == 2);
    const QString title = MakeTitle(spec);
    setWindowTitle(title);
    titleBar->SetTitle(title);
    // This answer stands until a button is clicked. A box of type 4 closed by Escape therefore
    // keeps 2, the same as Cancel.
    result = spec.initialResult;
}

void DialogMessageBox::AddDoNotShowAgainBox()
{
    doNotShowAgainBox = new QCheckBox(QCoreApplication::translate("QObject", "Don't Show Again"), messageInnerFrame);
    innerLayout->addWidget(doNotShowAgainBox, 0, Qt::AlignRight);
    // Connected before the stored state is loaded, which is why loading has to block the signal.
    connect(doNotShowAgainBox, &QCheckBox::stateChanged, this, &DialogMessageBox::OnCheckDoNotShowAgain);
    LoadDoNotShowAgainState();
}

void DialogMessageBox::LoadDoNotShowAgainState()
{
    // Types without the check box and callers without a key have nothing to load.
    if (doNotShowAgainBox == nullptr || settingsKey.isEmpty())
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("messagebox"));
    // Loading is not a change of the user's choice: nothing is written back.
    const QSignalBlocker quiet(doNotShowAgainBox);
    // The stored value is the number of a check state, not a bool. Qt::Checked is 2, so a stored 2
    // ticks the box, and a missing key reads as 0 and leaves it empty.
    doNotShowAgainBox->setChecked(settings.value(settingsKey).toInt() == Qt::Checked);
}

bool DialogMessageBox::IsDoNotShowAgainChecked() const
{
    return doNotShowAgainBox != nullptr && doNotShowAgainBox->isChecked();
}

void DialogMessageBox::OnCheckDoNotShowAgain(int state)
{
    // Without a key the tick lasts only as long as the box; IsDoNotShowAgainChecked still reports
    // it.
    if (settingsKey.isEmpty())
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("messagebox"));
    // Written as soon as the box is ticked or cleared, whichever button ends the dialog later. The
    // group and key have to match the ones in LoadDoNotShowAgainState.
    settings.setValue(settingsKey, state == Qt::Checked ? int(Qt::Checked) : int(Qt::Unchecked));
}

// Turns the box into a report box, whether or not the description is shown. The constructor,
// OnClicked and the automatic accept all behave differently once reportMode is set.
void DialogMessageBox::AddDescriptionBox(bool show)
{
    reportMode = true;
    placeholderCleared = false;
    descriptionFrame = new QFrame(this);
    descriptionFrame->setObjectName(QStringLiteral("DescriptionFrame"));
    descriptionFrame->setMinimumSize(400, 120);
    descriptionLayout = new QVBoxLayout(descriptionFrame);
    descriptionLayout->setObjectName(QStringLiteral("DescriptionFrameLayout"));
    descriptionLayout->setSpacing(10);
    descriptionLayout->setContentsMargins(20, 20, 20, 20);
    descriptionEdit = new QTextEdit(descriptionFrame);
    descriptionEdit->setObjectName(QStringLiteral("DescriptionLabel"));
    descriptionEdit->setContentsMargins(20, 0, 20, 0);
    descriptionEdit->setPlainText(DescriptionPlaceholder());
    descriptionEdit->selectAll();
    // The dialog watches the edit so that eventFilter can notice when it first gets the focus and
    // remove the hint text.
    descriptionEdit->installEventFilter(this);
    descriptionTitle =
        new QLabel(QCoreApplication::translate("QObject", "Description") + QStringLiteral(" : "), descriptionFrame);
    descriptionTitle->setObjectName(QStringLiteral("DescriptionTitleLabel"));
    descriptionLayout->addWidget(descriptionTitle);
    descriptionLayout->addWidget(descriptionEdit);
    if (show)
        messageLayout->addWidget(descriptionFrame);
    else
        descriptionFrame->hide();
}

QString DialogMessageBox::GetDescription() const
{
    // Box types without a description have no edit and return an empty string.
    return descriptionEdit != nullptr ? descriptionEdit->toPlainText() : QString();
}

void DialogMessageBox::SetReportNotice(const QString& notice)
{
    // The notice belongs to report boxes only; in other boxes, or with an empty text, nothing
    // changes.
    if (!reportMode || notice.isEmpty())
        return;
    messageView->setPlainText(messageText + QStringLiteral("\n\n") + notice);
    // Room for the notice, so that what is sent is read without scrolling.
    constexpr int kNoticeHeight = 210;
    // The minimum, the maximum and the dialog's own limit grow together, because any one left
    // behind would hold the area back. The message area goes from 120 to 330 and the dialog's
    // limit from 201 to 411.
    messageInnerFrame->setMinimumHeight(messageInnerFrame->minimumHeight() + kNoticeHeight);
    messageInnerFrame->setMaximumHeight(messageInnerFrame->maximumHeight() + kNoticeHeight);
    setMaximumHeight(maximumHeight() + kNoticeHeight);
    resize(width(), height() + kNoticeHeight);
}

void DialogMessageBox::OnClicked(QAbstractButton* button)
{
    // The REPORT button is not a standard button and yields NoButton here, which for type 2 gives
    // the result 0.
    const QDialogButtonBox::StandardButton standard = buttonBox->standardButton(button);
    result = ResultOfClick(type, standard);
    // Only OK is the user's consent to send; Cancel closes through rejected().
    if (reportMode && standard == SB::Ok)
        SendReport();
}

void DialogMessageBox::SendReport()
{
    ReportSender* sender = Library::GetInstance()->GetReportSender();
    // Without a sender the report is skipped, but the box still closes through accept below.
    if (sender != nullptr) {
        ErrorReport report;
        // The report carries the text given to the constructor, without a notice added later.
        report.message = messageText;
        report.description = GetDescription();
        report.errorCode = errorCode;
        if (!attachmentPath.isEmpty())
            report.attachments.append(attachmentPath);
        // A fatal error sends the state of the process the crash service
        // wrote.
        ICrashHandleService* crash = GetCrashHandleService();
        // Only type 10 attaches the dump, and only if the service exists and has a path for it.
        // The other report types send the message, the caller's attachment and what
        // AttachProgramLog adds.
        if (type == 10 && crash && !crash->GetLastMinidumpPath().isEmpty())
            report.attachments.append(crash->GetLastMinidumpPath());
        AttachProgramLog(report);
        // Out of sight while the report goes out; the box closes when the
        // sender is done with it.
        setWindowOpacity(0.004);
        sender->Send(report);
    }
    // In a report box accepted is not connected to accept, so this call is what closes the box
    // after OK.
    accept();
}

void DialogMessageBox::OnReport()
{
    OpenLink(GetSupportPageAddress());
}

QUrl DialogMessageBox::GetSupportPageAddress()
{
    const QString configured =
        ReadSettingValue(QStringLiteral("Online"), QStringLiteral("SupportPageUrl")).toString().trimmed();
    // The configured value is trimmed first, so one made of blanks alone counts as not set and the
    // site's own support page is used. Strict mode makes QUrl reject a malformed address instead
    // of trying to repair it.
    if (!configured.isEmpty())
        return QUrl(configured, QUrl::StrictMode);
    return QUrl(GetSiteUrl() + QStringLiteral("/support"), QUrl::StrictMode);
}

QStringList DialogMessageBox::GetOpenableHosts()
{
    // The support page may be configured on a host outside the site's own list. Adding its host
    // here lets OpenLink accept that page too.
    return GetSiteHosts() << GetSupportPageAddress().host();
}

bool DialogMessageBox::IsOpenableAddress(const QUrl& address)
{
    // Uses the same list as OpenLink, so the answer is based on the hosts that a click would be
    // checked against.
    return IsSitePage(address, GetOpenableHosts());
}

void DialogMessageBox::OpenLink(const QUrl& address)
{
    OpenSitePage(address, GetOpenableHosts());
}

bool DialogMessageBox::eventFilter(QObject* watched, QEvent* event)
{
    // In an unattended run the box lets itself be seen for one second after it becomes active and
    // then accepts itself. No button is clicked on this path, so the result has to be set here.
    if (autoAccept && event->type() == QEvent::WindowActivate) {
        QTimer::singleShot(1000, this, &QDialog::accept);
        // Nobody agreed to a report: an unattended box sends nothing.
        result = reportMode ? kReportNotSent : 0;
        return true;
    }
    // The first focus clears the hint text. The flag makes this happen once, so that text typed by
    // the user survives when the focus leaves and comes back.
    if (watched == descriptionEdit && event->type() == QEvent::FocusIn && !placeholderCleared) {
        descriptionEdit->setFocus();
        descriptionEdit->clear();
        placeholderCleared = true;
        // A sheet set on the widget itself wins over the dialog's, which shows the hint in
        // italics; typed text therefore appears upright.
        descriptionEdit->setStyleSheet(QStringLiteral("QTextEdit#DescriptionLabel {font: normal;}"));
    }
    return QDialog::eventFilter(watched, event);
}

void DialogMessageBox::closeEvent(QCloseEvent* event)
{
    // QDialog turns closing a visible window into reject, so the result stays as it was set
    // before.
    QDialog::closeEvent(event);
}

void DialogMessageBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    titleBar->CheckScreenScale();
}

void DialogMessageBox::ApplyStyle()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // The selectors match widgets by object name, so the names set in the constructor and in
    // AddDescriptionBox must stay as they are, or those widgets lose their style.
    const QString sheet =
        QStringLiteral("QFrame#MessageFrame {background-color: transparent;}"
                       "QFrame#MessageInnerFrame, QFrame#DescriptionFrame {background-color: %1; border: 1px solid "
                       "%2;}"
                       "QTextEdit#MessageLabel, QTextEdit#DescriptionLabel {background-color: %5; font-size: %3; "
                       "color: %4;}"
                       "QTextEdit#DescriptionLabel {font-style: italic; selection-background-color: %6;}"
                       "QLabel#DescriptionTitleLabel {background-color: transparent; font-size: %3; color: %4;}"
                       "QFrame#ButtonBoxFrame {background: transparent;}")
            .arg(theme->bgBase1DepthColor, theme->borderBaseNormalColor, theme->fontSizeMediumPx,
                 theme->fontListNormalColor, theme->bgPopup3DepthColor, theme->highlightGroup2DepthColor);
    // All six values are filled in by one arg call, in the order of their numbers: %1 and %2 are
    // the panels' background and border, %3 and %4 the text's size and color, %5 the background of
    // the text fields and %6 the selection.
    SetScaledStyleSheet(this, sheet);
    const QString buttonSheet =
        QStringLiteral(
            "QPushButton { width: 90px; height: 25px; font-size: %1; color: %2; dialogbuttonbox-buttons-have-icons: "
            "1; border-image: url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_none.png) 3; border-width: 3px; "
            "}QPushButton:hover { border-image: url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_over.png) "
            "3;}QPushButton:pressed { border-image: url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_press.png) 3;}")
            .arg(theme->fontSizePx, theme->fontButtonNormalColor);
    // The buttons get a sheet of their own on the button box, so its QPushButton rules do not
    // reach widgets outside it.
    SetScaledStyleSheet(buttonBox, buttonSheet);
    for (QAbstractButton* button : buttonBox->buttons())
        SetScaledIconSize(button, 7, QSize(20, 20));
}

} // namespace Quilvane
