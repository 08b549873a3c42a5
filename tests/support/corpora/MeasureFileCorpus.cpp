// Measure and tape files of the small test avatar: the containers the
// program writes, an older plain file with its version as text, and files a
// reader must refuse.

#include "support/corpora/CorpusCatalogue.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/MeasuredAvatar.h"
#include "support/layouts/ContainerLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("MeasureFile");

QByteArray Written(const QString& name, bool tapes)
{
    StampThisBuild();
    return WithFixedStamps(WrittenBy(name, [tapes](const QString& path) {
        MeasuredAvatar avatar;
        return tapes ? avatar.root->SaveAvatarTapeFile(path) : avatar.root->SaveMeasureFile(path);
    }));
}

// The element list from the count on, as the writer makes it.
QByteArray Elements()
{
    MeasuredAvatar avatar;
    SizeStreamWriter out;
    out.WriteUInt32(static_cast<uint32_t>(avatar.root->GetMeasures().size()));
    for (Measure* measure : avatar.root->GetMeasures())
        measure->WriteBinary(out);
    return out.bytes;
}

// The avatar's identification (its ID, 4 vertices, 2 triangles) and the
// elements.
QByteArray IdentifiedElements(const QString& avatarID)
{
    SizeStreamWriter out;
    out.WriteString(avatarID);
    out.WriteUInt32(4);
    out.WriteUInt32(2);
    return out.bytes + Elements();
}

// A stream with its version in binary, as a container holds it.
QByteArray Identified(uint32_t version, const QString& avatarID)
{
    SizeStreamWriter out;
    out.WriteUInt32(version);
    return out.bytes + IdentifiedElements(avatarID);
}

} // namespace

std::vector<CorpusFile> MeasureFileCorpus()
{
    return {
        {kFolder, QStringLiteral("written.mea"), [] { return Written(QStringLiteral("written.mea"), false); }},
        {kFolder, QStringLiteral("written.tap"), [] { return Written(QStringLiteral("written.tap"), true); }},
        {kFolder, QStringLiteral("plain-v0.mea"), [] { return QByteArray("version:0|^^|") + Elements(); }},
        {kFolder, QStringLiteral("plain-v4.mea"),
         [] { return "version:4|^^|" + IdentifiedElements(QStringLiteral("TestCapsules")); }},
        // A stream without the version text is no older file.
        {kFolder, QStringLiteral("no-version-text.mea"), [] { return Identified(4, QStringLiteral("TestCapsules")); }},
        {kFolder, QStringLiteral("other-avatar.mea"),
         [] { return "version:4|^^|" + IdentifiedElements(QStringLiteral("Someone")); }},
        {kFolder, QStringLiteral("newer-version.mea"),
         [] { return "version:5|^^|" + IdentifiedElements(QStringLiteral("TestCapsules")); }},
        {kFolder, QStringLiteral("truncated.mea"),
         [] { return ("version:4|^^|" + IdentifiedElements(QStringLiteral("TestCapsules"))).chopped(3); }},
        // An element count far past the bytes left (after the 13-byte
        // version text and the 24-byte identification).
        {kFolder, QStringLiteral("huge-count.mea"),
         [] {
             return WithU32At("version:4|^^|" + IdentifiedElements(QStringLiteral("TestCapsules")), 37, 0xFFFFFFFFu);
         }},
    };
}

} // namespace QuilvanixTest
