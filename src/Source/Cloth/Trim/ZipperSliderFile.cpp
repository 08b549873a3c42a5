#include "Source/Cloth/Trim/ZipperSliderFile.h"

#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/ObjLoader.h"

namespace Quilvane {

ZipperSliderFile::ZipperSliderFile() = default;

ZipperSliderFile::~ZipperSliderFile() = default;

bool ZipperSliderFile::Extract(const QString&, bool)
{
    return false;
}

bool ZipperSliderFile::Open(ZipperSlider&, const QString&, QString&, bool)
{
    return false;
}

QString ZipperSliderFile::KeepImage() const
{
    return {};
}

bool ZipperSliderFile::ReadMesh(float, ObjLoader&, vec3&, QString&) const
{
    return false;
}

QByteArray ZipperSliderFile::TakePullerMarker(const QByteArray& text, float, vec3&, bool& found)
{
    found = false;
    return text;
}

} // namespace Quilvane
