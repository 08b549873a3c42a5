#pragma once

#include <QFrame>
#include <QString>

namespace Quilvane {

class KqSubInnerFrame : public QFrame {
public:
    explicit KqSubInnerFrame(QWidget* parent = nullptr);
    ~KqSubInnerFrame() override;

    // The panel keeps its name "frame_SubInner" whatever a form names it, so that its own
    // style rule and the dialogs' rules that select it by name still hold.
    // Renaming through a QObject pointer still works.
    void setObjectName(const QString&) {}
};

} // namespace Quilvane
