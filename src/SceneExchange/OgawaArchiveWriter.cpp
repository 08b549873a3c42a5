#include "SceneExchange/OgawaArchiveWriter.h"

namespace Quilvane {

struct OgawaArchiveWriter::Impl {};

OgawaArchiveWriter::OgawaArchiveWriter() : impl(std::make_unique<Impl>()) {}

OgawaArchiveWriter::~OgawaArchiveWriter() = default;

bool OgawaArchiveWriter::Open(const QString& /*path*/)
{
    return false;
}

bool OgawaArchiveWriter::IsGood() const
{
    return false;
}

QString OgawaArchiveWriter::GetError() const
{
    return {};
}

OgawaRef OgawaArchiveWriter::WriteData(const QByteArray& bytes)
{
    return WriteData(bytes.constData(), static_cast<size_t>(bytes.size()));
}

OgawaRef OgawaArchiveWriter::WriteData(const void* /*data*/, size_t /*size*/)
{
    return kOgawaEmptyData;
}

OgawaRef OgawaArchiveWriter::WriteGroup(const std::vector<OgawaRef>& /*children*/)
{
    return kOgawaEmptyGroup;
}

bool OgawaArchiveWriter::Commit(OgawaRef /*root*/)
{
    return false;
}

} // namespace Quilvane
