/*
 * Runs the wizard around one shared fabric. StartNewFabric makes the fabric, resets the pages and
 * shows the first one; Next and Back then commit the shown page, walk its sub-pages or move the
 * stack, and enter the page they land on. The page index ties everything together: the step bar,
 * the button row and the special cases in the handlers all read it, so the order set in
 * CreatePages must hold. The saved flag decides whether the last page asks before the fabric is
 * given up. The generated form sits in a child object that FormOf looks up, so it must exist
 * before any other setup step.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"

#include <array>

#include <QDesktopServices>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyleOption>

#include "Dialog/PhysicalPropertyEmulator/PPEGuideText.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_BendingTest.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_ComputeEnd.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_FindDensity.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_NewFabric.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Overview.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Progress.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_StretchTest.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Swatch.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Texture.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_VerifyData.h"
#include "GuiLog.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "ui_PPEMainWidget.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/PhysicalPropertyEmulator/PPEMainWidget";
constexpr int kButtonIconKind = 6;
// The tutorial lives on the support site named by the setting; only its
// article path is the wizard's own.
const QString kTutorialPath = QStringLiteral("/hc/en-us/articles/115015983027");

// The step of the step bar each page lights (the pages 6 to 8 share step 5).
int StepKeyOfPage(int index)
{
    // Indexed by page: pages 0 and 1 light no step, page 4 gives key 3, and page 9 gives key 6. An
    // index outside the table gives -1, which UpdateStepBar takes as nothing to change.
    static constexpr std::array<int, PPEMainWidget::kPageCount> keys = {0, 0, 1, 2, 3, 4, 5, 5, 5, 6};
    return index >= 0 && index < PPEMainWidget::kPageCount ? keys[static_cast<size_t>(index)] : -1;
}

QIcon ButtonIcon(const QString& path)
{
    QIcon icon;
    // The large size is not the one shown; InitStyle sets that for each button through
    // SetScaledIconSize.
    icon.addFile(path, QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    return icon;
}

// The form is held by a child object, not inherited: the widget's header is
// shared and keeps the generated form class out of every file including it.
class PPEMainWidgetForm : public QObject, public Ui::PPEMainWidget {
public:
    // FormOf finds the holder by this name, so the two strings must stay the same.
    explicit PPEMainWidgetForm(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("qv_ppe_form")); }
};

// Null once the children are being destroyed.
Ui::PPEMainWidget* FormOf(const QWidget* widget)
{
    // Only the constructor makes a child of that name.
    QObject* holder = widget->findChild<QObject*>(QStringLiteral("qv_ppe_form"), Qt::FindDirectChildrenOnly);
    // The cast goes through the holder's own class because the form is its second base and the
    // pointer has to be adjusted; a null holder gives a null form.
    return static_cast<PPEMainWidgetForm*>(holder);
}

} // namespace

// The steps depend on each other: CreatePages and InitStyle reach the form through FormOf, so the
// holder and setupUi come first. No page is entered here; that waits for StartNewFabric, which
// also makes the fabric.
PPEMainWidget::PPEMainWidget(const DialogContext& dialogContext, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , context(dialogContext)
{
    // As a child of the widget the holder is deleted with the other children, so it needs no
    // delete of its own.
    auto* form = new PPEMainWidgetForm(this);
    form->setupUi(this);
    fabric.reset();
    saved = false;
    pages.clear();

    // One arg call fills both %1 places with the same colour. The background of the widget itself
    // shows only because paintEvent draws it.
    setStyleSheet(QStringLiteral("QWidget#PPEMainWidget {background: %1;}QWidget#scrollAreaWidgetContents "
                                 "{background: %1;}QPushButton {background: transparent;}")
                      .arg(ColorAndStyleSheet::GetInstance()->ppeBg1DepthColor));
    CreatePages();
    // A fabric name is free text; as plain text, a name holding markup such as "<b>" is shown as
    // it was typed.
    form->labelFabricName->setTextFormat(Qt::PlainText);
    form->labelFabricName->show();
    form->labelEditNone->show();
    form->lineEditFabricName->hide();
    form->labelEditOn->hide();
    InitStyle();
    ConnectSignals();
}

// The list holds plain pointers and the stack deletes the pages later. Once it is empty,
// GetCurrentPageIndex answers -1 without touching the form and GetPage answers null.
PPEMainWidget::~PPEMainWidget()
{
    fabric.reset();
    pages.clear();
}

// Makes the pages and puts them on the stack, which becomes their parent and owner. The named
// members are kept for calls that only one kind of page understands, such as SetProgress.
void PPEMainWidget::CreatePages()
{
    overviewPage = new PPEWizardPage_Overview(this);
    newFabricPage = new PPEWizardPage_NewFabric(this);
    swatchPage = new PPEWizardPage_Swatch(this);
    findDensityPage = new PPEWizardPage_FindDensity(this);
    bendingTestPage = new PPEWizardPage_BendingTest(this);
    stretchTestPage = new PPEWizardPage_StretchTest(this);
    verifyDataPage = new PPEWizardPage_VerifyData(this);
    progressPage = new PPEWizardPage_Progress(this);
    computeEndPage = new PPEWizardPage_ComputeEnd(this);
    texturePage = new PPEWizardPage_Texture(this);
    // The position in this list is the page index. The tables of StepKeyOfPage and UpdateButtons
    // and the literal 4, 5, 6 and 9 in the click handlers rely on it, so moving or adding a page
    // means changing them too.
    pages = {overviewPage,    newFabricPage,  swatchPage,   findDensityPage, bendingTestPage,
             stretchTestPage, verifyDataPage, progressPage, computeEndPage,  texturePage};
    QStackedWidget* stack = FormOf(this)->stackedWidgetWizard;
    for (PPEWizardPage* page : pages)
        stack->addWidget(page);
}

// Registers sheets, pictures and icon sizes through the scaling calls of the resizing interface
// instead of setting them on the widgets directly. It runs once, from the constructor.
void PPEMainWidget::InitStyle()
{
    Ui::PPEMainWidget* form = FormOf(this);
    SetScaledStyleSheet(form->labelFabricName,
                        QStringLiteral("padding: 0px 10px 0px 10px; font-size: 14pt; color:#ffffff;"));
    SetScaledStyleSheet(form->lineEditFabricName,
                        QStringLiteral("padding: 0px 10px 0px 10px; background: #252526; font-size:14pt; "
                                       "color:#ffffff;"));
    const std::array<QLabel*, 6> stepLabels = {form->label_Text_Step1, form->label_Text_Step2, form->label_Text_Step3,
                                               form->label_Text_Step4, form->label_Text_Step5, form->label_Text_Step6};
    SetScaledPixmap(form->label_Image_Title, QSize(300, 15), EmulatorPictureFolder() + "FabricEmulator_img_title.svg");
    SetScaledPixmap(form->labelEditNone, QSize(20, 20),
                    EmulatorPictureFolder() + "FabricEmulator_btn_icon_edit_none.svg");
    SetScaledPixmap(form->labelEditOn, QSize(20, 20), EmulatorPictureFolder() + "FabricEmulator_btn_icon_edit_on.svg");

    // Shared by the six buttons; only their icons differ. The %1 is the theme's font size.
    const QString buttonSheet =
        QStringLiteral("QPushButton {font-size:%1; color: #ffffff; border-image: "
                       "url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_none.png); }\nQPushButton:hover { border-image: "
                       "url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_over.png); } \nQPushButton:pressed { "
                       "border-image: url(:Quilvanix/Resources/Popup/pop_txtbtn1_bg_press.png); }")
            .arg(ColorAndStyleSheet::GetInstance()->fontSizePx);
    const std::array<std::pair<QPushButton*, QString>, 6> buttons = {{
        {form->pushButtonRestart, QStringLiteral(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_new_none.svg")},
        {form->pushButtonSaveFabric, QStringLiteral(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_save_none.svg")},
        {form->pushButtonBack, QStringLiteral(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_back_over.svg")},
        {form->pushButtonNext, QStringLiteral(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_next_over.svg")},
        {form->pushButtonCompute, QStringLiteral(":/Quilvanix/Resources/Popup/pop_img_preference_check.svg")},
        {form->pushButtonTutorial, EmulatorPictureFolder() + "icon_tutorial_over.svg"},
    }};
    for (const auto& [button, iconPath] : buttons) {
        SetScaledStyleSheet(button, buttonSheet);
        button->setIcon(ButtonIcon(iconPath));
        SetScaledIconSize(button, kButtonIconKind, QSize(15, 15));
    }

    // The key is the number of lit steps: with key 3 the labels 0 to 2 get the on look and 3 to 5
    // the off look. UpdateStepBar later picks one of the seven sets with ReapplyStyleSheets.
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // The keyed looks alone style the step labels: a scaled sheet of their
    // own would come back over the step's look at every re-scaling. Key 0,
    // no step reached, is the look until a page is shown.
    for (int key = 0; key <= 6; ++key)
        for (int label = 0; label < 6; ++label)
            RegisterStyleSheet(stepLabels[static_cast<size_t>(label)], key,
                               label < key ? theme->ppeStepBarOnStyle : theme->ppeStepBarOffStyle, key == 0);
}

void PPEMainWidget::ConnectSignals()
{
    Ui::PPEMainWidget* form = FormOf(this);
    // Qt sends editingFinished on Enter and also when the edit loses the focus, so leaving the
    // edit accepts the name; only Escape, caught in eventFilter, drops it.
    connect(form->lineEditFabricName, &QLineEdit::editingFinished, this, &PPEMainWidget::OnChangedFabName);
    form->lineEditFabricName->installEventFilter(this);
    // A plain label has no clicked signal, so a press on the name or on its pencil picture is
    // caught in eventFilter.
    form->labelFabricName->installEventFilter(this);
    form->labelEditNone->installEventFilter(this);
    connect(form->pushButtonSaveFabric, &QPushButton::clicked, this, &PPEMainWidget::OnClickedSaveFabricButton);
    connect(form->pushButtonBack, &QPushButton::clicked, this, &PPEMainWidget::OnClickedBackButton);
    connect(form->pushButtonRestart, &QPushButton::clicked, this, &PPEMainWidget::OnClickedRestartButton);
    connect(form->pushButtonNext, &QPushButton::clicked, this, &PPEMainWidget::OnClickedNextButton);
    // Compute takes the place of Next on page 6 and shares its slot; OnClickedNextButton starts
    // the computation when it leaves that page.
    connect(form->pushButtonCompute, &QPushButton::clicked, this, &PPEMainWidget::OnClickedNextButton);
    connect(form->pushButtonTutorial, &QPushButton::clicked, this, &PPEMainWidget::OnClickedTutorialButton);
}

// The fabric is replaced before the pages are reset, because they fetch it from the wizard and
// would otherwise bind to the old one. An earlier fabric still used by patterns has to go through
// DiscardFabric first, as the restart does.
void PPEMainWidget::StartNewFabric()
{
    fabric = std::make_shared<Fabric>();
    for (PPEWizardPage* page : pages)
        page->ResetPage();
    Ui::PPEMainWidget* form = FormOf(this);
    kqAssert(form->stackedWidgetWizard->count() == kPageCount, kSource, __LINE__);
    form->stackedWidgetWizard->setCurrentIndex(0);
    UpdateStepBar(0);
    UpdateButtons(0);
    pages[0]->EnterPage();
    // Setting the text from code does not send editingFinished, so this does not run into
    // OnChangedFabName.
    form->labelFabricName->setText(fabric->GetFabricName());
    form->lineEditFabricName->setText(fabric->GetFabricName());
    saved = false;
}

// Hands the patterns back to the library's current fabric, purges the library and then lets go of
// the wizard's reference. Without a library or an editor it returns early and the wizard keeps its
// fabric. With no fabric held, only the purge has work to do.
void PPEMainWidget::DiscardFabric()
{
    Library* library = context.library;
    PatternEditor* editor = library != nullptr ? library->GetPatternEditor() : nullptr;
    kqAssert(editor != nullptr, kSource, __LINE__);
    if (editor == nullptr)
        return;
    // Only the patterns that took the emulator fabric give it back; the
    // garment's own fabric assignments stay as the user made them.
    if (fabric) {
        // Without a current fabric, or when that is the emulator fabric itself, there is nothing
        // to hand the patterns over to and they are left alone.
        const std::shared_ptr<Fabric> current = library->GetCurrentFabric();
        if (current && current != fabric)
            for (Shape2D* shape : editor->GetPatterns())
                if (auto* pattern = dynamic_cast<Pattern*>(shape);
                    pattern != nullptr && pattern->HasFabric() && pattern->GetFabricConst() == fabric)
                    pattern->SetFabric(current);
    }
    library->PurgeUnreferencedItems();
    fabric.reset();
}

std::shared_ptr<Fabric> PPEMainWidget::GetFabric() const
{
    return fabric;
}

// Besides naming the fabric, this ends the header's edit mode: label and edit get the same text,
// and the label pair replaces the edit pair.
void PPEMainWidget::RenameFabric(const QString& name)
{
    if (!fabric)
        return;
    fabric->SetFabricName(name);
    Ui::PPEMainWidget* form = FormOf(this);
    // Hiding the focused editor would finish its editing a second time.
    const QSignalBlocker blocker(form->lineEditFabricName);
    form->labelFabricName->setText(name);
    form->lineEditFabricName->setText(name);
    // A name given after a save is not in the file yet, so the last page asks about saving again.
    saved = false;
    form->labelFabricName->show();
    form->labelEditNone->show();
    form->lineEditFabricName->hide();
    form->labelEditOn->hide();
}

void PPEMainWidget::SetFabricSaved(bool fabricSaved)
{
    saved = fabricSaved;
}

void PPEMainWidget::SetProgress(const QString& text, int percent)
{
    if (progressPage != nullptr)
        progressPage->SetProgress(text, percent);
}

void PPEMainWidget::GetSwatchLength(double& millimetres) const
{
    if (swatchPage != nullptr)
        swatchPage->GetSwatchLength(millimetres);
}

// Shows the page and brings the step bar and buttons in line with it, but does not call EnterPage;
// callers do that themselves afterwards.
void PPEMainWidget::GoToPage(int index)
{
    QStackedWidget* stack = FormOf(this)->stackedWidgetWizard;
    kqAssert(stack->count() == kPageCount, kSource, __LINE__);
    stack->setCurrentIndex(index);
    UpdateStepBar(index);
    UpdateButtons(index);
}

// One key selects both the bar's picture and the look of the six labels. Page 7, for example, has
// key 5, which loads FabricEmulator_img_step_5.svg and lights five labels.
void PPEMainWidget::UpdateStepBar(int index)
{
    const int key = StepKeyOfPage(index);
    if (key < 0)
        return;
    Ui::PPEMainWidget* form = FormOf(this);
    SetScaledPixmap(form->label_Image_StepBar, QSize(924, 28),
                    EmulatorPictureFolder() + QStringLiteral("FabricEmulator_img_step_%1.svg").arg(key));
    ReapplyStyleSheets(key);
    QString log;
    // The text that ResizeLabel takes is not read here.
    ResizeLabel(form->label_Image_StepBar, log);
}

// Each row of the table is a page index and each column a button. Row 6 swaps Next for Compute,
// and row 7 hides the whole row, so no button can be clicked while the progress page is up.
void PPEMainWidget::UpdateButtons(int index)
{
    Ui::PPEMainWidget* form = FormOf(this);
    // Tutorial, Create New Fabric, Save Fabric, Back, Next, Compute.
    static constexpr std::array<std::array<bool, 6>, kPageCount> visible = {{
        {true, false, false, false, true, false},
        {true, true, false, true, true, false},
        {true, true, false, true, true, false},
        {true, true, false, true, true, false},
        {true, true, false, true, true, false},
        {true, true, false, true, true, false},
        {true, true, false, true, false, true},
        {false, false, false, false, false, false},
        {true, false, false, false, true, false},
        {true, true, true, false, false, false},
    }};
    if (index < 0 || index >= kPageCount)
        return;
    const auto& row = visible[static_cast<size_t>(index)];
    // Must keep the column order of the table above, since the loop pairs the two by position.
    const std::array<QPushButton*, 6> buttons = {form->pushButtonTutorial,   form->pushButtonRestart,
                                                 form->pushButtonSaveFabric, form->pushButtonBack,
                                                 form->pushButtonNext,       form->pushButtonCompute};
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setVisible(row[i]);
}

// The label still holds the last accepted name, so copying it back undoes the typing. The fabric
// and the saved flag are not touched.
void PPEMainWidget::CancelFabricNameEdit()
{
    Ui::PPEMainWidget* form = FormOf(this);
    // Hiding the focused editor ends its editing: a cancel must not rename.
    const QSignalBlocker blocker(form->lineEditFabricName);
    form->lineEditFabricName->setText(form->labelFabricName->text());
    form->labelFabricName->show();
    form->labelEditNone->show();
    form->lineEditFabricName->hide();
    form->labelEditOn->hide();
}

int PPEMainWidget::GetCurrentPageIndex() const
{
    if (pages.empty())
        return -1;
    return FormOf(this)->stackedWidgetWizard->currentIndex();
}

PPEWizardPage* PPEMainWidget::GetPage(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= pages.size())
        return nullptr;
    return pages[static_cast<size_t>(index)];
}

// The text is also handed to the new-fabric page, so that page and the header do not drift apart.
// RenameFabric then closes the edit.
void PPEMainWidget::OnChangedFabName()
{
    const QString name = FormOf(this)->lineEditFabricName->text();
    if (newFabricPage != nullptr)
        newFabricPage->SetFabricName(name);
    RenameFabric(name);
}

// Steps back by one sub-page if the page has an earlier one, otherwise by one page. On page 5, for
// example, sub-page 2 leads to sub-page 1, and sub-page 0 leads to page 4.
void PPEMainWidget::OnClickedBackButton()
{
    const int index = GetCurrentPageIndex();
    PPEWizardPage* page = GetPage(index);
    if (page == nullptr)
        return;
    // Going back does not ask IsPageComplete, unlike Next, so half-filled input is committed as it
    // stands and never blocks the way.
    page->CommitPage();
    // A page without sub-pages answers -1 for both; it is never walked.
    if ((index == 4 || index == 5) && page->GetSubPageIndex() > 0) {
        page->SetSubPageIndex(page->GetSubPageIndex() - 1);
        page->EnterPage();
        return;
    }
    QStackedWidget* stack = FormOf(this)->stackedWidgetWizard;
    kqAssert(stack->count() == kPageCount, kSource, __LINE__);
    // Back is hidden on page 0; a stray click there goes nowhere.
    if (index == 0)
        return;
    stack->setCurrentIndex(index - 1);
    UpdateStepBar(index - 1);
    UpdateButtons(index - 1);
    pages[static_cast<size_t>(index - 1)]->EnterPage();
}

// Advances by one sub-page or page, and runs the computation on the way from page 6 to 7. The loop
// exists for that case alone: after a successful run a second pass commits page 7 and moves on to
// page 8, so one click leads from the review to the finished page. Other clicks return in the
// first pass.
void PPEMainWidget::OnClickedNextButton()
{
    int index = GetCurrentPageIndex();
    PPEWizardPage* page = GetPage(index);
    if (page == nullptr || !page->IsPageComplete())
        return;
    for (;;) {
        page->CommitPage();
        // With three sub-pages, index 1 moves to 2, and index 2 fails the test and falls through
        // to the next page.
        if ((index == 4 || index == 5) && page->GetSubPageCount() > 0 &&
            page->GetSubPageIndex() < page->GetSubPageCount() - 1) {
            page->SetSubPageIndex(page->GetSubPageIndex() + 1);
            page->EnterPage();
            return;
        }
        // Next is hidden on the last page.
        if (index + 1 >= kPageCount)
            return;
        // The progress page has to be on show before ComputePhysicalProperty starts, as the run
        // happens inside this call.
        GoToPage(index + 1);
        pages[static_cast<size_t>(index + 1)]->EnterPage();
        if (index != 6)
            return;
        // A refused computation has told the user why and keeps the review
        // page, where the values can be put right.
        if (!ComputePhysicalProperty()) {
            GoToPage(6);
            pages[6]->EnterPage();
            return;
        }
        // Normally this is now page 7. It is asked for its completeness like a page the user
        // leaves, and the pass above then takes it to page 8.
        index = GetCurrentPageIndex();
        page = GetPage(index);
        if (page == nullptr || !page->IsPageComplete())
            return;
    }
}

// Before the last page the user is warned that the input is lost; on the last page the question is
// about saving, and it is skipped when the fabric is already saved. Answer 0 is the one that
// agrees, so on page 9 another answer goes on without a save.
void PPEMainWidget::OnClickedRestartButton()
{
    if (GetCurrentPageIndex() != 9) {
        if (ShowTypedMessageBox(tr("If you continue, all data sets entered thus far will be deleted. Are you sure "
                                   "you want to proceed?"),
                                3) != 0)
            return;
    } else if (!saved) {
        // A save that does not happen keeps the fabric: the restart would
        // otherwise throw away the work the user asked to keep.
        if (ShowTypedMessageBox(tr("Save Fabric?"), 3) == 0 && !SaveFabric())
            return;
    }
    // The order matters: DiscardFabric finds the patterns to change by comparing them with the
    // held fabric, which StartNewFabric replaces.
    DiscardFabric();
    StartNewFabric();
}

// Asks the same two questions as the restart, but starts no new fabric. After a true answer the
// wizard is normally empty, and StartNewFabric has to be called before it is used again.
bool PPEMainWidget::ConfirmModeChange()
{
    if (GetCurrentPageIndex() != 9) {
        if (ShowTypedMessageBox(tr("If you switch modes, all of the data sets entered thus far will be deleted. Are "
                                   "you sure you want to proceed?"),
                                16) != 0)
            return false;
    } else if (!saved) {
        if (ShowTypedMessageBox(tr("Save Fabric?"), 16) == 0 && !SaveFabric())
            return false;
    }
    DiscardFabric();
    return true;
}

void PPEMainWidget::OnClickedTutorialButton()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    // Strict mode makes a malformed address invalid instead of letting Qt repair it. An empty
    // setting is invalid as well, so both end in the warning below.
    QUrl url(settings.value(QStringLiteral("EmulatorTutorialAddress")).toString().trimmed(), QUrl::StrictMode);
    // An address naming only the host, with or without a closing slash, gets the wizard's article
    // path; one with a path of its own is kept.
    if (url.isValid() && (url.path().isEmpty() || url.path() == QLatin1String("/")))
        url.setPath(kTutorialPath);
    // Only https addresses with a host go on to the opener; others are logged and the user is told
    // the command is not available.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        qCWarning(lcGui).noquote() << "The fabric emulator has no https tutorial address (Path/EmulatorTutorialAddress"
                                   << "is" << (url.isEmpty() ? QStringLiteral("empty") : url.toDisplayString()) << ")";
        ShowCommandNotAvailable();
        return;
    }
    // An opener that was set replaces the desktop call entirely.
    const bool opened = urlOpener ? urlOpener(url) : QDesktopServices::openUrl(url);
    if (!opened)
        qCWarning(lcGui).noquote() << "The tutorial page could not be opened:" << url.toDisplayString();
}

// Gives the header name its click-to-edit behaviour: a press on the label or pencil opens the
// edit, and Escape in the edit cancels it. What is not handled goes to the base class.
bool PPEMainWidget::eventFilter(QObject* watched, QEvent* event)
{
    Ui::PPEMainWidget* form = FormOf(this);
    // Events can still reach the filter while the children are being destroyed, when the form is
    // already gone.
    if (form == nullptr)
        return QWidget::eventFilter(watched, event);
    if ((watched == form->labelFabricName || watched == form->labelEditNone) &&
        event->type() == QEvent::MouseButtonPress) {
        form->labelFabricName->hide();
        form->labelEditNone->hide();
        form->lineEditFabricName->show();
        form->labelEditOn->show();
        // With the whole name selected, the first key typed replaces it. The focus matters too,
        // since losing it is what later ends the edit.
        form->lineEditFabricName->selectAll();
        form->lineEditFabricName->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Press and release are both swallowed, so Escape reaches neither the edit nor its parents,
    // but only the press cancels.
    if (watched == form->lineEditFabricName &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (event->type() == QEvent::KeyPress)
            CancelFabricNameEdit();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Qt does not paint a style sheet background for a QWidget subclass by itself; drawing PE_Widget
// with the widget's own option makes the colour set in the constructor appear.
void PPEMainWidget::paintEvent(QPaintEvent* /*event*/)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace Quilvane
