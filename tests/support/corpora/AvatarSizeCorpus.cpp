// Avatar size files of the small test avatar: the container the program
// writes, the plain stream, the older versions 0 and 1, and files a reader
// must refuse.

#include "support/corpora/CorpusCatalogue.h"

#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "support/SizedAvatar.h"
#include "support/layouts/ContainerLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("AvatarSize");

QByteArray Stream(size_t rows, size_t columns)
{
    SizedAvatar avatar(rows, columns);
    return avatar.root->WriteAvatarSizeData();
}

// Version 0 with a second row of Head Length 178: the reader corrects the
// first row's head and neck.
QByteArray VersionZero()
{
    SizedAvatar avatar(2, 2);
    for (size_t c = 0; c < 2; ++c) {
        avatar.root->GetBodyMatrix()[1][c].listBodyLengthMeasurement[5] = 178.0f;
        avatar.root->GetBodyMatrix()[1][c].listBodyLengthMeasurement[2] = 1400.0f;
    }
    return SizedAvatar::AsOlderVersion(avatar.root->WriteAvatarSizeData(), 0);
}

} // namespace

std::vector<CorpusFile> AvatarSizeCorpus()
{
    return {
        {kFolder, QStringLiteral("written.avs"),
         [] {
             StampThisBuild();
             return WithFixedStamps(WrittenBy(QStringLiteral("written.avs"), [](const QString& path) {
                 SizedAvatar avatar(2, 3);
                 return avatar.root->SaveAvatarSizeFile(path);
             }));
         }},
        {kFolder, QStringLiteral("plain-stream.avs"), [] { return Stream(3, 2); }},
        {kFolder, QStringLiteral("v0-head-correction.avs"), VersionZero},
        {kFolder, QStringLiteral("v1.avs"), [] { return SizedAvatar::AsOlderVersion(Stream(2, 2), 1); }},
        {kFolder, QStringLiteral("newer-version.avs"),
         [] {
             QByteArray bytes = Stream(2, 2);
             bytes[0] = 3;
             return bytes;
         }},
        {kFolder, QStringLiteral("one-row.avs"), [] { return Stream(1, 3); }},
        {kFolder, QStringLiteral("truncated.avs"), [] { return Stream(2, 2).chopped(9); }},
        // A sample body's joint count raised past the bytes left.
        {kFolder, QStringLiteral("huge-count.avs"),
         [] {
             SizedAvatar avatar(2, 2);
             avatar.root->GetBodyMatrix()[1][1].qsName = QStringLiteral("HUGE");
             QByteArray bytes = avatar.root->WriteAvatarSizeData();
             const qsizetype at = bytes.indexOf("HUGE") + 4;
             bytes[at] = bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = '\xff';
             return bytes;
         }},
        // Billions of rows of no bodies: refused before anything is made.
        {kFolder, QStringLiteral("rows-without-columns.avs"),
         [] {
             SizedAvatar avatar(0, 0);
             QByteArray bytes = avatar.root->WriteAvatarSizeData();
             // The matrix size is followed by the segment count (0) alone.
             const qsizetype at = bytes.size() - 12;
             bytes[at] = bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = '\xff';
             return bytes;
         }},
    };
}

} // namespace QuilvanixTest
