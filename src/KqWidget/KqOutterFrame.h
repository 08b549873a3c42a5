#pragma once

#include <QFrame>
#include <QString>

namespace Quilvane {

class KqOutterFrame : public QFrame {
public:
    explicit KqOutterFrame(QWidget* parent = nullptr);
    ~KqOutterFrame() override;

    // The panel keeps its name "frame_Outter" whatever a form names it, so that its own
    // style rule and the dialogs' rules that select it by name still hold.
    // Renaming through a QObject pointer still works.
    void setObjectName(const QString&) {}
};

} // namespace Quilvane
