#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "PropertyGrid/PropertyEditorUtil.h"
#include "PropertyGrid/ThreadLengthEditorT.h"

namespace Quilvane {

class Element;

// A tack page over element type E: one row, the thread length of the
// selected E in the display unit. The page is hidden until it has a
// selection.
template <class E>
class ThreadLengthPropertyWidgetT : public QWidget, public PropertyEditorUtil {
public:
    ThreadLengthPropertyWidgetT(const PropertyPageContext& pageContext, const QString& title, QWidget* parent)
        : QWidget(parent)
        , PropertyEditorUtil(pageContext)
    {
        SetupPage(this, title, true);
        setWindowFlags(Qt::FramelessWindowHint);
        threadLengthEditor = new ThreadLengthEditorT<E>(pageContext.library, this);
        AddRow(threadLengthEditor, true);
        AddSpacer();
        hide();
    }

    // Hidden for an empty selection; otherwise shown, and the row gets the
    // whole selection, of which it reads the E alone (it hides itself when
    // there are none).
    void SetSelection(const std::vector<Element*>& elements) override
    {
        if (elements.empty()) {
            PropertyEditorUtil::SetSelection(elements);
            hide();
            return;
        }
        show();
        PropertyEditorUtil::SetSelection(elements);
    }

    ThreadLengthEditorT<E>* GetThreadLengthEditor() const { return threadLengthEditor; }

private:
    ThreadLengthEditorT<E>* threadLengthEditor = nullptr;
};

} // namespace Quilvane
