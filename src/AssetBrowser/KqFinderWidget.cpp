/*
 * Assembles the asset browser's tool bar and wires its search field and buttons to the owning
 * widget. The constructor only records the owner; BuildToolBar creates the widgets, lays them out
 * from left to right and then connects them. Until it has run, the member pointers are null, which
 * the text accessors and the destructor allow for. User actions travel out through the owner's
 * slots, and the end of an edit through the interface that the search field is given.
 */
#include "AssetBrowser/KqFinderWidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QSpacerItem>
#include <QToolButton>

#include "AssetBrowser/FinderLineEdit.h"
#include "AssetBrowser/FinderWidgetItemInterface.h"

namespace Quilvane {

namespace {

constexpr int kToolBarHeight = 25;
constexpr int kSearchFieldWidth = 105;
constexpr int kSearchFieldHeight = 19;
// The search buttons sit beside the field and are a pixel smaller than the
// others, as the field is.
constexpr int kSearchButtonSide = 18;
constexpr int kButtonSide = 19;
constexpr int kLeadingSpace = 10;
constexpr int kFieldSpace = 1;
constexpr int kMiddleSpace = 10;
constexpr int kTrailingSpace = 2;

const QString kIconFolder = QStringLiteral(":/Quilvanix/Resources/Library/");

} // namespace

// A basePath ending in "icon_search" loads "icon_search_none.svg" and "icon_search_over.svg", so
// both files must exist under that name.
QIcon KqFinderWidget::MakeStateIcon(const QString& basePath)
{
    // The icon files are drawn as SVG; one large size lets Qt render them
    // sharp at any button size.
    constexpr int kIconFileSize = 1000;
    const QSize size(kIconFileSize, kIconFileSize);
    QIcon icon;
    icon.addFile(basePath + QStringLiteral("_none.svg"), size, QIcon::Normal, QIcon::Off);
    icon.addFile(basePath + QStringLiteral("_over.svg"), size, QIcon::Active, QIcon::Off);
    icon.addFile(basePath + QStringLiteral("_over.svg"), size, QIcon::Selected, QIcon::Off);
    return icon;
}

KqFinderWidget::KqFinderWidget(QWidget* owner) : QWidget(owner), KqResizingWidgetInterface(this), m_pOwner(owner) {}

// Each widget is cut off from its receivers before it is deleted, so nothing it emits on the way
// out reaches the owner. Deleting a child also takes it out of this widget's child list, so
// QWidget's own clean-up does not meet it again. The null checks cover a tool bar that was never
// built and the view-mode button that was not made.
KqFinderWidget::~KqFinderWidget()
{
    QToolButton* buttons[] = {m_pViewListButton, m_pViewIconButton, m_pRefreshButton};
    for (QToolButton* button : buttons) {
        if (button != nullptr) {
            button->disconnect();
            delete button;
        }
    }
    if (m_pSearchLineEdit != nullptr) {
        m_pSearchLineEdit->disconnect();
        // A field that loses the focus as it goes must not end an edit in an
        // owner that may be going too.
        m_pSearchLineEdit->SetOwner(nullptr);
        delete m_pSearchLineEdit;
    }
    for (QToolButton* button : {m_pSearchButton, m_pSearchCancelButton}) {
        if (button != nullptr) {
            button->disconnect();
            delete button;
        }
    }
    if (m_pLayout != nullptr)
        m_pLayout->deleteLater();
}

// The button is a child of the tool bar but is neither placed nor connected here; BuildToolBar
// does both.
QToolButton* KqFinderWidget::MakeButton(const char* objectName, int side, const QString& toolTip, const char* iconName)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(side, side);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With auto-raise, Qt draws the icon in its active mode under the pointer, which is what
    // brings up the "_over" picture.
    button->setAutoRaise(true);
    button->setToolTip(toolTip);
    button->setIcon(MakeStateIcon(kIconFolder + QLatin1String(iconName)));
    return button;
}

// Call this once per tool bar: a QWidget accepts no second layout, and the members would lose
// track of the first set of widgets. With the stop-search button hidden, the preferred widths add
// up to 10 + 105 + 1 + 18 + 10 + 19 + 19 + 2 = 184.
void KqFinderWidget::BuildToolBar(int viewMode)
{
    m_pLayout = new QHBoxLayout();
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_pLayout->addSpacerItem(new QSpacerItem(kLeadingSpace, kToolBarHeight, QSizePolicy::Fixed, QSizePolicy::Fixed));

    m_pSearchLineEdit = new FinderLineEdit();
    m_pSearchLineEdit->setParent(this);
    // The cast gives null for a missing owner or one that does not implement the interface; the
    // field then has nobody to report to.
    m_pSearchLineEdit->SetOwner(dynamic_cast<FinderWidgetItemInterface*>(m_pOwner));
    m_pSearchLineEdit->setObjectName(QStringLiteral("FavoriteNameLineEdit"));
    m_pSearchLineEdit->setText(QString());
    m_pSearchLineEdit->setFixedSize(kSearchFieldWidth, kSearchFieldHeight);
    m_pSearchLineEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SetScaledStyleSheet(m_pSearchLineEdit, QStringLiteral("QLineEdit {font-size:11px;}"));
    m_pLayout->addWidget(m_pSearchLineEdit);
    // The tool bar is usually not visible yet; Qt remembers the request and gives the field the
    // focus once it is shown.
    m_pSearchLineEdit->setFocus(Qt::OtherFocusReason);
    m_pSearchLineEdit->selectAll();

    m_pLayout->addSpacerItem(new QSpacerItem(kFieldSpace, kToolBarHeight, QSizePolicy::Fixed, QSizePolicy::Fixed));

    m_pSearchButton = MakeButton("FinderButtonSearch", kSearchButtonSide, tr("Search"), "icon_search");
    m_pLayout->addWidget(m_pSearchButton);
    m_pSearchCancelButton =
        MakeButton("FinderButtonCancelSearch", kSearchButtonSide, tr("Stop Search"), "btn_icon_stop");
    // An explicit hide keeps the button hidden when the tool bar is shown. The layout reserves no
    // room for it until someone shows it through GetSearchCancelButton.
    m_pSearchCancelButton->hide();
    m_pLayout->addWidget(m_pSearchCancelButton);

    // This is the one expanding item in the row; it takes up the spare width and so pushes the
    // refresh and view-mode buttons to the right edge.
    m_pLayout->addSpacerItem(new QSpacerItem(kMiddleSpace, kToolBarHeight, QSizePolicy::Expanding, QSizePolicy::Fixed));

    m_pRefreshButton = MakeButton("FinderButtonRefresh", kButtonSide, tr("Refresh"), "btn_icon_refresh");
    m_pLayout->addWidget(m_pRefreshButton);
    // At most one view-mode button is made and the other pointer stays null, so the connections
    // below check both.
    if (viewMode == ViewModeIcon) {
        m_pViewListButton = MakeButton("FinderButtonViewList", kButtonSide, tr("List View"), "btn_icon_viewlist");
        m_pLayout->addWidget(m_pViewListButton);
    } else if (viewMode == ViewModeList) {
        m_pViewIconButton = MakeButton("FinderButtonViewIcon", kButtonSide, tr("Icon View"), "btn_icon_viewthumb");
        m_pLayout->addWidget(m_pViewIconButton);
    }

    m_pLayout->addSpacerItem(new QSpacerItem(kTrailingSpace, kToolBarHeight, QSizePolicy::Fixed, QSizePolicy::Fixed));

    setLayout(m_pLayout);
    setFixedHeight(kToolBarHeight);

    // Without an owner the tool bar is complete but unconnected.
    if (m_pOwner == nullptr)
        return;
    // The owner is the browser, whose slots are named by signature so that
    // the tool bar does not depend on the browser's class.
    connect(m_pSearchButton, SIGNAL(clicked()), m_pOwner, SLOT(OnSearchClicked()));
    connect(m_pSearchCancelButton, SIGNAL(clicked()), m_pOwner, SLOT(OnSearchCancelClicked()));
    connect(m_pRefreshButton, SIGNAL(clicked()), m_pOwner, SLOT(OnRefreshClicked()));
    // Connected after the initial setText, so building the tool bar does not start a search.
    // Signatures given as strings are checked at run time only: a renamed slot still compiles, and
    // Qt merely prints a warning.
    connect(m_pSearchLineEdit, SIGNAL(textChanged(QString)), m_pOwner, SLOT(OnSearchLineEditKeyPressed(QString)));
    if (m_pViewListButton != nullptr)
        connect(m_pViewListButton, SIGNAL(clicked()), m_pOwner, SLOT(OnViewListClicked()));
    if (m_pViewIconButton != nullptr)
        connect(m_pViewIconButton, SIGNAL(clicked()), m_pOwner, SLOT(OnViewIconClicked()));
}

QString KqFinderWidget::GetSearchText() const
{
    return m_pSearchLineEdit != nullptr ? m_pSearchLineEdit->text() : QString();
}

// Changing the text this way emits textChanged just as typing does, so the owner's
// OnSearchLineEditKeyPressed runs as well.
void KqFinderWidget::SetSearchText(const QString& text)
{
    if (m_pSearchLineEdit != nullptr)
        m_pSearchLineEdit->setText(text);
}

} // namespace Quilvane
