#pragma once

#include <QWidget>

#include "Source/Ingredient/KqColor.h"
#include "ui_KqEditColor.h"

namespace Quilvane {

class KqColorPalette;

// Edits one named colour: an optional caption, the colour's name in a line
// edit and a swatch. A press on the swatch runs the colour dialog; every
// colour it proposes is passed on as colorChanged for a preview, OK takes
// the dialog's colour and Cancel gives the owner the opening colour back.
// The typed colour editors of the property pages derive from it and
// override its slots to apply colours with undo.
class KqEditColor : public QWidget, public ::Ui::KqEditColor {
    Q_OBJECT
public:
    // Which inline palette an owner shows for the control.
    enum ColorType { DefaultColorType = 0 };
    Q_ENUM(ColorType)

    explicit KqEditColor(QWidget* parent = nullptr);
    KqEditColor(const QString& caption, QWidget* parent = nullptr);
    KqEditColor(const QString& caption, int colorType, QWidget* parent = nullptr);
    ~KqEditColor() override;

    // Paints the swatch (always opaque), shows the name, stores the colour
    // and emits colorChanged; a component outside 0 … 1 changes nothing.
    void SetColor(const KqColor& color);
    KqColor GetColor() const { return currentColor; }
    // The colour the last dialog run started from.
    KqColor GetInitialColor() const { return initialColor; }
    // Whether the last dialog run ended with OK.
    bool GetValueKind() const { return dialogAccepted; }
    KqColorPalette* GetPopup() const { return dialog; }
    void DeletePopup();
    void ConnectEditingFinished(bool connected);
    void SetReadOnly(bool readOnly);
    void ShowSubItemPalette();
    void EmptyHook() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    virtual void OnDoubleClicked(Quilvane::KqColor color);
    virtual void OnChangedColor(Quilvane::KqColor color);
    virtual void OnChangeColorSpectrum(Quilvane::KqColor color);
    virtual void OnEditingFinished();

Q_SIGNALS:
    void colorChanged(Quilvane::KqColor color);
    void ColorSubItemShow(bool show);
    void ShowPalette(int colorType);
    void HidePalette(int colorType);
    void editingFinished();

private:
    void Build(const QString& text);

    bool dialogAccepted = false;
    KqColorPalette* dialog = nullptr;
    KqColor initialColor;
    QString caption;
    KqColor currentColor;
    int colorType = DefaultColorType;
};

} // namespace Quilvane
