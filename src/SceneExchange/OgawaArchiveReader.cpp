#include "SceneExchange/OgawaArchiveReader.h"

namespace Quilvane {

struct OgawaArchiveReader::Impl {};

OgawaArchiveReader::OgawaArchiveReader() : impl(std::make_unique<Impl>()) {}

OgawaArchiveReader::~OgawaArchiveReader() = default;

AbcOpenStatus OgawaArchiveReader::Open(const QString& /*path*/)
{
    return AbcOpenStatus::NotReadable;
}

void OgawaArchiveReader::Close() {}

bool OgawaArchiveReader::IsOpen() const
{
    return false;
}

QString OgawaArchiveReader::GetError() const
{
    return {};
}

int64_t OgawaArchiveReader::GetFileSize() const
{
    return 0;
}

OgawaRef OgawaArchiveReader::GetRoot() const
{
    return kOgawaEmptyGroup;
}

bool OgawaArchiveReader::ReadGroup(OgawaRef /*group*/, std::vector<OgawaRef>& children, uint64_t /*maxChildren*/) const
{
    children.clear();
    return false;
}

int64_t OgawaArchiveReader::GetDataSize(OgawaRef /*data*/) const
{
    return -1;
}

bool OgawaArchiveReader::ReadData(OgawaRef /*data*/, QByteArray& bytes, int64_t /*maxSize*/) const
{
    bytes.clear();
    return false;
}

} // namespace Quilvane
