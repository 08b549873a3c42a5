#include "KqWidget/KqEditColor.h"

#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include "KqWidget/KqColorPalette/KqColorPalette.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

QString RestStyleSheet()
{
    return QStringLiteral("QLineEdit{background-color: transparent; border-color: transparent;}");
}

QString FocusedStyleSheet()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    return QStringLiteral("QLineEdit{ background: %1;border-left-color: %2; border-top-color: %2; border-right-color: "
                          "%3; border-bottom-color: %3;}")
        .arg(theme->bgInputBoxNormalColor, theme->borderTop1DepthColor, theme->borderBottom1DepthColor);
}

QString ReadOnlyStyleSheet()
{
    return QStringLiteral("QLineEdit {background-color : transparent; border-color: transparent; color: %1;}")
        .arg(ColorAndStyleSheet::GetInstance()->fontListNormalColor);
}

} // namespace

KqEditColor::KqEditColor(QWidget* parent) : QWidget(parent)
{
    Build(QString());
}

KqEditColor::KqEditColor(const QString& text, QWidget* parent) : QWidget(parent)
{
    Build(text);
}

KqEditColor::KqEditColor(const QString& text, int type, QWidget* parent) : QWidget(parent), colorType(type)
{
    Build(text);
}

KqEditColor::~KqEditColor()
{
    delete dialog;
}

void KqEditColor::Build(const QString& text)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    if (!text.isEmpty()) {
        lbColorName->setText(text);
        caption = text;
    }
    lineEdit->installEventFilter(this);
    lineEdit->setStyleSheet(RestStyleSheet());
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lbNormal->installEventFilter(this);
    dialog = nullptr;
    dialogAccepted = false;
    setStyleSheet(QStringLiteral("QToolTip {background-color: #FFFFDC;}"));
    ConnectEditingFinished(true);
}

void KqEditColor::SetColor(const KqColor& color)
{
    const int red = SaturatingCast<int>(color.GetRed() * 255.0f);
    const int green = SaturatingCast<int>(color.GetGreen() * 255.0f);
    const int blue = SaturatingCast<int>(color.GetBlue() * 255.0f);
    const QColor opaque(red, green, blue, 255);
    if (!opaque.isValid())
        return;
    QImage image(lbNormal->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(image.rect(), opaque);
    }
    lbNormal->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lbNormal->setPixmap(QPixmap::fromImage(image));
    currentColor = color;
    lineEdit->setText(color.GetName());
    lbNormal->setToolTip(color.GetName());
    Q_EMIT colorChanged(color);
}

void KqEditColor::DeletePopup()
{
    if (dialog != nullptr)
        dialog->deleteLater();
    dialog = nullptr;
}

void KqEditColor::ConnectEditingFinished(bool connected)
{
    disconnect(lineEdit, &QLineEdit::editingFinished, this, &KqEditColor::OnEditingFinished);
    if (connected)
        connect(lineEdit, &QLineEdit::editingFinished, this, &KqEditColor::OnEditingFinished);
}

void KqEditColor::SetReadOnly(bool readOnly)
{
    ConnectEditingFinished(false);
    lineEdit->setReadOnly(readOnly);
    lineEdit->setStyleSheet(ReadOnlyStyleSheet());
    ConnectEditingFinished(true);
}

void KqEditColor::ShowSubItemPalette()
{
    Q_EMIT ColorSubItemShow(true);
    Q_EMIT ShowPalette(colorType);
}

void KqEditColor::OnDoubleClicked(KqColor color)
{
    dialogAccepted = false;
    if (dialog != nullptr)
        return;
    initialColor = color;
    dialog = new KqColorPalette(this, color, false);
    connect(dialog, &KqColorPalette::ColorChanged, this, &KqEditColor::OnChangedColor);
    if (dialog->exec() == QDialog::Accepted) {
        dialogAccepted = true;
        const QColor chosen = dialog->GetCurrentEntry()->GetQColor();
        if (chosen.isValid()) {
            KqColor result(static_cast<float>(chosen.redF()), static_cast<float>(chosen.greenF()),
                           static_cast<float>(chosen.blueF()), static_cast<float>(chosen.alphaF()));
            result.SetName(dialog->GetCurrentColorName());
            SetColor(result);
            OnChangedColor(result);
        }
    } else {
        // The owner undoes its preview.
        OnChangedColor(initialColor);
    }
    disconnect(dialog, &KqColorPalette::ColorChanged, this, &KqEditColor::OnChangedColor);
    DeletePopup();
}

void KqEditColor::OnChangedColor(KqColor color)
{
    Q_EMIT colorChanged(color);
}

void KqEditColor::OnChangeColorSpectrum(KqColor color)
{
    SetColor(color);
}

void KqEditColor::OnEditingFinished()
{
    ConnectEditingFinished(false);
    Q_EMIT editingFinished();
    ConnectEditingFinished(true);
}

bool KqEditColor::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnabled())
        return false;
    const QString name = watched->objectName();
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        if (name == QLatin1String("lbNormal")) {
            OnDoubleClicked(currentColor);
            return false;
        }
        if (name == QLatin1String("lbOpen")) {
            ShowSubItemPalette();
            return false;
        }
        if (name == QLatin1String("lbClose")) {
            Q_EMIT ColorSubItemShow(false);
            return false;
        }
    }
    if (watched != lineEdit || lineEdit->isReadOnly())
        return false;
    switch (type) {
    case QEvent::FocusIn: lineEdit->setStyleSheet(FocusedStyleSheet()); return false;
    case QEvent::FocusOut: lineEdit->setStyleSheet(RestStyleSheet()); return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            lineEdit->setText(currentColor.GetName());
            return false;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lineEdit->clearFocus();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        if (!lineEdit->hasSelectedText()) {
            lineEdit->setFocus(Qt::OtherFocusReason);
            lineEdit->selectAll();
        }
        return false;
    default: return false;
    }
}

} // namespace Quilvane
