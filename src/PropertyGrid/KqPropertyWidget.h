#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "PropertyGrid/KqSubPropertyItemT.h"

class QPoint;
class QSlider;

namespace Quilvane {

class Element;

// The common base of the property editors that edit one property of the
// selected elements: a widget that also is the item the page hands the
// selection to. It declares the signals through which every editor kind
// talks to its page and row, and the slots every kind connects its inner
// widget to. Each slot is virtual, so that a connection made to the base
// slot reaches the concrete editor's override; the template forms bound to
// an element type override them, which moc cannot do for a template itself.
class KqPropertyWidget : public QWidget, public KqSubPropertyItemT {
    Q_OBJECT
public:
    explicit KqPropertyWidget(QWidget* parent = nullptr);
    ~KqPropertyWidget() override;

    // Connects (true) or disconnects (false) the inner widget's signals to
    // the editor's own slots. Every change the program makes to the inner
    // widget runs with them disconnected, so that only the user's changes
    // reach the commit slots.
    virtual void ConnectSignals(bool connect);

    // The one entry of the rows' context menu.
    static QString SelectSameText();

Q_SIGNALS:
    void kqEditingFinished();
    void kqEditingFinishedWithChanges();
    void CheckTriggered(bool checked);
    void SubItemTriggered(bool show);
    void KqCurrentIndexChanged(int index);
    void editingFinishedWithChanges();
    void SliderChanged(KqSubPropertyItemT::SliderEventType type);
    void SliderChanged();
    void editingFinished();

public Q_SLOTS:
    virtual void OnEditingFinished();
    virtual void OnCheckValue();
    virtual void OnClick();
    virtual void OnCurrentIndexChanged(int index);
    virtual void OnCurrentIndexChanged(QString text);
    virtual void OnSetRealTextValue();
    virtual void OnSliderValueChange();
    virtual void OnSliderPress();
    virtual void OnSliderRelease();
    virtual void OnShowRealValue();
    virtual void OnHideRealValue();
    virtual void OnSetSliderValue();
    virtual void OnSetSpinValue();
    virtual void OnUpdateCustomProperty();

protected:
    // The slider rows' part of ConnectSignals: the slider's value goes to
    // onValue, its press and release to OnSliderPress and OnSliderRelease.
    void ConnectSlider(const QSlider* slider, void (KqPropertyWidget::*onValue)(), bool connect);

    // Runs the rows' context menu at the global position; when its entry is
    // chosen, selects what matches and records the change of selection as
    // one undo step. matches answers whether an element is of the editor's
    // element type and holds the value the editor shows. False without a
    // main frame (no menu) or when the entry was not chosen.
    bool RunSelectSameMenu(const QPoint& globalPosition, const std::function<bool(Element*)>& matches);
    // The entry's work: replaces the selection by the matching elements (or,
    // by the element type code, the library items that own them) and pushes
    // one selection record when the selection changed. The views redraw in
    // both cases. Answers whether a record was pushed.
    bool SelectAllWithSameProperty(const std::function<bool(Element*)>& matches);
};

} // namespace Quilvane
