#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "Source/Ingredient/Element/Element.h"
#include "ui_KqEditImage.h"

class QImage;
class QMimeData;
class QPixmap;

namespace Quilvane {

// Picks an image file for a property: an optional caption, a 61 x 25
// thumbnail of the current image, a browse button and a delete button. A
// press on the thumbnail or the browse button opens the image file dialog,
// and a dropped local file is offered the same way; either is announced
// with ImageChanged. The control loads nothing and stores nothing: the typed
// texture editors derive from it and fill in its virtual slots to load the
// file, assign it with undo and show the result.
class KqEditImage : public QWidget, public ::Ui::KqEditImage {
    Q_OBJECT
public:
    // The folder the file dialog starts in when there is no current file.
    enum ImageKind { PlainImages = 0, ZipperPresetImages = 1 };
    // The largest file a drop offers; larger files are not images a
    // texture can use, and are refused before anything decodes them.
    static constexpr qint64 kMaxImageFileBytes = qint64(256) << 20;

    // Asks for a file: (parent, caption, start folder, filter) → the chosen
    // path, or "" when cancelled.
    using OpenFileChooser =
        std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>;

    // Without a caption: the caption label is hidden.
    explicit KqEditImage(QWidget* parent = nullptr);
    // With the caption shown; the owner is kept for the typed editors (it is
    // not the Qt parent), the kind chooses the dialog's default folder.
    KqEditImage(const QString& caption, QWidget* owner, int imageKind = PlainImages);
    ~KqEditImage() override;

    // The current file: the thumbnail's tooltip and the dialog's start.
    void SetFilePath(const QString& path) { filePath = path; }
    void SetPath(const QString& path) { SetFilePath(path); }
    QString GetFilePath() const { return filePath; }
    QWidget* GetOwner() const { return owner; }
    QString GetCaption() const { return caption; }
    int GetImageKind() const { return imageKind; }

    // Fits the image into the 61 x 25 thumbnail without distorting it: a
    // flat image fills the width and is centred vertically, any other fills
    // the height from the left edge. Null or an empty image clears it.
    void SetThumbnail(const QImage* image);
    void SetThumbnail(const QPixmap& pixmap);
    // An empty thumbnail without tooltip.
    void ClearThumbnail();

    // The dialog the browse button opens; the platform's by default.
    void SetOpenFileChooser(OpenFileChooser chooser) { openFileChooser = std::move(chooser); }
    // The filter of the image file dialog, "Image File (*.jpg ...)".
    static QString ImageFileFilter();
    // The folder the dialog opens in, as OnFileOpen chooses it.
    QString DialogStartFolder() const;
    // A file a drop or a pick may offer: a regular file (not a folder, a
    // device or a link to one) of at most kMaxImageFileBytes.
    static bool IsAcceptableImageFile(const QString& path);
    // The file a drop offers: the first address that names an acceptable
    // file on this machine; "" when there is none. Remote addresses and
    // dropped text (HTML included) name no file.
    static QString DroppedFilePath(const QMimeData* data);
    // Whether a drop may be taken now: the document accepts drops and no
    // progress display is up.
    static bool CanTakeDrop();
    static bool AcceptsDrags();

    // A press on the thumbnail, while it is enabled and named "lbModif",
    // opens the file dialog; events are never consumed.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The hooks under the names of the kit.
    void SetUsable(bool usable) { SetEditable(usable); }
    void SetEditorElements(const std::vector<Element*>& elements) { RefreshFromElements(elements); }

public Q_SLOTS:
    // The typed editors' hooks: nothing here.
    virtual void SetEditable(bool editable);
    virtual void RefreshFromElements(const std::vector<Element*>& elements);
    virtual void OnTextureChanged(const QString& path);
    virtual void OnTextureChanged(const QString& path, int page);
    // Suspends the views' interaction, then runs the file dialog.
    virtual void OnPushToolButton();
    virtual void OnPushDeleteToolButton();
    // The image file dialog: a chosen file is announced with ImageChanged;
    // chosen or not, the browse button is unchecked and the views resume.
    void OnFileOpen();
    // An existing file is announced with ImageChanged.
    void OnFileChanged(const QString& path);

Q_SIGNALS:
    // A file was chosen or dropped.
    void ImageChanged(const QString& path);
    // For the typed editors; the control itself sends neither.
    void ImageChanged(const QString& path, int page);
    void TextureChanged();

protected:
    // A drag is taken while the document accepts drops; the drop offers
    // the first local regular file of its addresses and nothing else.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Build();

    QString filePath;
    QWidget* owner = nullptr;
    QString caption;
    int imageKind = PlainImages;
    OpenFileChooser openFileChooser;
};

} // namespace Quilvane
