#include "SceneExchange/AbcArchiveReader.h"

namespace Quilvane {

namespace {

const AbcObjectHeader kNoHeader;
const std::vector<AbcObjectId> kNoChildren;
const AbcArchiveInfo kNoInfo;
const std::vector<AbcTimeSampling> kDefaultSamplings{AbcTimeSampling()};

} // namespace

struct AbcArchiveReader::Impl {};

AbcArchiveReader::AbcArchiveReader() : impl(std::make_unique<Impl>()) {}

AbcArchiveReader::~AbcArchiveReader() = default;

AbcOpenStatus AbcArchiveReader::Open(const QString& /*path*/)
{
    return AbcOpenStatus::NotReadable;
}

bool AbcArchiveReader::IsOpen() const
{
    return false;
}

QString AbcArchiveReader::GetError() const
{
    return {};
}

const AbcArchiveInfo& AbcArchiveReader::GetArchiveInfo() const
{
    return kNoInfo;
}

const std::vector<AbcTimeSampling>& AbcArchiveReader::GetTimeSamplings() const
{
    return kDefaultSamplings;
}

size_t AbcArchiveReader::GetObjectCount() const
{
    return 0;
}

const AbcObjectHeader& AbcArchiveReader::GetHeader(AbcObjectId /*object*/) const
{
    return kNoHeader;
}

AbcObjectId AbcArchiveReader::GetParent(AbcObjectId /*object*/) const
{
    return kAbcNoObject;
}

const std::vector<AbcObjectId>& AbcArchiveReader::GetChildren(AbcObjectId /*object*/) const
{
    return kNoChildren;
}

size_t AbcArchiveReader::GetSampleCount(AbcObjectId /*object*/) const
{
    return 0;
}

const AbcTimeSampling& AbcArchiveReader::GetTimeSampling(AbcObjectId /*object*/) const
{
    return kDefaultSamplings.front();
}

double AbcArchiveReader::GetSampleTime(AbcObjectId /*object*/, size_t /*index*/) const
{
    return 0.0;
}

size_t AbcArchiveReader::GetSampleIndex(AbcObjectId /*object*/, const AbcSampleSelector& /*selector*/) const
{
    return 0;
}

bool AbcArchiveReader::HasConstantTopology(AbcObjectId /*mesh*/) const
{
    return false;
}

bool AbcArchiveReader::ReadPolyMeshSample(AbcObjectId /*mesh*/, const AbcSampleSelector& /*selector*/,
                                          AbcPolyMeshSample& /*sample*/) const
{
    return false;
}

bool AbcArchiveReader::ReadXformSample(AbcObjectId /*xform*/, const AbcSampleSelector& /*selector*/,
                                       AbcXformSample& /*sample*/) const
{
    return false;
}

AbcVisibility AbcArchiveReader::ReadVisibility(AbcObjectId /*object*/, const AbcSampleSelector& /*selector*/) const
{
    return AbcVisibility::Deferred;
}

} // namespace Quilvane
