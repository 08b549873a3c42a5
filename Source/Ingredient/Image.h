#pragma once

#include <QImage>
#include <QString>

#include "Source/Ingredient/ElementVector.h"

namespace Quilvane {

// A picture behind one or more textures. Textures hold a reference each; the
// Library's image purge frees an image that no texture holds any more. The
// render model gives the loading and drawing behaviour.
class Image : public Element {
public:
    explicit Image(const QString& fileName = QString());
    ~Image() override;

    QString GetFileName() const { return fileName; }
    void SetFileName(const QString& name) { fileName = name; }

    // Reloads the picture from its file; nothing here.
    virtual void Refresh();

private:
    QString fileName;

    // Picture
public:
    // The loaded pixels with their resolution; null until loaded.
    const QImage& GetPicture() const { return picture; }
    void SetPicture(const QImage& image) { picture = image; }

private:
    QImage picture;
};

// The Library's images.
class ImageLibrary : public ElementVector<Image*> {
public:
    explicit ImageLibrary(bool ownsItems) : ElementVector<Image*>(ownsItems) {}
};

} // namespace Quilvane
