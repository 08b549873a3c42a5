#pragma once

#include <QFrame>
#include <QString>

namespace Quilvane {

class KqSubFrame : public QFrame {
public:
    explicit KqSubFrame(QWidget* parent = nullptr);
    ~KqSubFrame() override;

    // The panel keeps its name "frame_Sub" whatever a form names it, so that its own
    // style rule and the dialogs' rules that select it by name still hold.
    // Renaming through a QObject pointer still works.
    void setObjectName(const QString&) {}
};

} // namespace Quilvane
