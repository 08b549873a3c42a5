#include "SceneExchange/AbcArchiveWriter.h"

namespace Quilvane {

struct AbcArchiveWriter::Impl {};

AbcArchiveWriter::AbcArchiveWriter() : impl(std::make_unique<Impl>()) {}

AbcArchiveWriter::~AbcArchiveWriter() = default;

bool AbcArchiveWriter::Open(const QString& /*path*/, const AbcArchiveInfo& /*info*/)
{
    return false;
}

bool AbcArchiveWriter::IsGood() const
{
    return false;
}

QString AbcArchiveWriter::GetError() const
{
    return {};
}

uint32_t AbcArchiveWriter::AddTimeSampling(const AbcTimeSampling& /*sampling*/)
{
    return 0;
}

AbcObjectId AbcArchiveWriter::AddXform(AbcObjectId /*parent*/, const QString& /*name*/, uint32_t /*timeSampling*/)
{
    return kAbcNoObject;
}

AbcObjectId AbcArchiveWriter::AddPolyMesh(AbcObjectId /*parent*/, const QString& /*name*/, uint32_t /*timeSampling*/)
{
    return kAbcNoObject;
}

bool AbcArchiveWriter::SetTimeSampling(AbcObjectId /*object*/, uint32_t /*timeSampling*/)
{
    return false;
}

bool AbcArchiveWriter::SetVisibility(AbcObjectId /*object*/, AbcVisibility /*visibility*/)
{
    return false;
}

bool AbcArchiveWriter::WriteXformSample(AbcObjectId /*xform*/, const AbcXformSample& /*sample*/)
{
    return false;
}

bool AbcArchiveWriter::WritePolyMeshSample(AbcObjectId /*mesh*/, const AbcPolyMeshSample& /*sample*/)
{
    return false;
}

size_t AbcArchiveWriter::GetSampleCount(AbcObjectId /*object*/) const
{
    return 0;
}

QString AbcArchiveWriter::GetName(AbcObjectId /*object*/) const
{
    return {};
}

QString AbcArchiveWriter::GetFullName(AbcObjectId /*object*/) const
{
    return {};
}

bool AbcArchiveWriter::Close()
{
    return false;
}

} // namespace Quilvane
