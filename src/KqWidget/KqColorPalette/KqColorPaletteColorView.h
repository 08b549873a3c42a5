#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace Quilvane {

class ColorDialogServices;
class KqColorLabel;
class KqColorShow;

// The colour dialog's value row: the edited and the original colour one
// above the other, then the colour as RGB, HSV, CMYK and a hexadecimal code,
// and the radio buttons that choose the channel of the strip and the field.
// Every edit sets the dialog's colour; every colour of the dialog is written
// back into all edits.
class KqColorPaletteColorView : public QWidget {
    Q_OBJECT
public:
    // The parent must be the colour dialog.
    explicit KqColorPaletteColorView(QWidget* parent);
    ~KqColorPaletteColorView() override;

    // Writes the colour into every edit without running the edits' slots.
    void SetColor(const QColor& color);

    // Percent shown for a channel of 0..255, and the channel of a percent.
    static int PercentOf(int channel);
    static int ChannelOfPercent(int percent);
    // "RRGGBB" in upper-case digits.
    static QString HexCode(int red, int green, int blue);

public Q_SLOTS:
    void OnChangedValue_RGB();
    void OnChangedValue_HSV();
    void OnChangedValue_CMYK();
    void OnChangedText_ColorCode(const QString& text);
    void OnChangedRadioButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSpinBox* MakeSpinBox(const char* name, int maximum, int value);
    QRadioButton* MakeRadioButton(const char* name, const QString& text);
    void Connect();
    void Disconnect();

    ColorDialogServices* dialog = nullptr;
    int red = 0;
    int green = 0;
    int blue = 0;
    int hue = 0;
    int saturation = 0;
    int value = 0;
    int cyan = 0;
    int magenta = 0;
    int yellow = 0;
    int black = 0;
    QString hexText;

    KqColorShow* colorShow = nullptr;
    KqColorLabel* colorLabel = nullptr;
    QRadioButton* radios[6] = {};
    QSpinBox* spinRed = nullptr;
    QSpinBox* spinGreen = nullptr;
    QSpinBox* spinBlue = nullptr;
    QSpinBox* spinHue = nullptr;
    QSpinBox* spinSat = nullptr;
    QSpinBox* spinVal = nullptr;
    QSpinBox* spinCyan = nullptr;
    QSpinBox* spinMagenta = nullptr;
    QSpinBox* spinYellow = nullptr;
    QSpinBox* spinBlack = nullptr;
    QLineEdit* hexEdit = nullptr;
    QList<QMetaObject::Connection> connections;
};

} // namespace Quilvane
