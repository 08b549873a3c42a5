#pragma once

#include <QString>
#include <QWidget>

#include "ui_KqRadioButton.h"

class QRadioButton;
class QVBoxLayout;

namespace Quilvane {

// A property row's switch that can only be turned on: a caption on the left
// and a radio button reading "Off" until it is on and "On" after. A click on
// the switch once on snaps it back to on. The form lives in KqRadioButton.ui.
class KqRadioButton : public QWidget, public ::Ui::KqRadioButton {
    Q_OBJECT
public:
    // Without a caption the caption label is hidden.
    explicit KqRadioButton(QWidget* parent = nullptr);
    KqRadioButton(const QString& caption, QWidget* parent = nullptr);
    ~KqRadioButton() override;

    // Builds the form again in place of the current one.
    void Initialize();
    bool IsChecked() const;
    // Runs the latch once with the switch kept away from it, so false leaves
    // the switch on with its text as it was.
    void SetChecked(bool checked);
    // Sets the switch with the latch connected.
    void SetButtonChecked(bool checked);
    void SetCheckSignalConnected(bool connected);
    QVBoxLayout* GetBaseLayout() const { return baseLayout; }
    QRadioButton* GetRadioButton() const { return radioButton; }
    void EmitSubItemTriggered(bool value);
    void UpdateText();

Q_SIGNALS:
    void CheckTriggered(bool checked);
    void SubItemTriggered(bool show);

public Q_SLOTS:
    // The latch: an unchecked switch is checked again, a checked one shows "On".
    virtual void OnCheckValue();
    // Turns the switch on without the latch, so its text stays.
    void OnClick();

private:
    void Build();

    QString caption;
};

} // namespace Quilvane
