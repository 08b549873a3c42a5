/*
 * Builds a window's title bar: logo, menu area, share, report, store and mode buttons, and the
 * window buttons. The mode table drives the mode actions, their menu and the mode button's
 * picture. The constructor makes the actions first, then the buttons, the layouts, the connections
 * and the styles, since each step uses objects from the ones before. Window, mode and share clicks
 * are passed to the installed ChromeHost, while the store and report buttons are handled here.
 * UpdateModeButton brings the checked action and the picture in line with a play mode.
 */
#include "KqWidget/KqTitleBar.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSpacerItem>
#include <QStyleFactory>
#include <QToolButton>
#include <QUrl>

#include "GuiLog.h"
#include "KqWidget/ChromeHost.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/ReportSender.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

constexpr int kBarHeight = 37;
const QString kImageFolder = QStringLiteral(":/Quilvanix/Resources/TitleBar/");

// One mode as the title bar shows it. Modes without an action name have no
// menu entry (they are entered elsewhere); the button still shows them.
struct ModeEntry {
    PlayMode mode;
    // Also becomes the object name of the action, by which later lookups find it.
    // AddModularDesignAction and OnSettingModeAction spell their names out, so a rename here has
    // to be made there too.
    const char* actionName;
    // "%1" is the image-scale index.
    const char* selectImage;
    // The two menu images are <listImage>_list_normal_5.png / _list_over_5.png.
    const char* listImage;
};

// In menu order.
constexpr ModeEntry kModes[] = {
    {PlayModeSimulation, "Simulation_Action", "titlebar_mode_simulation_select_%1.png", "titlebar_mode_simulation"},
    {PlayModeAnimation, "Animation_Action", "titlebar_mode_animation_select_%1.png", "titlebar_mode_animation"},
    {PlayModeModularDesign, "Modular_Design_Action", "titlebar_mode_modular_select_%1.png", "titlebar_mode_modular"},
    {PlayModeUVEditor, "UV_Editor", "titlebar_mode_uveditor_select_%1.png", "titlebar_mode_uveditor"},
    {PlayModeSketch, nullptr, "titlebar_mode_comment_select_%1.png", nullptr},
    {PlayModePlacementOnFabric, nullptr, "titlebar_mode_printlayout_select_%1.png", nullptr},
    {PlayModeColorway, nullptr, "titlebar_mode_colorway_select_%1.png", nullptr},
    {PlayModePhysicalPropertyEmulator, nullptr, "titlebar_mode_emulator_select_%1.png", nullptr},
};

// Gives nullptr for a mode that is not in the table; UpdateModeButton then shows no picture.
const ModeEntry* FindMode(int mode)
{
    for (const ModeEntry& entry : kModes) {
        if (entry.mode == mode)
            return &entry;
    }
    return nullptr;
}

// Gives the table index, for example 2 for "Modular_Design_Action", or -1 for an unknown name.
// CreateModeAction does not check its index, so -1 must not reach it.
int FindModeByAction(const char* actionName)
{
    for (int i = 0; i < static_cast<int>(std::size(kModes)); ++i) {
        if (kModes[i].actionName != nullptr && qstrcmp(kModes[i].actionName, actionName) == 0)
            return i;
    }
    return -1;
}

// A chrome icon: the plain image for Normal, the hover image for Active.
QIcon MakeIcon(const QString& normalFile, const QString& activeFile)
{
    QIcon icon;
    icon.addFile(kImageFolder + normalFile, QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    icon.addFile(kImageFolder + activeFile, QSize(1000, 1000), QIcon::Active, QIcon::Off);
    return icon;
}

// The image argument is a name stem: "titlebar_btn_store" loads titlebar_btn_store_none.svg for
// the normal state and titlebar_btn_store_over.svg for the hover state.
QToolButton* MakeIconButton(QWidget* parent, const char* name, const QString& image, QSize size)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(MakeIcon(image + QStringLiteral("_none.svg"), image + QStringLiteral("_over.svg")));
    button->setFixedSize(size);
    // Qt's common style picks the Active image under the mouse only for auto-raise buttons, so
    // without this the hover image would not show.
    button->setAutoRaise(true);
    return button;
}

QLabel* MakeSpacerLabel(QWidget* parent, int width)
{
    auto* label = new QLabel(QStringLiteral(" "), parent);
    label->setFixedSize(width, kBarHeight);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

QFrame* MakeFrame(QWidget* parent, const char* name, QSizePolicy::Policy horizontal)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setSizePolicy(horizontal, QSizePolicy::Expanding);
    // The fixed height overrides the vertical Expanding policy set above; only the horizontal
    // policy still has an effect.
    frame->setFixedHeight(kBarHeight);
    return frame;
}

// The menu of a popup tool button opens on a click on either of its parts.
void MakeMenuButton(QToolButton* button, QMenu* menu)
{
    // This popup mode has the enum value 1, which the mode button's style sheet selects with
    // popupMode="1". Another mode here would leave that rule without effect.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setArrowType(Qt::NoArrow);
    button->setMenu(menu);
    QObject::connect(button, &QToolButton::clicked, button, &QToolButton::showMenu);
}

// No user information record exists in this version: the store page then
// gets an empty user ID, as for a user who is not signed in.
QString CurrentUserId()
{
    return QString();
}

const QString kFeedBackMessage = QStringLiteral("FeedBack Button Clicked by User");
const QString kFeedBackContent = QStringLiteral("None");

} // namespace

// The proxy style takes ownership of the Fusion style made here, and answers with it for whatever
// pixelMetric does not override.
KqMenuStyle::KqMenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int KqMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    // With no margins or panel border, the mode images reach the edges of the menu.
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuPanelWidth: return 0;
    case PM_SmallIconSize: {
        // The mode images fill the entries at the main window's scale.
        const auto* window = dynamic_cast<const QWidget*>(ChromeHost::GetInstalled());
        // The cast gives null when no host is installed or the host is not a widget. If no
        // resizing widget comes back, the icon size stays at the unscaled 140.
        const KqResizingWidget* resizer = KqResizingWidgetInterface::GetResizingWidget(window);
        return resizer != nullptr ? resizer->ScaleInt(140) : 140;
    }
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

KqTitleBar::KqTitleBar(QWidget* frame) : QWidget(frame), KqResizingWidgetInterface(this), frame(frame)
{
    setObjectName(QStringLiteral("KqTitleBar"));
    setAutoFillBackground(true);
    setMouseTracking(true);

    titleIcon = new QLabel(this);
    titleIcon->setObjectName(QStringLiteral("titleIcon"));
    SetScaledPixmap(titleIcon, QSize(32, 33), kImageFolder + QStringLiteral("titlebar_img_logo.svg"), true);

    mainLayout = new QGridLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    titleFrame = MakeFrame(this, " TitleFrame", QSizePolicy::Minimum);
    menuFrame = MakeFrame(this, "MenuFrame", QSizePolicy::Expanding);
    buttonFrame = MakeFrame(this, "ButtonFrame", QSizePolicy::Expanding);
    titleBarFrame = MakeFrame(this, "TitleBarFrame", QSizePolicy::Expanding);
    titleBarFrame->setStyleSheet(QStringLiteral("QFrame#TitleBarFrame{border: 0px;}"));

    modeGroup = new QActionGroup(this);
    modeGroup->setExclusive(true);
    // The actions have to exist before BuildButtons, which copies the group's list into the mode
    // menu. Table order becomes menu order.
    for (int i = 0; i < static_cast<int>(std::size(kModes)); ++i) {
        if (kModes[i].actionName != nullptr)
            modeGroup->addAction(CreateModeAction(i));
    }
    // The first table entry with an action name, the simulation mode, starts out checked.
    // ApplyStyle then replaces this with the library's actual play mode.
    modeGroup->actions().first()->setChecked(true);

    BuildButtons();
    BuildLayout();
    mainLayout->addWidget(titleBarFrame, 0, 0, Qt::AlignBottom);

    ConnectButtons();
    ApplyStyle();
}

KqTitleBar::~KqTitleBar()
{
    // The connections go first, so that no click or menu signal reaches the title bar while it is
    // being taken apart.
    DisconnectButtons();
    // The menus use the style member, which goes before the children.
    delete modeMenu;
    // Deleting a child takes it off its parent's list, so the base destructor does not delete the
    // menus a second time.
    delete shareMenu;
}

// The index must belong to an entry with an action name and a list image, since both are read
// without a null check.
QAction* KqTitleBar::CreateModeAction(int tableIndex)
{
    const ModeEntry& entry = kModes[tableIndex];
    // The title bar is the parent and stays so, because joining the group does not change an
    // action's parent. The lookups with FindDirectChildrenOnly depend on this.
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(entry.actionName));
    action->setCheckable(true);
    const QString list = kImageFolder + QLatin1String(entry.listImage);
    QIcon icon;
    // The size of 280 by 74 is twice the menu entry's 140 by 37 from ApplyStyle.
    icon.addPixmap(LoadScaledPixmap(list + QStringLiteral("_list_normal_5.png"), QSize(280, 74)), QIcon::Normal,
                   QIcon::Off);
    icon.addPixmap(LoadScaledPixmap(list + QStringLiteral("_list_over_5.png"), QSize(280, 74)), QIcon::Active,
                   QIcon::Off);
    action->setIcon(icon);
    return action;
}

void KqTitleBar::BuildButtons()
{
    minButton = MakeIconButton(this, "MinButton", QStringLiteral("titlebar_btn_win_small"), QSize(23, 30));
    maxButton = MakeIconButton(this, "MaxButton", QStringLiteral("titlebar_btn_win_fit"), QSize(23, 30));
    closeButton = MakeIconButton(this, "CloseButton", QStringLiteral("titlebar_btn_win_close"), QSize(23, 30));
    for (QToolButton* button : {minButton, maxButton, closeButton})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    storeButton = MakeIconButton(this, "StoreButton", QStringLiteral("titlebar_btn_store"), QSize(30, kBarHeight));
    storeButton->setToolTip(tr("Store"));
    feedBackButton =
        MakeIconButton(this, "FeedBackButton", QStringLiteral("titlebar_btn_support"), QSize(30, kBarHeight));
    feedBackButton->setToolTip(tr("Issue Reporting"));
    for (QToolButton* button : {storeButton, feedBackButton})
        SetScaledIconSize(button, 7, QSize(20, 20));

    modeButton = new QToolButton(this);
    modeButton->setObjectName(QStringLiteral("ModeButton"));
    modeButton->setFixedSize(140, 34);
    modeButton->setStyleSheet(BuildModeButtonStyleSheet(
        kImageFolder + QStringLiteral("titlebar_mode_simulation_select_%1.png").arg(GetScaleLevel())));
    modeMenu = new QMenu(this);
    // The menu and the group share the same action objects, so checking or disabling an action
    // shows in the menu, and choosing an entry makes the group emit triggered.
    modeMenu->addActions(modeGroup->actions());
    // setStyle does not take ownership, so the style member has to outlive the menu; the
    // destructor sees to that.
    modeMenu->setStyle(&menuStyle);
    MakeMenuButton(modeButton, modeMenu);
    // Not kept in buttonConnections, so it survives DisconnectButtons and must be made only once.
    connect(modeMenu, &QMenu::aboutToShow, this, &KqTitleBar::OnSettingModeAction);

    shareButton = new QToolButton(this);
    shareButton->setObjectName(QStringLiteral("ShareButton"));
    shareMenu = new QMenu(this);
    // The texts are translated, so the object names are what identifies these actions whatever the
    // language.
    shareMenu->addAction(tr("Share Project"))->setObjectName(QStringLiteral("shareProjectAction"));
    shareMenu->addAction(tr("Share Garment"))->setObjectName(QStringLiteral("shareGarmentAction"));
    shareMenu->addAction(tr("Share Avatar"))->setObjectName(QStringLiteral("shareAvatarAction"));
    MakeMenuButton(shareButton, shareMenu);
}

void KqTitleBar::BuildLayout()
{
    titleLayout = new QHBoxLayout(titleFrame);
    titleLayout->setSpacing(0);
    titleLayout->addWidget(titleIcon, 0, Qt::AlignBottom);

    // Makes a new label on each call, because a widget can sit in only one place of a layout.
    auto separator = [this] {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("SeparatorLabel"));
        SetScaledPixmap(label, QSize(2, 11), kImageFolder + QStringLiteral("ui_separate.svg"));
        label->setFixedHeight(kBarHeight);
        return label;
    };

    buttonLayout = new QHBoxLayout(buttonFrame);
    buttonLayout->setSpacing(0);
    // Takes up the spare width, which pushes the buttons after it to the right edge.
    buttonLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonLayout->addWidget(MakeSpacerLabel(this, 10));
    buttonLayout->addWidget(separator());
    buttonLayout->addWidget(MakeSpacerLabel(this, 10));
    // Adding a widget to this layout makes buttonFrame its parent, although the buttons were
    // created as children of the title bar. A search for direct children of the title bar
    // therefore no longer finds them.
    buttonLayout->addWidget(shareButton);
    buttonLayout->addWidget(MakeSpacerLabel(this, 10));
    buttonLayout->addWidget(separator());
    buttonLayout->addWidget(feedBackButton, 0, Qt::AlignTop | Qt::AlignVCenter);
    buttonLayout->addWidget(separator());
    buttonLayout->addWidget(storeButton, 0, Qt::AlignTop | Qt::AlignVCenter);
    buttonLayout->addWidget(modeButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    buttonLayout->addWidget(MakeSpacerLabel(this, 14), 0, Qt::AlignRight);
    buttonLayout->addWidget(minButton, 0, Qt::AlignRight);
    buttonLayout->addWidget(maxButton, 0, Qt::AlignRight);
    buttonLayout->addWidget(closeButton, 0, Qt::AlignRight);
    buttonLayout->addWidget(MakeSpacerLabel(this, 12), 0, Qt::AlignRight);

    menuLayout = new QHBoxLayout(menuFrame);
    menuLayout->setSpacing(0);

    titleBarLayout = new QGridLayout(titleBarFrame);
    titleBarLayout->setSpacing(0);
    titleBarLayout->addWidget(titleFrame, 0, 0, Qt::AlignLeft);
    titleBarLayout->addWidget(menuFrame, 0, 1, Qt::AlignLeft);
    titleBarLayout->addWidget(buttonFrame, 0, 2, Qt::AlignRight);
    titleBarLayout->setColumnStretch(0, 0);
    titleBarLayout->setColumnStretch(1, 0);
    // Only the button column stretches, so extra width goes there while the title and menu columns
    // keep the width they need.
    titleBarLayout->setColumnStretch(2, 1);
}

void KqTitleBar::ApplyStyle()
{
    for (QLayout* layout : {static_cast<QLayout*>(titleBarLayout), static_cast<QLayout*>(menuLayout),
                            static_cast<QLayout*>(buttonLayout)})
        layout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setContentsMargins(4, 3, 0, 3);

    SetScaledStyleSheet(modeMenu,
                        QStringLiteral("QMenu { border: 0px; background-color: transparent; padding-top: 0px; "
                                       "margin-top: 0px;}QMenu::item { border: none; background-position: top; "
                                       "background-color: transparent; width: %1px; height: %2px; padding: 0px "
                                       "0px 0px 0px; }QMenu::item:hover { border: none; background-color: "
                                       "transparent; }")
                            .arg(140)
                            .arg(kBarHeight));
    ApplyShareButtonStyle();
    // Scale 1 leaves the sheet's sizes as written, such as 118 and 37, instead of multiplying them
    // by the current scale factor.
    UpdateModeButton(Library::GetInstance()->GetPlayMode(), 1.0f);
    for (QFrame* each : {titleFrame, menuFrame, buttonFrame, titleBarFrame})
        each->setFixedHeight(kBarHeight);
}

// The button's size comes from the image chosen for the scale level, so the sheet is set as it is,
// without further scaling. For an image of 60 by 37 the button gets 57 by 34 and its menu part the
// full 60 by 37. The level fills both places marked %5, and the arguments follow the marker
// numbers, not the order in the text.
void KqTitleBar::ApplyShareButtonStyle()
{
    const int level = GetScaleLevel();
    const QImage image(kImageFolder + QStringLiteral("titlebar_btn_traskel_none_x%1.png").arg(level));
    const int w = image.width();
    const int h = image.height();
    shareButton->setStyleSheet(
        QStringLiteral(
            "QToolButton {background-color: transparent;width: %1px; height: %2px; border: none; padding-top: "
            "0px; margin-top: 0px; background-position: center; background-repeat: none;}QToolButton::menu-button "
            "{background-image: url(:/Quilvanix/Resources/TitleBar/titlebar_btn_traskel_none_x%5.png);width: "
            "%3px; height: %4px; border: none; padding-top: 0px; margin-top: 0px; background-position: "
            "center;}QToolButton::menu-button:hover {background-image: "
            "url(:/Quilvanix/Resources/TitleBar/titlebar_btn_traskel_over_x%5.png); background-repeat: "
            "none;}QToolButton::menu-arrow {background: transparent;}")
            .arg(w - 3)
            .arg(h - 3)
            .arg(w)
            .arg(h)
            .arg(level));
}

QString KqTitleBar::BuildModeButtonStyleSheet(const QString& imagePath) const
{
    return BuildModeButtonStyleSheet(imagePath, GetScaleFactor());
}

// The path is filled in first and the later arguments also search it, so it must not hold a marker
// such as %2. Callers fill the image-scale index into the file name beforehand. An empty path
// gives a sheet without a picture.
QString KqTitleBar::BuildModeButtonStyleSheet(const QString& imagePath, float scale) const
{
    // The cast cuts toward zero: at scale 1.5, 118 becomes 177, 37 becomes 55, 19 becomes 28 and
    // -1 stays -1.
    const auto scaled = [scale](int value) { return static_cast<int>(static_cast<float>(value) * scale); };
    return QStringLiteral(
               "QToolButton{background-image: url(%1); background-repeat: none;width: %2px; height: %3px; "
               "border: 1px; padding-top: 0px; padding-right: %4px; margin-top: 0px; margin-bottom: "
               "0px;}QToolButton[popupMode=\"1\"]{border: none; padding-top: %5px; padding-right: %6px; "
               "margin-top: 0px; margin-bottom: 0px;}QToolButton::menu-button {width: %7px; height: %3px; "
               "background-color: transparent; background-image: "
               "url(:/Quilvanix/Resources/TitleBar/titlebar_mode_drop_nomal_%8.png); background-repeat: "
               "none;}QToolButton::menu-button:hover {background-image: "
               "url(:/Quilvanix/Resources/TitleBar/titlebar_mode_drop_over_%8.png);}QToolButton::menu-button:"
               "pressed {background-image: "
               "url(:/Quilvanix/Resources/TitleBar/titlebar_mode_drop_press_%8.png);}QToolButton::menu-arrow "
               "{background: transparent;}")
        .arg(imagePath)
        .arg(scaled(118))
        .arg(scaled(37))
        .arg(scaled(6))
        .arg(scaled(-1))
        .arg(scaled(19))
        .arg(scaled(22))
        .arg(GetScaleLevel());
}

// The layout makes menuFrame the widget's parent, so the widget is deleted with the title bar
// unless it is moved elsewhere. A null widget is ignored.
void KqTitleBar::SetMenuWidget(QWidget* widget)
{
    if (widget == nullptr)
        return;
    menuWidget = widget;
    menuLayout->addWidget(widget, 0, Qt::AlignVCenter);
}

// Replaces the caller's list, in the order the actions were added; the actions still belong to the
// title bar. Without a group the list is left as it was.
void KqTitleBar::GetModeActions(QList<QAction*>& out) const
{
    if (modeGroup != nullptr)
        out = modeGroup->actions();
}

void KqTitleBar::SetModeActionsEnabled(bool enabled)
{
    // An action that was disabled on its own, as OnSettingModeAction does with UV_Editor, stays
    // disabled when the group is enabled again.
    modeGroup->setEnabled(enabled);
}

void KqTitleBar::AddModularDesignAction()
{
    const char* name = "Modular_Design_Action";
    // The constructor already makes this action from the table, so the method returns here as long
    // as that action exists. This keeps a second entry out of the menu.
    if (findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    DisconnectButtons();
    QAction* action = CreateModeAction(FindModeByAction(name));
    modeGroup->addAction(action);
    ConnectButtons();
    // Goes to the end of the menu, not to the action's place in the table.
    modeMenu->addAction(action);
}

void KqTitleBar::UpdateModeButton(PlayMode mode)
{
    UpdateModeButton(mode, GetScaleFactor());
}

void KqTitleBar::UpdateModeButton(PlayMode mode, float scale)
{
    // Clearing every check first matters for modes without an action, which would otherwise leave
    // the previous mode checked. setChecked does not emit triggered, so the host is not asked to
    // change the mode again.
    for (QAction* action : modeGroup->actions())
        action->setChecked(false);
    QString imagePath;
    if (const ModeEntry* entry = FindMode(mode)) {
        if (entry->actionName != nullptr) {
            if (auto* action = findChild<QAction*>(QLatin1String(entry->actionName), Qt::FindDirectChildrenOnly))
                action->setChecked(true);
        }
        // For PlayModeSketch at scale level 2 this gives titlebar_mode_comment_select_2.png, with
        // no action checked.
        imagePath = kImageFolder + QString::fromLatin1(entry->selectImage).arg(GetScaleLevel());
    }
    SetScaledStyleSheet(modeButton, BuildModeButtonStyleSheet(imagePath, scale));
}

// Changes only the picture; a click calls the host's ShowMaxRestore in both states.
void KqTitleBar::SetMaximizedIcon(bool maximized)
{
    maxButton->setIcon(maximized ? MakeIcon(QStringLiteral("titlebar_btn_win_resize_none.svg"),
                                            QStringLiteral("titlebar_btn_win_resize_over.svg"))
                                 : MakeIcon(QStringLiteral("titlebar_btn_win_fit_none.svg"),
                                            QStringLiteral("titlebar_btn_win_fit_over.svg")));
}

void KqTitleBar::ConnectButtons()
{
    // Dropping the old connections first allows repeated calls; otherwise one click would run its
    // handler several times.
    DisconnectButtons();
    auto add = [this](QMetaObject::Connection connection) { buttonConnections.append(connection); };
    add(connect(storeButton, &QToolButton::clicked, this, &KqTitleBar::StoreButtonClicked));
    add(connect(feedBackButton, &QToolButton::clicked, this, &KqTitleBar::FeedBackButtonClicked));
    // Must be connected before the other minButton handler below. Qt calls handlers in the order
    // of connection, so the screen number is stored before the host minimizes the frame.
    add(connect(minButton, &QToolButton::clicked, this, &KqTitleBar::OnShowMinimized));
    // The frame's operations go through the host, which is the frame's
    // stand-in until the frame exists; a missing host does nothing.
    add(connect(closeButton, &QToolButton::clicked, this, [] {
        // The host is looked up on each click and not captured, so one installed or replaced after
        // the connection was made is the one that gets the call.
        if (ChromeHost* host = ChromeHost::GetInstalled())
            host->CloseFrame();
    }));
    add(connect(minButton, &QToolButton::clicked, this, [] {
        if (ChromeHost* host = ChromeHost::GetInstalled())
            host->ShowFrameMinimized();
    }));
    add(connect(maxButton, &QToolButton::clicked, this, [] {
        if (ChromeHost* host = ChromeHost::GetInstalled())
            host->ShowMaxRestore();
    }));
    add(connect(modeGroup, &QActionGroup::triggered, this, [](QAction* action) {
        if (ChromeHost* host = ChromeHost::GetInstalled())
            host->ToolButtonClicked(action);
    }));
    add(connect(shareMenu, &QMenu::triggered, this, [](QAction* action) {
        if (ChromeHost* host = ChromeHost::GetInstalled())
            host->ShareButtonClicked(action);
    }));
}

void KqTitleBar::DisconnectButtons()
{
    // Covers just the connections collected by ConnectButtons. The ones made in MakeMenuButton
    // remain, so a click still opens the menus.
    for (const QMetaObject::Connection& connection : std::as_const(buttonConnections))
        disconnect(connection);
    buttonConnections.clear();
}

QUrl KqTitleBar::StorePageAddress(const QString& userId)
{
    // The encoding keeps the ID a single query value: "a b&c" becomes "a%20b%26c", where a bare
    // "&" would start another parameter. An empty ID leaves the address ending in "userid=".
    return QUrl(GetSiteUrl() + QStringLiteral("/move/1101?userid=") +
                QString::fromLatin1(QUrl::toPercentEncoding(userId)));
}

bool KqTitleBar::OpenSitePage(const QUrl& address)
{
    // The qualified name is needed, since a plain OpenSitePage would find this member, which hides
    // the namespace function.
    return Quilvane::OpenSitePage(address, GetSiteHosts());
}

void KqTitleBar::MyPageButtonClicked()
{
    OpenSitePage(QUrl(GetSiteUrl()));
}

void KqTitleBar::NoticeButtonClicked()
{
    // The notice page belongs to the product's own site, whatever site the
    // installation is configured for.
    OpenSitePage(QUrl(QString::fromLatin1(kDefaultSiteUrl) + QStringLiteral("/move/1116")));
}

void KqTitleBar::StoreButtonClicked()
{
    OpenSitePage(StorePageAddress(CurrentUserId()));
}

void KqTitleBar::FeedBackButtonClicked()
{
    // Checked before the question is put together, so the user is not asked to agree to a report
    // that cannot be sent.
    ReportSender* sender = Library::GetInstance()->GetReportSender();
    if (sender == nullptr) {
        qCWarning(lcGui, "No report service: the issue report was not sent.");
        return;
    }
    ErrorReport report;
    // The report is filled in before the question, because the question quotes its message and
    // description. Both texts are sent untranslated.
    report.message = kFeedBackMessage;
    report.description = kFeedBackContent;
    report.applicationReport = true;
    report.openReplyPage = true;
    const QString log = GetProgramLogPath();
    const QString files =
        log.isEmpty() ? tr("none") : tr("the last part of the program's log %1").arg(QDir::toNativeSeparators(log));
    // The three-argument form of arg replaces all markers in one pass, so a "%1" inside the log
    // path is not taken for a marker.
    const QString question =
        tr("Send this issue report to the report service?\n\nMessage: %1\nContent: %2\nFiles: %3\n\nThe "
           "program version and a description of this system (operating system, language, processor type and "
           "screen size) go with it.")
            .arg(report.message, report.description, files);
    // 3: yes (0) or no; closing the box answers no.
    if (ShowTypedMessageBox(question, 3) != 0)
        return;
    // The log is attached only after a yes; on a no the local report is simply dropped.
    AttachProgramLog(report);
    sender->Send(report);
}

void KqTitleBar::OnShowMinimized()
{
    // Without a frame the title bar itself is used to find the screen.
    Library::GetInstance()->SetLastScreenNumber(GetScreenNumber(frame != nullptr ? frame : this));
}

// Runs each time the mode menu is about to open, so the UV editor entry follows the video
// capture's current state: disabled while it is shown, enabled otherwise. Without a host the entry
// keeps its last state.
void KqTitleBar::OnSettingModeAction()
{
    ChromeHost* host = ChromeHost::GetInstalled();
    if (host == nullptr)
        return;
    if (auto* action = findChild<QAction*>(QStringLiteral("UV_Editor"), Qt::FindDirectChildrenOnly))
        action->setEnabled(!host->IsVideoCaptureShown());
}

} // namespace Quilvane
