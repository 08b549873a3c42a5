// Avatar packages: the value-map package the program writes (with fixed
// stamps, and once as the writer leaves it), older text-record packages of
// versions 9, 6 and without a version naming a model package beside them,
// one naming an OBJ model, the text-record descriptions alone, and packages a reader must refuse.

#include "support/corpora/CorpusCatalogue.h"

#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "support/AvatarPackageBytes.h"
#include "support/RecordAvatar.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("AvatarPackage");

QByteArray Current()
{
    return AvatarPackageBytes({MakeZipEntry("avatar.dan", AvatarDescription(WrittenAvatarRecord()))});
}

QByteArray Written()
{
    return WrittenBy(QStringLiteral("written.avt"), [](const QString& path) {
        RecordAvatar avatar;
        avatar.root->StoreDefaultPose();
        return WriteAvatarPackage(*avatar.root, path);
    });
}

QByteArray RecordRow(const QString& name)
{
    for (const CorpusFile& file : CorpusOf(QStringLiteral("AvatarRecord")))
        if (file.name == name)
            return file.build();
    return QByteArray();
}

// A text-record package naming the model "inner.avt", which it holds.
QByteArray TextPackage(const QByteArray& description, const QByteArray& modelEntry = "inner.avt")
{
    return AvatarPackageBytes({MakeZipEntry("old.acs", description), MakeZipEntry(modelEntry, Current())});
}

// Unix host, a symbolic link (mode 0120777) whose data names the target.
ZipEntry LinkEntry(const QByteArray& name, const QByteArray& target)
{
    ZipEntry entry = MakeZipEntry(name, target);
    entry.host = 3;
    entry.externalAttributes = 0120777u << 16;
    return entry;
}

} // namespace

std::vector<CorpusFile> AvatarPackageCorpus()
{
    return {
        {kFolder, QStringLiteral("current.avt"), Current},
        {kFolder, QStringLiteral("written.avt"), Written, false},
        {kFolder, QStringLiteral("text-v9.avt"), [] { return TextPackage(AvatarTextDescription(9, "inner.avt")); }},
        {kFolder, QStringLiteral("text-v6.avt"), [] { return TextPackage(AvatarTextDescription(6, "inner.avt")); }},
        {kFolder, QStringLiteral("text-unversioned.avt"),
         [] { return TextPackage("Model: inner.avt|^^|ModelParameter: 1.0|^^|"); }},
        {kFolder, QStringLiteral("text-v9-obj.avt"),
         [] {
             return AvatarPackageBytes({MakeZipEntry("old.acs", AvatarTextDescription(9, "body.obj")),
                                        MakeZipEntry("body.obj", "v 0 0 0\nv 100 0 0\nv 0 100 0\nv 0 0 100\n"
                                                                 "f 1 3 2\nf 1 2 4\nf 2 3 4\nf 1 4 3\n")});
         }},
        {kFolder, QStringLiteral("description-v9.acs"), [] { return AvatarTextDescription(9, "inner.avt"); }},
        {kFolder, QStringLiteral("description-v4.acs"), [] { return AvatarTextDescription(4, "body.dae"); }},
        {kFolder, QStringLiteral("higher-version.avt"),
         [] { return TextPackage(AvatarTextDescription(10, "inner.avt")); }},
        {kFolder, QStringLiteral("no-model-parameter.avt"),
         [] { return TextPackage("Version: 9|^^|Model: inner.avt|^^|"); }},
        {kFolder, QStringLiteral("model-outside.avt"),
         [] { return TextPackage(AvatarTextDescription(9, "../inner.avt")); }},
        {kFolder, QStringLiteral("model-in-folder.avt"),
         [] { return TextPackage(AvatarTextDescription(9, "sub/inner.avt"), "sub/inner.avt"); }},
        {kFolder, QStringLiteral("entry-outside.avt"),
         [] { return AvatarPackageBytes({MakeZipEntry("../avatar.dan", AvatarDescription(WrittenAvatarRecord()))}); }},
        {kFolder, QStringLiteral("link-entry.avt"),
         [] {
             return AvatarPackageBytes({LinkEntry("avatar.dan", "/etc/passwd"),
                                        MakeZipEntry("old.acs", AvatarTextDescription(9, "avatar.dan"))});
         }},
        {kFolder, QStringLiteral("without-skin.avt"),
         [] {
             return AvatarPackageBytes({MakeZipEntry("avatar.dan", AvatarDescription(RecordRow("without-skin.rec")))});
         }},
        {kFolder, QStringLiteral("not-a-map.avt"),
         [] { return AvatarPackageBytes({MakeZipEntry("avatar.dan", "not a value map")}); }},
        {kFolder, QStringLiteral("truncated.avt"),
         [] {
             const QByteArray bytes = Current();
             return bytes.left(bytes.size() * 2 / 3);
         }},
        {kFolder, QStringLiteral("neither-description.avt"),
         [] { return AvatarPackageBytes({MakeZipEntry("readme.txt", "no description")}); }},
    };
}

} // namespace QuilvanixTest
