#include "Quilvanix.h"

#include "KqWidget/KqProgressManager.h"
#include "KqWidget/StyledMenuWidget.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library.h"

namespace Quilvane {

Quilvanix::Quilvanix(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quilvanix"));
    setObjectName(QStringLiteral("Quilvanix"));
    resize(1280, 800);
    Library::GetInstance()->SetMainFrame(this);
    // The progress window is centred over the main window.
    if (KqProgressManager* progress = GetInstalledProgressManager())
        progress->SetParentWidget(this);
}

Quilvanix::~Quilvanix()
{
    // Only the window that is installed lets go of the slot.
    Library* library = Library::GetInstance();
    if (library->GetMainFrame() == this)
        library->SetMainFrame(nullptr);
}

bool Quilvanix::SaveFileByKind(int /*kind*/, int /*option*/, const QString& /*path*/, bool /*flag*/)
{
    // No writer is connected here yet (kind 22, the old Maya cache, has
    // none at all): the user is told, so that no save looks as if it
    // succeeded.
    ShowMessageBox(QObject::tr("This file format is not supported in this version."));
    return false;
}

StyledMenu* Quilvanix::CreateStyledMenu(const QStringList& texts, int styleSource)
{
    return new StyledMenuWidget(texts, styleSource, StyledMenuWidget::GetSourceScale(styleSource), this);
}

} // namespace Quilvane
