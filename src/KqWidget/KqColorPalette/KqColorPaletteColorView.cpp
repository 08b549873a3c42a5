/*
 * Shows one colour as RGB, HSV, CMYK and hexadecimal fields and turns an edit into a new colour
 * for the dialog. An edit runs the slot of its colour model, which builds a QColor from that model
 * alone and hands it to the dialog; the fields of the other models follow when SetColor is called.
 * SetColor drops the edit connections while it writes and makes them again afterwards. The radio
 * buttons take a separate path: they set the dialog's channel mode and then have its field and
 * strip updated.
 */
#include "KqWidget/KqColorPalette/KqColorPaletteColorView.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "KqWidget/KqColorPalette/ColorDialogServices.h"
#include "KqWidget/KqColorPalette/KqColorLabel.h"
#include "KqWidget/KqColorPalette/KqColorShow.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

const char* const kSource = "KqWidget/KqColorPalette/KqColorPaletteColorView";

// A QLabel centres its text vertically by default. Setting AlignLeft alone drops that, so a unit
// text sits at the top of its label.
QLabel* MakeLabel(QWidget* parent, const QString& text, bool unit)
{
    auto* label = new QLabel(text, parent);
    label->setFixedSize(17, 17);
    if (unit)
        label->setAlignment(Qt::AlignLeft);
    return label;
}

// With the Fixed policy the width is exact. With another policy it is the least width, and the
// spacer takes up spare room in the grid.
QWidget* MakeSpacer(QWidget* parent, const char* name, QSizePolicy::Policy policy, int width)
{
    auto* spacer = new QWidget(parent);
    spacer->setObjectName(QLatin1String(name));
    spacer->setSizePolicy(policy, QSizePolicy::Fixed);
    if (policy == QSizePolicy::Fixed)
        spacer->setFixedWidth(width);
    else
        spacer->setMinimumWidth(width);
    return spacer;
}

// The character must be a hexadecimal digit, since whatever is not a letter from A to F is taken
// as a decimal digit. OnChangedText_ColorCode checks the whole text first.
int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return u - u'0';
}

// Needs two digits from position at onwards: "C8" gives 16 * 12 + 8 = 200.
int HexPair(const QString& text, int at)
{
    return 16 * HexDigit(text[at]) + HexDigit(text[at + 1]);
}

} // namespace

KqColorPaletteColorView::KqColorPaletteColorView(QWidget* parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("border:none;"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignLeft);

    // OnChangedRadioButton finds the channel mode by these object names, so a name changed here
    // must change in its list too. The order in the array, RGB before HSV, serves the layout and
    // is not the order of the modes.
    radios[0] = MakeRadioButton("RadioRed", QStringLiteral("R"));
    radios[1] = MakeRadioButton("RadioGreen", QStringLiteral("G"));
    radios[2] = MakeRadioButton("RadioBlue", QStringLiteral("B"));
    radios[3] = MakeRadioButton("RadioHue", QStringLiteral("H"));
    radios[4] = MakeRadioButton("RadioSat", QStringLiteral("S"));
    radios[5] = MakeRadioButton("RadioVal", QStringLiteral("V"));
    // Hue is mode 0, the mode OnChangedRadioButton also falls back to. The buttons share one
    // parent, so Qt keeps them exclusive.
    radios[3]->setChecked(true);

    QLabel* cmykLabels[4] = {MakeLabel(this, QStringLiteral("C"), false), MakeLabel(this, QStringLiteral("M"), false),
                             MakeLabel(this, QStringLiteral("Y"), false), MakeLabel(this, QStringLiteral("K"), false)};
    QLabel* hsvUnits[3] = {MakeLabel(this, QStringLiteral(" o"), true), MakeLabel(this, QStringLiteral(" %"), true),
                           MakeLabel(this, QStringLiteral(" %"), true)};
    QLabel* cmykUnits[4];
    for (QLabel*& unit : cmykUnits)
        unit = MakeLabel(this, QStringLiteral(" %"), true);
    auto* hash = new QLabel(QStringLiteral(" #"), this);
    hash->setFixedWidth(17);
    hexEdit = new QLineEdit(this);
    hexEdit->setFixedSize(56, 17);
    hexEdit->setMaxLength(6);
    hexEdit->setContextMenuPolicy(Qt::NoContextMenu);

    // The spin boxes start out agreeing on white: RGB at 255, value at 100 and the rest at 0.
    spinRed = MakeSpinBox("Sp_Red", 255, 255);
    spinGreen = MakeSpinBox("Sp_Green", 255, 255);
    spinBlue = MakeSpinBox("Sp_Blue", 255, 255);
    spinHue = MakeSpinBox("Sp_Hue", 360, 0);
    spinSat = MakeSpinBox("Sp_Sat", 100, 0);
    spinVal = MakeSpinBox("Sp_Val", 100, 100);
    spinCyan = MakeSpinBox("Sp_Cyan", 100, 0);
    spinMagenta = MakeSpinBox("Sp_Magenta", 100, 0);
    spinYellow = MakeSpinBox("Sp_Yellow", 100, 0);
    spinBlack = MakeSpinBox("Sp_Black", 100, 0);

    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("colorViewerBackGroundWidget"));
    // The background shows as a one-pixel line around and between the swatches: 1 + 43 + 1 = 45
    // across and 1 + 36 + 1 + 36 + 1 = 75 down. A change of the swatch sizes below has to be
    // carried over to this size.
    background->setFixedSize(45, 75);
    background->setStyleSheet(
        QStringLiteral("background: %1").arg(ColorAndStyleSheet::GetInstance()->borderBaseNormalColor));
    auto* swatches = new QGridLayout(background);
    swatches->setSpacing(1);
    swatches->setContentsMargins(1, 1, 1, 1);
    colorShow = new KqColorShow(background);
    colorShow->setObjectName(QStringLiteral("ColorShow"));
    colorShow->setMinimumSize(43, 36);
    colorShow->setContentsMargins(0, 0, 0, 0);
    // Made without a parent; adding it to the layout below makes the background widget its parent
    // and owner.
    colorLabel = new KqColorLabel;
    colorLabel->setObjectName(QStringLiteral("colorLabel"));
    colorLabel->setMinimumSize(43, 36);
    colorLabel->setContentsMargins(0, 0, 0, 0);
    swatches->addWidget(colorShow, 0, 0, 2, 2);
    swatches->addWidget(colorLabel, 2, 0, 2, 2);

    grid->addWidget(background, 0, 0, 3, 2);
    grid->addWidget(MakeSpacer(this, "ColorPaletteDummyWidget", QSizePolicy::Fixed, 25), 0, 2, 4, 1);
    QSpinBox* rgb[3] = {spinRed, spinGreen, spinBlue};
    QSpinBox* hsv[3] = {spinHue, spinSat, spinVal};
    QSpinBox* cmyk[4] = {spinCyan, spinMagenta, spinYellow, spinBlack};
    // The index 3 + row puts H, S and V beside R, G and B. The code field goes into row 3 below
    // them, the row that CMYK needs for its fourth channel.
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(radios[row], row, 3, 1, 2);
        grid->addWidget(rgb[row], row, 5, 1, 2);
        grid->addWidget(radios[3 + row], row, 8, 1, 2);
        grid->addWidget(hsv[row], row, 10, 1, 2);
        grid->addWidget(hsvUnits[row], row, 12, 1, 1);
    }
    grid->addWidget(hash, 3, 3, 1, 1);
    grid->addWidget(hexEdit, 3, 4, 1, 3);
    grid->addWidget(MakeSpacer(this, "ColorPaletteDummyWidget2", QSizePolicy::MinimumExpanding, 20), 0, 7, 4, 1);
    grid->addWidget(MakeSpacer(this, "ColorPaletteDummyWidget3", QSizePolicy::MinimumExpanding, 20), 0, 13, 4, 1);
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(cmykLabels[row], row, 14, 1, 1);
        grid->addWidget(cmyk[row], row, 15, 1, 2);
        grid->addWidget(cmykUnits[row], row, 17, 1, 1);
    }
    grid->addWidget(MakeSpacer(this, "ColorPaletteDummyWidget4", QSizePolicy::MinimumExpanding, 19), 0, 18, 4, 1);

    // Connected after the start values are set, so building the widget runs no slot while dialog
    // is still null.
    Connect();
    for (QRadioButton* radio : radios)
        connect(radio, &QRadioButton::clicked, this, &KqColorPaletteColorView::OnChangedRadioButton);
    // A click into a value field selects its whole value, so typing
    // replaces it; the spin boxes' own line edits are among these.
    for (QSpinBox* spin : findChildren<QSpinBox*>())
        spin->installEventFilter(this);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);

    // A cast from QWidget across to the services interface, which gives null for a parent that
    // does not implement it.
    dialog = dynamic_cast<ColorDialogServices*>(parent);
    kqAssert(dialog != nullptr, kSource, 61);
    if (dialog != nullptr)
        colorLabel->SetColor(dialog->GetCurrentEntryColor());
    for (QSpinBox* spin : findChildren<QSpinBox*>())
        spin->setContextMenuPolicy(Qt::NoContextMenu);
}

KqColorPaletteColorView::~KqColorPaletteColorView() = default;

QRadioButton* KqColorPaletteColorView::MakeRadioButton(const char* name, const QString& text)
{
    auto* radio = new QRadioButton(text, this);
    radio->setObjectName(QLatin1String(name));
    radio->setFixedWidth(35);
    return radio;
}

QSpinBox* KqColorPaletteColorView::MakeSpinBox(const char* name, int maximum, int initial)
{
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, maximum);
    spin->setValue(initial);
    spin->setSingleStep(1);
    spin->setMinimumSize(38, 17);
    spin->setMaximumSize(38, 17);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setContextMenuPolicy(Qt::NoContextMenu);
    return spin;
}

// Keeps the handle of each edit connection for Disconnect. Calls must alternate with Disconnect: a
// second Connect in a row would run the slots twice per edit. The radio buttons are connected once
// in the constructor and stay out of this list.
void KqColorPaletteColorView::Connect()
{
    for (QSpinBox* spin : {spinRed, spinGreen, spinBlue})
        connections << connect(spin, &QSpinBox::valueChanged, this, &KqColorPaletteColorView::OnChangedValue_RGB);
    for (QSpinBox* spin : {spinHue, spinSat, spinVal})
        connections << connect(spin, &QSpinBox::valueChanged, this, &KqColorPaletteColorView::OnChangedValue_HSV);
    for (QSpinBox* spin : {spinCyan, spinMagenta, spinYellow, spinBlack})
        connections << connect(spin, &QSpinBox::valueChanged, this, &KqColorPaletteColorView::OnChangedValue_CMYK);
    connections << connect(hexEdit, &QLineEdit::textChanged, this, &KqColorPaletteColorView::OnChangedText_ColorCode);
}

void KqColorPaletteColorView::Disconnect()
{
    for (const QMetaObject::Connection& connection : connections)
        disconnect(connection);
    // Without this the list would grow by eleven dead handles with every SetColor.
    connections.clear();
}

// Adding 0.5 before the cut rounds to the nearest percent: 128 is 50.2 %, becomes 50.7 and is cut
// to 50.
int KqColorPaletteColorView::PercentOf(int channel)
{
    const float fraction = static_cast<float>(channel) / 255.0f * 100.0f;
    return static_cast<int>(static_cast<double>(fraction) + 0.5);
}

// Cuts the fraction off: 50 % is 127.5 and gives 127. The loss is below one channel step, about
// 0.4 %, so PercentOf(127) still returns 50 and a typed percent does not jump when it is written
// back.
int KqColorPaletteColorView::ChannelOfPercent(int percent)
{
    return static_cast<int>(static_cast<float>(percent) / 100.0f * 255.0f);
}

// The channels must lie in 0..255. For 200 the digits are 200 / 16 = 12, written C, and 200 % 16 =
// 8.
QString KqColorPaletteColorView::HexCode(int r, int g, int b)
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    for (int channel : {r, g, b}) {
        text += QLatin1Char(digits[(channel / 16) & 15]);
        text += QLatin1Char(digits[channel % 16]);
    }
    return text;
}

void KqColorPaletteColorView::SetColor(const QColor& color)
{
    // The fields are written one after another. A slot that ran in between would read a mix of old
    // and new values and send that to the dialog.
    Disconnect();
    red = color.red();
    green = color.green();
    blue = color.blue();
    // QColor reports a hue of -1 for greys, which have none; they are shown with hue 0.
    hue = std::max(color.hue(), 0);
    saturation = color.saturation();
    value = color.value();
    cyan = color.cyan();
    magenta = color.magenta();
    yellow = color.yellow();
    black = color.black();
    spinRed->setValue(red);
    spinGreen->setValue(green);
    spinBlue->setValue(blue);
    spinHue->setValue(hue);
    // The members keep the channels as 0..255, while the boxes for S, V and CMYK show the rounded
    // percent.
    spinSat->setValue(PercentOf(saturation));
    spinVal->setValue(PercentOf(value));
    spinCyan->setValue(PercentOf(cyan));
    spinMagenta->setValue(PercentOf(magenta));
    spinYellow->setValue(PercentOf(yellow));
    spinBlack->setValue(PercentOf(black));
    hexText = HexCode(red, green, blue);
    // A code typed in lower case is replaced by its upper-case form here.
    hexEdit->setText(hexText);
    Connect();
    // The other swatch, colorLabel, is not touched: it keeps the colour it got in the constructor,
    // for comparison.
    colorShow->SetColor(color);
}

// The signal does not say which box changed, so the three are read together.
void KqColorPaletteColorView::OnChangedValue_RGB()
{
    red = spinRed->value();
    green = spinGreen->value();
    blue = spinBlue->value();
    QColor color;
    color.setRgb(red, green, blue, 255);
    dialog->SetCurrentColorKeepingName(color);
}

void KqColorPaletteColorView::OnChangedValue_HSV()
{
    hue = spinHue->value();
    // Hue is used in degrees as typed, but saturation and value are percents and must be brought
    // to 0..255 for QColor.
    saturation = ChannelOfPercent(spinSat->value());
    value = ChannelOfPercent(spinVal->value());
    QColor color;
    // QColor takes a hue of 360 as 0.
    color.setHsv(hue == 360 ? 0 : hue, saturation, value, 255);
    dialog->SetCurrentColorKeepingName(color);
}

// QColor takes CMYK as 0..255 as well, so the four percents are converted first: 100 % becomes
// 255.
void KqColorPaletteColorView::OnChangedValue_CMYK()
{
    cyan = ChannelOfPercent(spinCyan->value());
    magenta = ChannelOfPercent(spinMagenta->value());
    yellow = ChannelOfPercent(spinYellow->value());
    black = ChannelOfPercent(spinBlack->value());
    QColor color;
    color.setCmyk(cyan, magenta, yellow, black, 255);
    dialog->SetCurrentColorKeepingName(color);
}

void KqColorPaletteColorView::OnChangedText_ColorCode(const QString& text)
{
    static const QRegularExpression code(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]{6,6}")));
    if (code.match(text).hasMatch()) {
        // The pairs start at 0, 2 and 4, so "FF8000" gives red 255, green 128 and blue 0.
        red = HexPair(text, 0);
        green = HexPair(text, 2);
        blue = HexPair(text, 4);
        QColor color;
        color.setRgb(red, green, blue, 255);
        dialog->SetCurrentColorKeepingName(color);
        return;
    }
    // A shorter text is a code still being typed and is left alone.
    if (text.size() != 6)
        return;
    // A full code with a stray character: the current colour's code comes
    // back (through this slot again, which sets the colour unchanged).
    hexText = HexCode(red, green, blue);
    hexEdit->setText(hexText);
}

void KqColorPaletteColorView::OnChangedRadioButton()
{
    // The position in this list is the channel mode, numbered as in KqColorPicker::ColorAt: 0 to 2
    // hold H, S or V, and 3 to 5 hold R, G or B.
    static const QStringList names = {QStringLiteral("RadioHue"),   QStringLiteral("RadioSat"),
                                      QStringLiteral("RadioVal"),   QStringLiteral("RadioRed"),
                                      QStringLiteral("RadioGreen"), QStringLiteral("RadioBlue")};
    const QObject* source = sender();
    // A missing sender or an unlisted name, for which indexOf gives -1, ends up as mode 0.
    const int mode = source == nullptr ? 0 : std::max<int>(names.indexOf(source->objectName()), 0);
    // The mode has to be set before the updates, because the field's marker and image are worked
    // out from it.
    dialog->SetChannelMode(mode);
    dialog->UpdateFieldMarker();
    dialog->UpdateFieldImage();
    dialog->UpdateStripMarker();
    dialog->UpdateStripImage();
}

bool KqColorPaletteColorView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched)) {
        spin->selectAll();
        // The press is consumed. If it went on to the field, it would place the cursor and undo
        // the selection just made.
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        edit->selectAll();
        return true;
    }
    return false;
}

void KqColorPaletteColorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

} // namespace Quilvane
