#pragma once

#include <QMainWindow>

#include "Source/GuiBase/MainFrameBase.h"

namespace Quilvane {

// The main window. The core reaches it only through MainFrameBase; while it
// exists the Library hands its requests to it.
class Quilvanix : public QMainWindow, public MainFrameBase {
    Q_OBJECT
public:
    explicit Quilvanix(QWidget* parent = nullptr);
    ~Quilvanix() override;
    Quilvanix(const Quilvanix&) = delete;
    Quilvanix& operator=(const Quilvanix&) = delete;

    // Writes the file kind. A kind without a writer in this version is
    // refused with a message and false.
    bool SaveFileByKind(int kind, int option, const QString& path, bool flag) override;
    // A menu owned by the window, scaled by the program's interface scale.
    StyledMenu* CreateStyledMenu(const QStringList& texts, int styleSource) override;
};

} // namespace Quilvane
