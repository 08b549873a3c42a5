/*
 * Shows the texture of the fabric's front face and lets the user set it by file dialog or by drop,
 * or remove it. Mouse, drag and resize events of the picture label arrive through eventFilter, as
 * the label has no signals for them. A file from either source ends in ApplyTextureFile, which
 * changes the fabric, marks it not saved and redraws. RefreshTexturePicture reads the fabric
 * afresh on each call, so the page keeps no copy of the texture that could fall out of step.
 */
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Texture.h"

#include <array>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>

#include "Dialog/DialogContext.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Texture";
constexpr int kGuideTextKind = 8;
constexpr int kButtonIconKind = 6;

QString GuideHtml(int pixels, const QString& text)
{
    // The text goes in last, so a percent marker inside a translation is not taken for a place to
    // fill.
    return QStringLiteral("<html><body style=\" font-size: %1px; font-color: #ffffff;\">\n%2</html>")
        .arg(pixels)
        .arg(text);
}

// The state indexes the array without a check, so callers must keep it within 0 to 2, as
// RefreshTexturePicture does. State 2 gives the path ending in "_press.png".
QString PlaceholderPath(int state)
{
    static const std::array<const char*, 3> names = {"none", "over", "press"};
    return QStringLiteral(":Quilvanix/Resources/Physical Propety Emulator/FabricEmulator_img_texturesave_%1.png")
        .arg(QLatin1String(names[static_cast<size_t>(state)]));
}

// The first local regular file of a drop, "" when there is none. Only files
// are taken: a dropped web link or text never becomes a path.
QString DroppedFilePath(const QMimeData* data)
{
    if (data == nullptr)
        return {};
    // The urls are tried in order and the search ends at the first match: with a folder, a web
    // link and two pictures dropped together, the first picture is taken.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace

PPEWizardPage_Texture::PPEWizardPage_Texture(PPEMainWidget* owner) : PPEWizardPage(owner)
{
    setupUi(this);
    setStyleSheet(QStringLiteral("QWidget#widgetGuide {background: %1;}QWidget#widgetInput {background: %1;}")
                      .arg(ColorAndStyleSheet::GetInstance()->ppeBg2DepthColor));
    SetScaledText(labelGuide1, kGuideTextKind,
                  GuideHtml(14, QObject::tr("This step applies a texture (image file) to the surface of the fabric.")));
    SetScaledText(labelGuide2, kGuideTextKind,
                  GuideHtml(12, QObject::tr("Please open and select the image file you would like to use for the "
                                            "fabric's texture.") +
                                    QStringLiteral("<br>") +
                                    QObject::tr("Click 'Save Fabric' to continue without applying a texture image "
                                                "to the fabric.")));
    // Must follow setupUi, which creates the label. From here on its events pass through
    // eventFilter before the label sees them.
    labelTextureImage->installEventFilter(this);
    connect(buttonDeleteTexture, &QPushButton::clicked, this, &PPEWizardPage_Texture::OnDeleteTextureImage);
    InitStyle();
}

PPEWizardPage_Texture::~PPEWizardPage_Texture() = default;

void PPEWizardPage_Texture::InitStyle()
{
    SetScaledStyleSheet(labelTitle, QStringLiteral("font:18px; color: #ffffff;"));
    SetScaledStyleSheet(label_2, QStringLiteral("font: 12px; color: #ffffff;"));
    SetScaledStyleSheet(
        buttonDeleteTexture,
        QStringLiteral("QPushButton {color: #ffffff; border-image: url(:Quilvanix/Resources/Property/btn_bg_none.svg) "
                       "5; border-width: 5px; font-size: %1; }QPushButton:hover {border-image: "
                       "url(:Quilvanix/Resources/Property/btn_bg_press.svg) 5;}QPushButton:pressed {border-image: "
                       "url(:Quilvanix/Resources/Property/btn_bg_press.svg) 5;}QPushButton:disabled {color: #424245; "
                       "border-image: url(:Quilvanix/Resources/Property/btn_bg_disable.svg) 5;}")
            .arg(ColorAndStyleSheet::GetInstance()->fontSizePx));
    QIcon icon;
    const QSize fileSize(1000, 1000);
    icon.addFile(QStringLiteral(":Quilvanix/Resources/Property/icon_del_none.svg"), fileSize, QIcon::Normal,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":Quilvanix/Resources/Property/icon_del_over.svg"), fileSize, QIcon::Active,
                 QIcon::Off);
    // Active and Selected share the hover picture.
    icon.addFile(QStringLiteral(":Quilvanix/Resources/Property/icon_del_over.svg"), fileSize, QIcon::Selected,
                 QIcon::Off);
    icon.addFile(QStringLiteral(":Quilvanix/Resources/Property/icon_del_disable.svg"), fileSize, QIcon::Disabled,
                 QIcon::Off);
    buttonDeleteTexture->setIcon(icon);
    SetScaledIconSize(buttonDeleteTexture, kButtonIconKind, QSize(10, 12));
}

void PPEWizardPage_Texture::ResetPage()
{
    RefreshTexturePicture(0);
}

void PPEWizardPage_Texture::EnterPage()
{
    // Drawn again on entry, so that a fabric or texture changed since the reset is picked up.
    RefreshTexturePicture(0);
}

void PPEWizardPage_Texture::RefreshTexturePicture(int state)
{
    // The picture field is laid out (and resized) with the window, before
    // the emulator mode has made a fabric: it then shows the empty field.
    const std::shared_ptr<Fabric> fabric = GetOwner() != nullptr ? GetOwner()->GetFabric() : nullptr;
    // Each step may yield null (owner, fabric, material, texture), and a null at any of them leads
    // to the placeholder branch.
    FaceMaterial* material = fabric ? fabric->GetFaceMaterial(kFaceFront) : nullptr;
    Texture* texture = material != nullptr ? material->GetBaseColorTexture() : nullptr;
    // With a texture the state plays no part, so hovering and pressing leave the picture looking
    // the same. The file is decoded on each call, including those made for pointer and resize
    // events.
    if (texture != nullptr) {
        QImageReader reader(texture->GetFileName());
        // Applies the orientation stored in the file's metadata, which the reader otherwise leaves
        // out; a photo taken sideways would lie on its side.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // Fitted inside the label without distortion: a 400 x 200 image in a 100 x 100 label
        // becomes 100 x 50. An unreadable file gives a null image and so an empty field, while
        // Delete stays enabled to remove the texture.
        labelTextureImage->setPixmap(
            QPixmap::fromImage(image).scaled(labelTextureImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        buttonDeleteTexture->setEnabled(true);
        return;
    }
    // The range check guards the array lookup in PlaceholderPath.
    if (state >= 0 && state <= 2)
        labelTextureImage->setPixmap(LoadScaledPixmap(PlaceholderPath(state), labelTextureImage->size()));
    buttonDeleteTexture->setEnabled(false);
}

void PPEWizardPage_Texture::ApplyTextureFile(const QString& path)
{
    PPEMainWidget* owner = GetOwner();
    // The assert is backed by a plain check, so the code below does not depend on the assert
    // ending the call.
    kqAssert(owner != nullptr, kSource, __LINE__);
    if (owner == nullptr || path.isEmpty())
        return;
    // A material description bypasses the library: the fabric imports it itself, and the method
    // ends here.
    if (GetFileExtension(path) == QLatin1String("xtex")) {
        const std::shared_ptr<Fabric> fabric = owner->GetFabric();
        kqAssert(fabric != nullptr, kSource, __LINE__);
        if (!fabric)
            return;
        fabric->ImportXTexFile(path);
        owner->SetFabricSaved(false);
        RefreshTexturePicture(0);
        return;
    }
    Library* library = owner->GetContext().library;
    Texture* texture = library != nullptr ? library->AddTexture(path, QString()) : nullptr;
    // Left before the fabric is touched, so a file the library turns down does not mark it as not
    // saved.
    if (texture == nullptr)
        return;
    const std::shared_ptr<Fabric> fabric = owner->GetFabric();
    kqAssert(fabric != nullptr, kSource, __LINE__);
    FaceMaterial* material = fabric ? fabric->GetFaceMaterial(kFaceFront) : nullptr;
    if (material == nullptr)
        return;
    material->AddTexture(texture, true);
    owner->SetFabricSaved(false);
    // The picture comes from the material and not from the path, so it shows what the fabric now
    // holds.
    RefreshTexturePicture(0);
}

void PPEWizardPage_Texture::OpenTextureImage()
{
    PPEMainWidget* owner = GetOwner();
    kqAssert(owner != nullptr, kSource, __LINE__);
    if (owner == nullptr)
        return;
    MainFrameBase* frame = owner->GetContext().mainFrame;
    // Paired with ResumeViewInteraction at the end. There is no return between the two; one added
    // there would have to resume first, or the view would stay suspended.
    if (frame != nullptr)
        frame->SuspendViewInteraction();
    QString folder =
        ReadSettingValue(QStringLiteral("Path"), QStringLiteral("LastLoadedTextureImageFilePath")).toString();
    // No folder is remembered until the setting has been written, so the dialog then starts in the
    // assets folder.
    if (folder.isEmpty())
        folder = GetAssetsFolderPath();
    const QString filter =
        QStringLiteral("Image File (*.jpg *.jpeg *.png *.bmp *.wbmp *.psd *.ico *.tga *.tif *.tiff *.gif *.mng *.jng "
                       "*.dds *.hdr *.koa *.lbm *.iff *.pbm *.pcd *.pcx *.pgm *.ppm *.ras *.cut *.xmb *.xpm *.sgi *.g3 "
                       "*.exr *.j2k *.jp2 *.pfm *.pict *.pct *.xtex)");
    const QString caption = tr("Open File");
    const QString path = openFileAsker ? openFileAsker(this, caption, folder, filter)
                                       : GetOpenFileNameWrapper(this, caption, folder, filter);
    if (!path.isEmpty())
        ApplyTextureFile(path);
    if (frame != nullptr)
        frame->ResumeViewInteraction();
}

void PPEWizardPage_Texture::OnDeleteTextureImage()
{
    PPEMainWidget* owner = GetOwner();
    kqAssert(owner != nullptr, kSource, __LINE__);
    const std::shared_ptr<Fabric> fabric = owner != nullptr ? owner->GetFabric() : nullptr;
    kqAssert(fabric != nullptr, kSource, __LINE__);
    if (!fabric)
        return;
    if (FaceMaterial* material = fabric->GetFaceMaterial(kFaceFront))
        material->RemoveAllTextures();
    // The owner needs no check of its own here: a non-null fabric can only have come from a
    // non-null owner.
    owner->SetFabricSaved(false);
    RefreshTexturePicture(0);
}

bool PPEWizardPage_Texture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != labelTextureImage)
        return PPEWizardPage::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // Accepted whatever is being dragged, because Qt delivers no drop to a widget that refused
        // the enter. The content is examined at the drop.
        enter->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave: event->accept(); return false;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A drop already marked as accepted counts as handled, so its file is not applied a second
        // time.
        if (drop->isAccepted())
            return true;
        const QString path = DroppedFilePath(drop->mimeData());
        if (!path.isEmpty()) {
            ApplyTextureFile(path);
            // Accepted only when a local file was found, so the drag source learns that other
            // content was not taken.
            drop->acceptProposedAction();
        }
        return false;
    }
    // The press just shows the pressed placeholder; the dialog waits for the release.
    case QEvent::MouseButtonPress: RefreshTexturePicture(2); return true;
    case QEvent::MouseButtonRelease: OpenTextureImage(); return true;
    case QEvent::Enter: RefreshTexturePicture(1); return true;
    case QEvent::Leave:
    // The pixmap was scaled to the label's former size, so a resize needs a new one. Leave uses
    // the same call to drop the hover or pressed placeholder.
    case QEvent::Resize: RefreshTexturePicture(0); return true;
    default: return false;
    }
}

} // namespace Quilvane
