// OBJ models packed in zip archives, as other tools and attackers make them:
// a model with its library and texture beside unrelated entries, an archive
// without a model, names that try to leave the folder, and an entry whose
// data is longer than it declares.

#include "support/ZipBuilder.h"
#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

namespace {

const QString kPackage = QStringLiteral("ObjPackage");
const QByteArray kModel = "mtllib cloth.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nusemtl cloth\nf 1/1 2/1 3/1\n";

} // namespace

std::vector<CorpusFile> ObjPackageCorpus()
{
    return {
        {kPackage, QStringLiteral("model.zip"),
         [] {
             return BuildZip({MakeZipEntry("readme.txt", "not needed"), MakeZipEntry("textures/Cloth.PNG", "png bytes"),
                              MakeZipEntry("mat/cloth.mtl", "newmtl cloth\nKd 0.5 0.25 1\nmap_Kd textures/cloth.png\n"),
                              MakeZipEntry("model.obj", kModel)});
         }},
        {kPackage, QStringLiteral("no-model.zip"), [] { return BuildZip({MakeZipEntry("readme.txt", "x")}); }},
        {kPackage, QStringLiteral("escaping-names.zip"),
         [] {
             return BuildZip(
                 {MakeZipEntry("../../cloth.mtl", "newmtl cloth\n"), MakeZipEntry("/abs/model.obj", kModel)});
         }},
        {kPackage, QStringLiteral("longer-than-declared.zip"),
         [] {
             ZipEntry entry = MakeZipEntry("model.obj", kModel);
             entry.declaredSize = 8;
             return BuildZip({entry});
         }},
    };
}

} // namespace QuilvanixTest
