/*
 * Lays out container files by hand for each header version and makes files from the program's own
 * writer repeatable. For the latter, StampThisBuild must run before the writer does, and
 * WithFixedStamps is applied to the bytes it produced.
 */
#include "support/layouts/ContainerLayout.h"

#include "Source/Common/KqFile.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Common/ProgramVersion.h"
#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

namespace {

// The 64-bit type matters: it makes each store below fill the whole eight-byte field.
constexpr int64_t kFixedCreatedTime = 1700000000000; // milliseconds since 1970
constexpr int64_t kFixedModifiedTime = 1700000600000;

} // namespace

void StampThisBuild()
{
    using Quilvane::ProgramVersion;
    // Changes the shared instance, so the values stay set for later writers too.
    ProgramVersion::GetInstance()->Set(ProgramVersion::kBuildGeneration, ProgramVersion::kBuildMajor,
                                       ProgramVersion::kBuildMinor, ProgramVersion::kBuildPatch,
                                       ProgramVersion::kBuildRevision, QStringLiteral("Quilvanix"), 1);
}

QByteArray ContainerBytes(const ContainerFields& f)
{
    // The fields are gathered apart from the file because their total size has to be written in
    // front of them.
    ByteLayout fields;
    fields.U32(0).U32(0); // no thumbnail
    fields.U32(0); // content offset, patched below
    fields.U32(static_cast<uint32_t>(f.content.size()));
    fields.I64(f.createdTime).U32(f.creatorId).I64(f.modifiedTime).U32(f.modifierId);
    fields.Text(f.creatorName.toStdString());
    for (int i = 0; i < 3; ++i)
        fields.Text("");
    fields.Text(f.programTitle.toStdString());
    for (uint32_t number : f.programVersion)
        fields.U32(number);
    // Each version keeps the earlier blocks and adds its own after them, so version 4 passes all
    // three checks.
    if (f.version > 1)
        fields.Zeros(6 * 4); // no previews
    if (f.version > 2) {
        fields.U32(0).U32(0).U32(static_cast<uint32_t>(f.fabricInfo.size()));
        for (const auto& [key, value] : f.fabricInfo)
            fields.Text(key.toStdString()).Text(value.toStdString());
    }
    if (f.version > 3)
        fields.Zeros(4 * 4); // no topstitch previews

    const auto& signature = Quilvane::KqFile::TypeTable().at(static_cast<size_t>(f.type)).signature;
    ByteLayout file;
    file.Raw(std::string_view(signature.data(), Quilvane::KqFile::kSignatureSize));
    file.U32(f.version).U32(static_cast<uint32_t>(fields.Size()));
    file.Append(fields);
    // At this point the file ends where the content will begin, so its size is the content offset.
    // Patching any later would point past the content.
    file.PatchU32(kContainerContentOffsetOffset, static_cast<uint32_t>(file.Size()));
    file.Raw(f.content);
    return file.ToByteArray();
}

QByteArray WithFixedStamps(QByteArray container)
{
    // The modified time is the later of the two fields, ending at byte 60, so this one check
    // covers both. Shorter input, such as an empty array, comes back unchanged.
    if (container.size() < kContainerModifiedTimeOffset + 8)
        return container;
    auto* bytes = reinterpret_cast<uint8_t*>(container.data());
    Quilvane::StoreLittleEndian(bytes + kContainerCreatedTimeOffset, kFixedCreatedTime);
    Quilvane::StoreLittleEndian(bytes + kContainerModifiedTimeOffset, kFixedModifiedTime);
    return container;
}

QByteArray WithU32At(QByteArray bytes, int offset, uint32_t value)
{
    // Overwrites in place, so the length stays the same; an offset without four bytes after it
    // leaves the data as it was.
    if (offset >= 0 && offset + 4 <= bytes.size())
        Quilvane::StoreLittleEndian(reinterpret_cast<uint8_t*>(bytes.data()) + offset, value);
    return bytes;
}

} // namespace QuilvanixTest
