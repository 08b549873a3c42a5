#include "Quilvanix.h"

#include "Source/Ingredient/Library.h"

namespace Quilvane {

Quilvanix::Quilvanix(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quilvanix"));
    setObjectName(QStringLiteral("Quilvanix"));
    resize(1280, 800);
    Library::GetInstance()->SetMainFrame(this);
}

Quilvanix::~Quilvanix()
{
    // Only the window that is installed lets go of the slot.
    Library* library = Library::GetInstance();
    if (library->GetMainFrame() == this)
        library->SetMainFrame(nullptr);
}

} // namespace Quilvane
