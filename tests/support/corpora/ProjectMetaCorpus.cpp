// Project meta members, made by the program's writer (the value map) and by
// the text form writer of the tests for the older versions.
#include "support/corpora/ProjectMetaCorpus.h"

#include "support/ProjectMetaText.h"
#include "support/ZipBuilder.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Builds project meta files and zip packages around them, in current, older and broken forms. The
// meta bytes come from ProjectMetaMapBytes for the value map and from ProjectMetaText or
// ProjectMetaBodyText for the text forms; the package builders put such bytes into a zip beside a
// prop. Broken files are made by cutting or altering good bytes, or by an unsuitable version, path
// or member name. FullPackage also takes members from two other corpora, so it depends on their
// folder and file names.
const QString kProjectMeta = QStringLiteral("ProjectMeta");

const QString kProjectPackage = QStringLiteral("ProjectPackage");

// One linked prop that the package holds.
ProjectMeta PropMeta()
{
    ProjectMeta meta;
    ProjectSceneProp chair;
    // The same name as the zip member that Package and FullPackage add; the two have to stay equal
    // for the link to find its file.
    chair.fileName = QStringLiteral("chair.obj");
    chair.transform = Mat4Translation(vec3(0.0f, 0.0f, 500.0f));
    meta.sceneProps = {chair};
    meta.pointCacheShapeName = QStringLiteral("Body");
    return meta;
}

// The member name is passed in as it will be stored, so callers can vary its case, suffix or
// folder part.
QByteArray Package(const QByteArray& metaName, const QByteArray& meta, bool withProp = true)
{
    std::vector<ZipEntry> entries = {MakeZipEntry(metaName, meta)};
    if (withProp)
        entries.push_back(MakeZipEntry("chair.obj", ScenePropBoxObj()));
    return BuildZip(entries);
}

// A file of another corpus, as its builder makes it.
QByteArray CorpusMember(const char* folder, const char* name)
{
    // Finds the entry by its exact name and runs its builder on the spot. An unknown name gives an
    // empty array, which FullPackage checks for.
    for (const CorpusFile& file : CorpusOf(QString::fromLatin1(folder))) {
        if (file.name == QLatin1String(name))
            return file.build();
    }
    return QByteArray();
}

// A whole document: the meta linking an avatar package and a garment file
// that the package holds (each as its own corpus makes it) beside the prop.
QByteArray FullPackage()
{
    ProjectMeta meta = PropMeta();
    meta.avatarLink = 1;
    meta.clothLink = 1;
    meta.scenePropLink = 1;
    // These two paths repeat the member names given to BuildZip below. The avatar and garment
    // bytes come from files with other names, current.avt and map-form.vadi, and are renamed on
    // the way in.
    meta.avatarPaths = {QStringLiteral("avatar.avt")};
    meta.clothPath = QStringLiteral("shirt.vadi");
    const QByteArray avatar = CorpusMember("AvatarPackage", "current.avt");
    const QByteArray garment = CorpusMember("PatternClothFile", "map-form.vadi");
    // Without this check a renamed corpus file would lead to a package with an empty member, which
    // looks like a load failure instead of a failure to build.
    if (avatar.isEmpty() || garment.isEmpty())
        return QByteArray();
    return BuildZip({MakeZipEntry("shirt.osw", ProjectMetaMapBytes(meta)), MakeZipEntry("avatar.avt", avatar),
                     MakeZipEntry("shirt.vadi", garment), MakeZipEntry("chair.obj", ScenePropBoxObj())});
}

QByteArray Cut(const QByteArray& bytes, const char* before)
{
    // Keeps what comes before the first occurrence of the marker, so the marker has to be spelled
    // as the text writer spells it.
    return bytes.left(bytes.indexOf(before));
}

} // namespace

std::vector<CorpusFile> ProjectMetaCorpus()
{
    // The outer lambda takes the version and returns the builder. The builder holds its own copy
    // of the number, since it runs after this function has returned.
    const auto text = [](unsigned int version) {
        return [version] {
            ProjectMeta meta = SampleProjectMeta();
            // Of the versions passed to this helper, 10 alone has the mode switched on; 5, 7, 9
            // and 13 write it as 0.
            meta.hdGarmentMode = version == 10 ? 1 : 0;
            return ProjectMetaText(version, meta);
        };
    };
    return {
        {kProjectMeta, QStringLiteral("good-v12.osw"), [] { return ProjectMetaMapBytes(SampleProjectMeta()); }},
        {kProjectMeta, QStringLiteral("good-v12-empty.osw"), [] { return ProjectMetaMapBytes(ProjectMeta()); }},
        {kProjectMeta, QStringLiteral("old-v1-body.osw"),
         [] {
             return ProjectMetaBodyText(QStringLiteral("avatar.obj"), QStringLiteral("walk.mtn"),
                                        QStringLiteral("stand.pos"), QStringLiteral("avatar.skn"),
                                        QStringLiteral("shirt.pac"));
         }},
        {kProjectMeta, QStringLiteral("old-v5.osw"), text(5)},
        {kProjectMeta, QStringLiteral("old-v7.osw"), text(7)},
        {kProjectMeta, QStringLiteral("old-v9.osw"), text(9)},
        {kProjectMeta, QStringLiteral("old-v10.osw"), text(10)},
        {kProjectMeta, QStringLiteral("broken-v13.osw"), text(13)},
        {kProjectMeta, QStringLiteral("broken-v9-cut.osw"),
         [] { return Cut(ProjectMetaText(9, SampleProjectMeta()), "Animation link"); }},
        {kProjectMeta, QStringLiteral("broken-v12-no-avatars.osw"),
         [] {
             QByteArray bytes = ProjectMetaMapBytes(SampleProjectMeta());
             // The list's key spelled otherwise: the map still parses.
             const qsizetype at = bytes.indexOf("listAvatarFilePath");
             // Changes one letter in place, giving ListAvatarFilePath. The length stays the same,
             // so sizes stored in the map remain right and only the lookup of the key fails.
             if (at >= 0)
                 bytes[at] = 'L';
             return bytes;
         }},
        {kProjectMeta, QStringLiteral("broken-v12-cut.osw"),
         [] {
             const QByteArray bytes = ProjectMetaMapBytes(SampleProjectMeta());
             return bytes.left(bytes.size() / 2);
         }},
        {kProjectMeta, QStringLiteral("broken-long-path.osw"),
         [] {
             ProjectMeta meta = SampleProjectMeta();
             // One byte above the limit: the letter c takes a single byte, so the count of
             // characters is also the count of bytes.
             meta.clothPath = QString(kProjectMetaMaxPathBytes + 1, QLatin1Char('c'));
             return ProjectMetaText(7, meta);
         }},
    };
}

std::vector<CorpusFile> ProjectPackageCorpus()
{
    // The names carry part of the test. SHIRT.OSW in capitals checks that case does not matter,
    // ../shirt.osw points outside the target folder, and broken-not-a-zip.zip holds bare meta
    // bytes under a zip name.
    return {
        {kProjectPackage, QStringLiteral("good-v12.zip"),
         [] { return Package("shirt.osw", ProjectMetaMapBytes(PropMeta())); }},
        {kProjectPackage, QStringLiteral("full-v12.zip"), FullPackage},
        {kProjectPackage, QStringLiteral("old-v9.zip"),
         [] { return Package("shirt.osw", ProjectMetaText(9, PropMeta())); }},
        {kProjectPackage, QStringLiteral("old-v7.zip"),
         [] { return Package("SHIRT.OSW", ProjectMetaText(7, PropMeta())); }},
        {kProjectPackage, QStringLiteral("broken-no-meta.zip"), [] { return Package("shirt.xml", "<Environment/>"); }},
        {kProjectPackage, QStringLiteral("broken-v13.zip"),
         [] { return Package("shirt.osw", ProjectMetaText(13, PropMeta())); }},
        {kProjectPackage, QStringLiteral("broken-entry-outside.zip"),
         [] { return Package("../shirt.osw", ProjectMetaMapBytes(PropMeta())); }},
        {kProjectPackage, QStringLiteral("broken-not-a-zip.zip"), [] { return ProjectMetaMapBytes(PropMeta()); }},
    };
}

} // namespace QuilvanixTest
