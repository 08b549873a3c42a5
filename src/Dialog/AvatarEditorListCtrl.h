#pragma once

#include "SelectTreeCtrl.h"

namespace Quilvane {

// The avatar editor form's lists: a SelectTreeCtrl that the form can make
// with its page alone; the editor gives the main window afterwards.
class AvatarEditorListCtrl : public SelectTreeCtrl {
    Q_OBJECT
public:
    explicit AvatarEditorListCtrl(QWidget* parent);
};

} // namespace Quilvane
