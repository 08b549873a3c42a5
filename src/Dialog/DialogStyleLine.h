#pragma once

#include <functional>
#include <memory>

#include "KqWidget/KqDialog.h"

class Ui_DialogStyleLine;

namespace Quilvane {

class KqColor;
class KqColorShow;

// The floating panel of the 3D window's style lines: their width in pixels,
// their colour and whether the silhouette is drawn too. The values are the
// document's cloth display state (Library); the panel keeps none of its own
// and shows them again on every show. Modeless, without OK or Cancel: every
// change applies at once and the views repaint. There is no undo step.
class DialogStyleLine : public KqDialog {
    Q_OBJECT
public:
    DialogStyleLine(const DialogContext& context, QWidget* parent);
    ~DialogStyleLine() override;

    Ui_DialogStyleLine* GetForm() const { return ui.get(); }
    KqColorShow* GetColorLabel() const { return colorLabel; }

    // The widgets the panel is placed over when shown; each provider may
    // return null (and may be empty).
    using WidgetProvider = std::function<QWidget*()>;
    void SetPlacementWidgets(WidgetProvider view2D, WidgetProvider view3D);

    void ConnectInputs();
    void DisconnectInputs();
    // The fields from the display state; without a cloth controller they
    // stay as they are.
    void Refresh();

public Q_SLOTS:
    void OnChangeLineWidth(int width);
    void OnClickedShowSilhouette(bool on);
    void OnChangeColor(Quilvane::KqColor& color);
    // The colour palette over the panel; the style lines follow it while it
    // is open and return to their colour when it is cancelled.
    void OnClickColor();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnPaletteColorChanged(KqColor color);
    void PlaceOverViews();

    std::unique_ptr<Ui_DialogStyleLine> ui;
    KqColorShow* colorLabel = nullptr;
    WidgetProvider placement2D;
    WidgetProvider placement3D;
};

} // namespace Quilvane
