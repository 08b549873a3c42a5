#pragma once

// The container file's header as writers of each header version laid it
// out: signature, version, header size, then the header fields. Version 1
// ends after the program version; 2 adds the preview images, 3 the fabric
// thumbnail and the fabric information pairs, 4 the topstitch previews.

#include <cstdint>
#include <utility>
#include <vector>

#include <QByteArray>

namespace QuilvanixTest {

struct ContainerFields {
    int type = 7; // a motion file
    uint32_t version = 1;
    QByteArray content;
    int64_t createdTime = 0x0101010101010101;
    uint32_t creatorId = 7;
    int64_t modifiedTime = 0x0202020202020202;
    uint32_t modifierId = 9;
    QByteArray creatorName = "maker";
    QByteArray programTitle = "Old Program";
    uint32_t programVersion[4] = {1, 2, 3, 4};
    // Version 3 and above.
    std::vector<std::pair<QByteArray, QByteArray>> fabricInfo;
};

// The whole file: header, then the content (no images).
QByteArray ContainerBytes(const ContainerFields& fields);

// Offsets of header fields in the file, for damage.
inline constexpr int kContainerHeaderSizeOffset = 20;
inline constexpr int kContainerContentOffsetOffset = 32;
inline constexpr int kContainerContentSizeOffset = 36;
inline constexpr int kContainerCreatedTimeOffset = 40;
inline constexpr int kContainerModifiedTimeOffset = 52;
inline constexpr int kContainerCreatorNameOffset = 64;

// Sets the program version record to this build's values, which the
// program's container writer stamps into the header.
void StampThisBuild();

// A container written by the program with its two time stamps replaced by
// fixed ones, so that the same writer gives the same bytes on every run.
QByteArray WithFixedStamps(QByteArray container);

// The bytes with the 32-bit field at offset replaced.
QByteArray WithU32At(QByteArray bytes, int offset, uint32_t value);

} // namespace QuilvanixTest
