/*
 * Shows and edits how style lines are drawn, writing straight into the library's cloth display
 * state. Each show copies the stored values into the fields with the change signals disconnected;
 * after that, a field edit goes to its slot, which stores the value and asks the library to
 * redraw. Colour takes a longer path: a mouse press on the swatch is caught by the event filter
 * and opens a modal palette, which previews live and then either keeps the chosen colour or puts
 * the old one back. Colour and silhouette need a cloth controller, while the width needs only a
 * library.
 */
#include "Dialog/DialogStyleLine.h"

#include <QEvent>
#include <QGridLayout>
#include <QShowEvent>

#include "KqWidget/KqColorPalette/KqColorPalette.h"
#include "KqWidget/KqColorPalette/KqColorShow.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "KqWidget/TitleBar.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "ui_DialogStyleLine.h"

namespace Quilvane {

namespace {

// The swatch gets this object name in the constructor and eventFilter recognises it by the same
// name, so both must use this constant.
const QLatin1String kColorLabelName("ColorLabel");

// The context's display state when the document has a cloth; null
// otherwise, so that callers leave the settings alone.
ClothControllerDisplayState* ClothDisplay(Library* library)
{
    if (library == nullptr || library->GetClothController() == nullptr)
        return nullptr;
    // The pointer refers to state held by the library, so it is fetched again after anything that
    // may replace the cloth.
    return &library->GetClothDisplayState();
}

// Components run from 0 to 1 and are cut, not rounded, to 0 to 255: 0.5 becomes 127.
QColor SwatchColor(const float (&color)[4])
{
    return QColor(static_cast<int>(color[0] * 255.0f), static_cast<int>(color[1] * 255.0f),
                  static_cast<int>(color[2] * 255.0f), static_cast<int>(color[3] * 255.0f));
}

bool IsShownWidget(const QWidget* widget)
{
    // isVisible is also false when an ancestor is hidden, so a view inside a closed dock does not
    // count as shown.
    return widget != nullptr && widget->isVisible();
}

} // namespace

DialogStyleLine::DialogStyleLine(const DialogContext& context, QWidget* parent)
    : KqDialog(context, parent)
    , ui(std::make_unique<Ui_DialogStyleLine>())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DialogStyleLine"));
    // The form comes first: windowTitle, frame_Inner and gridLayout used below are set up by it.
    ui->setupUi(this);
    // Close mode 1: the panel is hidden by its action, not by a close button.
    TitleBar* bar = BuildFrame(windowTitle(), 1, false, true);
    bar->SetFolded(false);
    bar->SetFixedWidths(5, 5, 15, 20);
    bar->SetMinimumWindowSize(bar->sizeHint().width(), 0);
    bar->SetMaximumWindowSize(width(), height());
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    colorLabel = new KqColorShow(ui->frame_Inner);
    colorLabel->setObjectName(kColorLabelName);
    colorLabel->setMinimumSize(50, 20);
    colorLabel->setSizePolicy(QSizePolicy::Expanding, colorLabel->sizePolicy().verticalPolicy());
    ui->gridLayout->addWidget(colorLabel, 1, 1);
    colorLabel->installEventFilter(this);
    ConnectInputs();
}

DialogStyleLine::~DialogStyleLine() = default;

void DialogStyleLine::SetPlacementWidgets(WidgetProvider view2D, WidgetProvider view3D)
{
    placement2D = std::move(view2D);
    placement3D = std::move(view3D);
}

void DialogStyleLine::ConnectInputs()
{
    // A unique connection makes a second call harmless: a slot never runs twice for one change.
    connect(ui->spinBoxLineWidth, &QSpinBox::valueChanged, this, &DialogStyleLine::OnChangeLineWidth,
            Qt::UniqueConnection);
    connect(ui->checkBoxShowSilhouette, &QCheckBox::toggled, this, &DialogStyleLine::OnClickedShowSilhouette,
            Qt::UniqueConnection);
    // The swatch has no click signal: its presses reach OnClickColor through
    // the event filter.
}

void DialogStyleLine::DisconnectInputs()
{
    disconnect(ui->spinBoxLineWidth, &QSpinBox::valueChanged, this, &DialogStyleLine::OnChangeLineWidth);
    disconnect(ui->checkBoxShowSilhouette, &QCheckBox::toggled, this, &DialogStyleLine::OnClickedShowSilhouette);
}

// The inputs are disconnected while the fields are filled; otherwise setValue would echo back
// through OnChangeLineWidth and store the whole number shown, turning a width of 2.7 into 2.
void DialogStyleLine::Refresh()
{
    DisconnectInputs();
    if (const ClothControllerDisplayState* display = ClothDisplay(GetContext().library)) {
        ui->spinBoxLineWidth->setValue(static_cast<int>(display->StyleLineWidth));
        colorLabel->SetColor(SwatchColor(display->StyleLineColor));
        ui->checkBoxShowSilhouette->setChecked(display->ShowStyleLineSilhouette);
    }
    ConnectInputs();
}

void DialogStyleLine::OnChangeLineWidth(int width)
{
    // The width is stored even before a garment is simulated.
    Library* library = GetContext().library;
    if (library == nullptr)
        return;
    library->GetClothDisplayState().StyleLineWidth = static_cast<float>(width);
    library->RedrawViews();
}

void DialogStyleLine::OnClickedShowSilhouette(bool on)
{
    Library* library = GetContext().library;
    ClothControllerDisplayState* display = ClothDisplay(library);
    if (display == nullptr)
        return;
    display->ShowStyleLineSilhouette = on;
    library->RedrawViews();
}

// The swatch is not repainted here, so during a palette preview only the drawn lines change
// colour. The swatch follows in OnClickColor after acceptance, or in Refresh.
void DialogStyleLine::OnChangeColor(KqColor& color)
{
    Library* library = GetContext().library;
    ClothControllerDisplayState* display = ClothDisplay(library);
    if (display == nullptr)
        return;
    const vec4 value = color.GetColor();
    display->StyleLineColor[0] = value.x;
    display->StyleLineColor[1] = value.y;
    display->StyleLineColor[2] = value.z;
    display->StyleLineColor[3] = value.w;
    library->RedrawViews();
}

// Taking the colour by value gives OnChangeColor the modifiable object that its non-const
// reference needs.
void DialogStyleLine::OnPaletteColorChanged(KqColor color)
{
    OnChangeColor(color);
}

void DialogStyleLine::OnClickColor()
{
    Library* library = GetContext().library;
    ClothControllerDisplayState* display = ClothDisplay(library);
    if (display == nullptr)
        return;
    // A copy is needed because the previews overwrite StyleLineColor while the palette is open.
    float remembered[4];
    for (int i = 0; i < 4; ++i)
        remembered[i] = display->StyleLineColor[i];
    KqColor initial;
    initial.SetColor(remembered[0], remembered[1], remembered[2], remembered[3]);

    auto palette = std::make_unique<KqColorPalette>(this, initial, false);
    const QMetaObject::Connection follow =
        connect(palette.get(), &KqColorPalette::ColorChanged, this, &DialogStyleLine::OnPaletteColorChanged);
    const int result = palette->exec();
    // The palette lives until the end of this method, so its previews are cut off before the final
    // colour is written.
    disconnect(follow);
    // The palette's previews may have replaced the document's cloth.
    display = ClothDisplay(library);
    if (display != nullptr) {
        const PaletteColorEntry* entry = palette->GetCurrentEntry();
        // Accepting without a valid entry counts as cancelling and restores the remembered colour.
        if (result == QDialog::Accepted && entry != nullptr && entry->GetQColor().isValid()) {
            const QColor chosen = entry->GetQColor().toRgb();
            display->StyleLineColor[0] = static_cast<float>(chosen.red()) / 255.0f;
            display->StyleLineColor[1] = static_cast<float>(chosen.green()) / 255.0f;
            display->StyleLineColor[2] = static_cast<float>(chosen.blue()) / 255.0f;
            display->StyleLineColor[3] = static_cast<float>(chosen.alpha()) / 255.0f;
            colorLabel->SetColor(SwatchColor(display->StyleLineColor));
        } else {
            for (int i = 0; i < 4; ++i)
                display->StyleLineColor[i] = remembered[i];
        }
    }
    library->RedrawViews();
}

// A press of any mouse button on the enabled swatch opens the palette and is consumed. Other
// events, and presses on a disabled swatch, go on to the base class.
bool DialogStyleLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == kColorLabelName) {
        const auto* swatch = qobject_cast<QWidget*>(watched);
        if (swatch != nullptr && swatch->isEnabled()) {
            OnClickColor();
            return true;
        }
    }
    return KqDialog::eventFilter(watched, event);
}

void DialogStyleLine::showEvent(QShowEvent* event)
{
    Refresh();
    // With the number selected, typing replaces the width at once.
    ui->spinBoxLineWidth->selectAll();
    PlaceOverViews();
    KqDialog::showEvent(event);
}

// Takes the top left corner of the 2D view if that is shown, otherwise the top right corner inside
// the 3D view: with its right edge at 1900 and a panel 200 wide, x becomes 1700. With neither
// shown it goes to the desktop origin.
void DialogStyleLine::PlaceOverViews()
{
    // Calling an empty std::function throws, so each provider is tested first.
    QWidget* view2D = placement2D ? placement2D() : nullptr;
    QWidget* view3D = placement3D ? placement3D() : nullptr;
    if (IsShownWidget(view2D)) {
        move(view2D->mapToGlobal(QPoint(0, 0)));
    } else if (IsShownWidget(view3D)) {
        const QPoint topRight = view3D->mapToGlobal(QPoint(view3D->width(), 0));
        move(topRight.x() - width(), topRight.y());
    } else {
        move(0, 0);
    }
}

} // namespace Quilvane
