/*
 * Builds a row of caption, preview and buttons in code and runs the dialog that picks an OBJ file.
 * A click suspends the frame's views, opens the chooser in a suitable folder, resumes the views,
 * remembers the folder and emits OBJChanged. The stored path is not changed by the choice itself;
 * SetPath or OnOBJChanged does that, and the next dialog starts from it.
 */
#include "KqWidget/KqEditObj.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "FileDialog/FileDialogUtility.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"

namespace Quilvane {

namespace {

QToolButton* MakeButton(const QString& name, const QString& icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFixedSize(19, 19);
    button->setAutoRaise(true);
    button->setIcon(QIcon(icon));
    return button;
}

} // namespace

KqEditObj::KqEditObj(const QString& caption, QWidget* parent)
    : QWidget(parent)
    , fileChooser([](QWidget* owner, const QString& title, const QString& folder, const QString& filter) {
        return GetOpenFileNameWrapper(owner, title, folder, filter);
    })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KqEditImage"));
    resize(155, 29);
    auto* base = new QHBoxLayout(this);
    base->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(22);
    base->addWidget(label);
    // The expanding spacer takes up the spare width, keeping the caption on one side and the
    // preview and buttons on the other.
    base->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    lbModif = new QLabel(this);
    lbModif->setObjectName(QStringLiteral("lbModif"));
    lbModif->setFixedSize(61, 25);
    // A pixmap is stretched to the full 61 x 25 without regard to its proportions.
    lbModif->setScaledContents(true);
    deleteLabel = new QLabel(this);
    deleteLabel->setObjectName(QStringLiteral("deleteLabel"));
    deleteLabel->setFixedWidth(19);
    btModif = MakeButton(QStringLiteral("btModif"),
                         QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_open_none.svg"), this);
    // Being checkable, the button stays down while the dialog is open, until OnFileOpen unchecks
    // it.
    btModif->setCheckable(true);
    btDelete = MakeButton(QStringLiteral("btDelete"),
                          QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_del_over.svg"), this);
    row->addWidget(lbModif);
    row->addWidget(deleteLabel);
    row->addWidget(btModif);
    row->addWidget(btDelete);
    grid->addLayout(row, 0, 0);
    base->addLayout(grid);
    connect(btModif, &QToolButton::clicked, this, &KqEditObj::OnPushToolButton);
}

KqEditObj::~KqEditObj() = default;

QString KqEditObj::FolderKey()
{
    return QStringLiteral("CurrentOBJFilePath");
}

void KqEditObj::OnOBJChanged(QString chosen)
{
    path = chosen;
}

void KqEditObj::OnPushToolButton()
{
    // The frame is optional. When set, its views stay suspended until OnFileOpen resumes them.
    if (mainFrame != nullptr)
        mainFrame->SuspendViewInteraction();
    OnFileOpen();
}

// Tries the folder of the current file, then the remembered folder, then the assets folder. A path
// whose file has been removed falls through to the remembered one.
QString KqEditObj::StartFolder() const
{
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return GetFileDirectory(path);
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    const QString remembered = settings.value(FolderKey()).toString();
    if (!remembered.isEmpty())
        return remembered;
    return GetAssetsFolderPath();
}

void KqEditObj::OnFileOpen()
{
    // The chooser is called without a test, so SetFileChooser must be given a callable function;
    // an empty one would throw here.
    const QString chosen = fileChooser(this, tr("Open File"), StartFolder(), QStringLiteral("OBJ File (*.obj *.OBJ)"));
    // The dialog is over: the views take input again whatever was chosen.
    if (mainFrame != nullptr)
        mainFrame->ResumeViewInteraction();
    if (!chosen.isEmpty()) {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Path"));
        // Stored before the signal, so a slot that reads the setting already finds the new folder.
        // A cancelled dialog leaves the old value in place.
        settings.setValue(FolderKey(), GetFileDirectory(chosen));
        Q_EMIT OBJChanged(chosen);
    }
    btModif->setChecked(false);
}

} // namespace Quilvane
