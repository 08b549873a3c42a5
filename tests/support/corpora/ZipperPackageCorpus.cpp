// Zipper slider (".zsd") and puller (".zpl") packages: containers the
// program's writer makes around zipped part files, the older forms (the first
// container header, a bare zip without container), and packages a part load
// must refuse (no mesh, no image, a mesh without faces, content that is no
// zip, a cut container, an entry outside the extraction folder).

#include "support/corpora/CorpusCatalogue.h"

#include "Source/Cloth/Trim/ZipperSliderFile.h"
#include "Source/Common/KqFile.h"
#include "support/ZipBuilder.h"
#include "support/ZipperPackages.h"
#include "support/layouts/ContainerLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kSliderFolder = QStringLiteral("zsd");
const QString kPullerFolder = QStringLiteral("zpl");

int KindOf(bool slider)
{
    return slider ? ZipperSliderFile::kSliderFileKind : ZipperSliderFile::kPullerFileKind;
}

// The archive inside a container as the program's writer makes it, with
// fixed stamps.
QByteArray Written(bool slider, const QByteArray& archive)
{
    StampThisBuild();
    return WithFixedStamps(WrittenBy(QStringLiteral("package"), [&](const QString& path) {
        KqFile container(path, KQFILE_USING_FILEPATH, KindOf(slider));
        return container.SetContent(archive) && container.SaveFile();
    }));
}

// The first container header, as the oldest writers laid it out.
QByteArray FirstHeader(bool slider, const QByteArray& archive)
{
    ContainerFields fields;
    fields.type = KindOf(slider);
    fields.version = 1;
    fields.content = archive;
    return ContainerBytes(fields);
}

PackageEntries WithNames(const PackageEntries& entries, const QByteArray& png, const QByteArray& obj)
{
    PackageEntries renamed = entries;
    for (auto& [name, data] : renamed) {
        if (name.endsWith(".png"))
            name = png;
        else if (name.endsWith(".obj"))
            name = obj;
    }
    return renamed;
}

PackageEntries Without(const PackageEntries& entries, const char* suffix)
{
    PackageEntries kept;
    for (const auto& entry : entries) {
        if (!entry.first.endsWith(suffix))
            kept.push_back(entry);
    }
    return kept;
}

// The entries with the data of those named with the suffix replaced.
PackageEntries WithData(const PackageEntries& entries, const char* suffix, const QByteArray& data)
{
    PackageEntries changed = entries;
    for (auto& entry : changed) {
        if (entry.first.endsWith(suffix))
            entry.second = data;
    }
    return changed;
}

// The files every part's corpus holds, named by its extension.
std::vector<CorpusFile> PartCorpus(bool slider)
{
    const QString folder = slider ? kSliderFolder : kPullerFolder;
    const QString ext = slider ? QStringLiteral(".zsd") : QStringLiteral(".zpl");
    const PackageEntries entries = slider ? SliderEntries() : PullerEntries();
    const auto archive = [entries] { return ArchiveOf(entries); };
    std::vector<CorpusFile> files = {
        {folder, "good-written" + ext, [=] { return Written(slider, archive()); }},
        {folder, "good-capital-extensions" + ext,
         [=] { return Written(slider, ArchiveOf(WithNames(entries, "PART.PNG", "PART.OBJ"))); }},
        // The image does not load; the part still does, without thumbnail.
        {folder, "good-image-not-a-picture" + ext,
         [=] { return Written(slider, ArchiveOf(WithData(entries, ".png", "not a picture"))); }},
        {folder, "old-first-header" + ext, [=] { return FirstHeader(slider, archive()); }},
        {folder, "old-bare-zip" + ext, archive},
        {folder, "broken-no-mesh" + ext, [=] { return Written(slider, ArchiveOf(Without(entries, ".obj"))); }},
        {folder, "broken-no-image" + ext, [=] { return Written(slider, ArchiveOf(Without(entries, ".png"))); }},
        {folder, "broken-mesh-without-faces" + ext,
         [=] { return Written(slider, ArchiveOf(WithData(entries, ".obj", "v 0 0 0\nv 1 0 0\n"))); }},
        {folder, "broken-content-not-zip" + ext, [=] { return Written(slider, "PK\x03\x04 no archive follows"); }},
        {folder, "broken-cut" + ext, [=] { return Written(slider, archive()).chopped(40); }},
        // An entry that would land outside the extraction folder: nothing
        // of the package is extracted.
        {folder, "broken-entry-outside" + ext,
         [=] {
             PackageEntries escaping = entries;
             escaping.push_back({"../escaped.obj", "v 0 0 0\n"});
             return Written(slider, ArchiveOf(escaping));
         }},
    };
    if (slider) {
        // Material files named by paths outside the package: only their file
        // names are looked for, inside the extraction folder.
        files.push_back({folder, "good-material-paths-outside" + ext, [=] {
                             PackageEntries outside = entries;
                             for (auto& [name, data] : outside) {
                                 if (name.endsWith(".obj"))
                                     data.replace("mtllib Slider_01.mtl", "mtllib ../../../etc/Slider_01.mtl");
                                 if (name.endsWith(".mtl"))
                                     data.replace("map_Kd Slider_01.jpg", "map_Kd /etc/Slider_01.jpg");
                             }
                             return Written(slider, ArchiveOf(outside));
                         }});
        // A marker face of three corners: averaged all the same, and logged.
        files.push_back({folder, "good-triangle-marker" + ext, [=] {
                             PackageEntries marked = entries;
                             for (auto& [name, data] : marked) {
                                 if (name.endsWith(".obj"))
                                     data.replace("f 5 6 7 8", "f 5 6 7");
                             }
                             return Written(slider, ArchiveOf(marked));
                         }});
    }
    return files;
}

} // namespace

std::vector<CorpusFile> ZipperPackageCorpus()
{
    std::vector<CorpusFile> files = PartCorpus(true);
    std::vector<CorpusFile> pullers = PartCorpus(false);
    files.insert(files.end(), pullers.begin(), pullers.end());
    return files;
}

} // namespace QuilvanixTest
