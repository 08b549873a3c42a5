/*
 * Shows the splash picture with the version number and starts the program's initialisation from a
 * timer. The constructor loads the preferences, sets the scale factor, builds the content and then
 * places the window; the content needs the scale, and the placement needs the content's size. The
 * first timeout runs OnApplicationStart, which creates the InitializeApplication object. The
 * static helpers work out sizes, font family and texts without a window.
 */
#include "SplashWidget.h"

#include <cmath>

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include "InitializeApplication.h"
#include "Source/Common/InterfaceUtility.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

const QString kPictureResource = QStringLiteral(":/Quilvanix/Resources/Install/splash.svg");
constexpr int kBaseSide = 400;

} // namespace

SplashWidget::SplashWidget(int* argc, char** argv, QApplication* application, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , argcCopy(argc != nullptr ? *argc : 0)
    , argv(argv)
    , application(application)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    LoadPreferences();

    // The factor has to be set before BuildContent, which fixes the sizes once from it.
    UpdateScaleFactorForScreen(GetScreenNumber(this));
    BuildContent(GetScaleFactor());
    PlaceOnScreen();

    startTimer = new QTimer(this);
    startTimer->setInterval(kStartDelayMs);
    connect(startTimer, &QTimer::timeout, this, &SplashWidget::OnApplicationStart);
    startTimer->start();
}

SplashWidget::~SplashWidget()
{
    // The layout made this widget a child of the window. Deleting it here removes it from the
    // parent, so the base destructor does not delete it again.
    delete contentWidget;
    contentWidget = nullptr;
}

void SplashWidget::LoadPreferences()
{
    // Groups nest, so the font keys are read under preference/menu_Setting/menuLanguage/check.
    // Three endGroup calls leave "preference" open, and the scaling keys then come from
    // preference/Etc.
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    settings.beginGroup(QStringLiteral("menu_Setting"));
    settings.beginGroup(QStringLiteral("menuLanguage"));
    settings.beginGroup(QStringLiteral("check"));
    QFont font;
    font.setFamily(GetInterfaceFontFamily(settings));
    setFont(font);
    settings.endGroup();
    settings.endGroup();
    settings.endGroup();

    settings.beginGroup(QStringLiteral("Etc"));
    LoadScalingPreferences(settings);
    settings.endGroup();
}

void SplashWidget::LoadScalingPreferences(QSettings& settings)
{
    Library* library = Library::GetInstance();
    const QString enableKey = QStringLiteral("ResizingUI_Enable");
    // A missing key is skipped and not read as false, so the Library keeps its value and the
    // resolution keys below still count.
    if (settings.contains(enableKey)) {
        const bool enabled = settings.value(enableKey).toBool();
        library->SetResizingUIEnabled(enabled);
        if (!enabled) {
            // Without interface scaling nothing else applies.
            library->SetAutoScreenResolution(false);
            library->SetScreenResolutionRatio(1.0f);
            return;
        }
    }
    const QString autoKey = QStringLiteral("Auto_ScreenResolution_Enable");
    if (!settings.contains(autoKey))
        return;
    const bool automatic = settings.value(autoKey).toBool();
    library->SetAutoScreenResolution(automatic);
    const QString ratioKey = QStringLiteral("ScreenResolution_Ratio");
    // Automatic resolution wins: while it is on, a stored ratio is ignored.
    if (automatic || !settings.contains(ratioKey))
        return;
    bool isNumber = false;
    const float ratio = settings.value(ratioKey).toFloat(&isNumber);
    // A ratio that does not parse, or is no size at all, keeps the default.
    if (isNumber && std::isfinite(ratio) && ratio > 0.0f)
        library->SetScreenResolutionRatio(ratio);
}

QString SplashWidget::GetInterfaceFontFamily(QSettings& settings)
{
    // A missing flag counts as false. A set flag with an empty family falls through to the choice
    // by language.
    if (settings.value(QStringLiteral("Font_Changed_By_User")).toBool()) {
        const QString chosen = settings.value(QStringLiteral("Font_Family")).toString();
        if (!chosen.isEmpty())
            return chosen;
    }
    const QString language = settings.value(QStringLiteral("type")).toString();
    // Candidates are tried in order, the one for the language first and the two shared fallbacks
    // after it. For Korean that is 맑은 고딕, 나눔고딕, Arial; a language not named here starts with
    // Tahoma.
    QStringList families;
    if (language.compare(QLatin1String("Korean"), Qt::CaseInsensitive) == 0)
        families << QStringLiteral("맑은 고딕");
    else if (language.compare(QLatin1String("Chinese"), Qt::CaseInsensitive) == 0 ||
             language.compare(QLatin1String("Taiwan"), Qt::CaseInsensitive) == 0)
        families << QStringLiteral("SpoqaHanSans");
    else
        families << QStringLiteral("Tahoma");
    families << QStringLiteral("나눔고딕") << QStringLiteral("Arial");
    for (const QString& family : families) {
        if (IsFontFamilyInstalled(family))
            return family;
    }
    return QApplication::font().family();
}

// Truncates where PictureSide rounds, so the two can differ by a pixel: at a scale of 1.124 the
// product is 449.6, which gives 449 here and 450 there.
int SplashWidget::ContentSide(float scale)
{
    return static_cast<int>(kBaseSide * scale);
}

int SplashWidget::PictureSide(float scale)
{
    return qRound(kBaseSide * scale);
}

QString SplashWidget::VersionStyleSheet(float scale, const QString& colour)
{
    // The shortest form: 11 at 1.0, 14.3 at 1.3, 22 at 2.0.
    const QString size = QString::number(static_cast<double>(11.0f * scale), 'g', 6);
    // The selector matches the object name that BuildContent gives the label; if only one of the
    // two changes, the label loses its size and colour.
    return QStringLiteral("QLabel#VersionLabel {font-size: %1px; color: %2;}").arg(size, colour);
}

QString SplashWidget::VersionText()
{
    return QStringLiteral("%1.%2.%3.%4").arg(kVersion[0]).arg(kVersion[1]).arg(kVersion[2]).arg(kVersion[3]);
}

void SplashWidget::BuildContent(float scale)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    contentWidget = new QWidget();
    contentWidget->setObjectName(QStringLiteral("SplashWidget"));
    const int side = ContentSide(scale);
    contentWidget->setFixedSize(side, side);
    contentWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Adding the widget to the layout also makes this window its parent.
    layout->addWidget(contentWidget);

    auto* contentLayout = new QHBoxLayout(contentWidget);
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* version = new QLabel(VersionText());
    version->setObjectName(QStringLiteral("VersionLabel"));
    // The margins place the number on the picture's corner at every scale.
    version->setContentsMargins(0, 30, 35, 0);
    version->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    contentLayout->addWidget(version);

    contentWidget->setStyleSheet(VersionStyleSheet(scale, ColorAndStyleSheet::GetInstance()->fontSplashVerColor));

    QPalette palette;
    const int pictureSide = PictureSide(scale);
    palette.setBrush(QPalette::All, QPalette::Window,
                     QBrush(LoadScaledPixmap(kPictureResource, QSize(pictureSide, pictureSide))));
    contentWidget->setPalette(palette);
    // A child widget does not paint its Window brush by itself, so without this flag the picture
    // would not appear.
    contentWidget->setAutoFillBackground(true);
}

void SplashWidget::PlaceOnScreen()
{
    // With a single screen the primary one is taken directly, without a look-up by number.
    QScreen* screen =
        QGuiApplication::screens().size() == 1 ? QGuiApplication::primaryScreen() : GetScreen(GetScreenNumber(this));
    if (screen == nullptr || contentWidget == nullptr)
        return;
    // Centred on that screen; its origin counts, or a second screen's splash
    // would show on the first one.
    const QRect area = screen->geometry();
    const QSize own = contentWidget->size();
    // On a screen that starts at x 1920 and is 1920 wide, a side of 400 gives 1920 + 960 - 200 =
    // 2680.
    move(area.x() + area.width() / 2 - own.width() / 2, area.y() + area.height() / 2 - own.height() / 2);
}

void SplashWidget::OnApplicationStart()
{
    // Once, however long the start-up takes: no second timeout can come.
    startTimer->stop();
    disconnect(startTimer, &QTimer::timeout, this, &SplashWidget::OnApplicationStart);
    // The address passed is that of the member copy, which lives as long as this widget and does
    // not depend on the constructor's caller.
    initializer = new InitializeApplication(&argcCopy, argv, application, this);
}

} // namespace Quilvane
