/*
 * Joins the separate corpora into one list and writes them to disk. WriteCorpora walks the
 * catalogue, runs each builder, saves the bytes and finally removes files in corpus folders that
 * are no longer listed. WrittenBy is the helper with which builders turn a writer that needs a
 * path into plain bytes.
 */
#include "support/corpora/CorpusCatalogue.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

#include "Source/Common/ProgramVersion.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/corpora/MultiviewSettingsFileCorpus.h"
#include "support/corpora/ProjectMetaCorpus.h"

namespace QuilvanixTest {

std::vector<CorpusFile> CorpusCatalogue()
{
    std::vector<CorpusFile> all;
    // One part a line, so that adding a corpus touches one line.
    for (const auto& part : {
             // Each entry is a function taking no arguments, and the order here is the order of
             // the catalogue. Calling one makes its list of files; the bytes are made later, by
             // each file's build function.
             ValueMapCorpus,
             ContainerCorpus,
             PhysicalPropertyCorpus,
             SimulationPropertyCorpus,
             FabricFileCorpus,
             TrimFileCorpus,
             GarmentStreamCorpus,
             Garment2DStreamCorpus,
             GarmentListCorpus,
             LineStreamCorpus,
             LineRecordCorpus,
             Mesh2DCorpus,
             Mesh3DCorpus,
             FloatMapCorpus,
             ObjCorpus,
             MtlCorpus,
             ObjPackageCorpus,
             ColladaCorpus,
             TemplateSkinsuitCorpus,
             DynamicsCorpus,
             SeamStreamCorpus,
             MeshRecordCorpus,
             MeshBlockCorpus,
             SolverStateCorpus,
             InteractiveMeshCorpus,
             UiThemeCorpus,
             StyleFileCorpus,
             PatternRecordCorpus,
             ImageCorpus,
             MaterialRecordCorpus,
             StitchPairCorpus,
             StyleRecordCorpus,
             TackRecordCorpus,
             MaterialTextCorpus,
             LightPropertyCorpus,
             MatShapeRecordCorpus,
             SkinControllerCorpus,
             Transformer3DRecordCorpus,
             AnimationCorpus,
             AvatarSizeCorpus,
             AvatarRecordCorpus,
             AvatarPackageCorpus,
             MeasureFileCorpus,
             AnimationFileCorpus,
             ClothFileInfoCorpus,
             ReportReplyCorpus,
             GarmentRecordCorpus,
             ScenePropCorpus,
             ProjectMetaCorpus,
             ProjectPackageCorpus,
             PatternClothFileCorpus,
             ArrangementFileCorpus,
             PanFileCorpus,
             CameraFileCorpus,
             MediumPropertiesFileCorpus,
             ColorSwatchFileCorpus,
             StitchRecordCorpus,
             ZipperPackageCorpus,
             ButtonStyleFileCorpus,
             MultiviewSettingsFileCorpus,
             DxfCorpus,
             GradeRuleCorpus,
             AlembicCorpus,
             FbxCorpus,
         }) {
        std::vector<CorpusFile> files = part();
        all.insert(all.end(), files.begin(), files.end());
    }
    return all;
}

// Makes the whole catalogue and keeps the files whose folder matches exactly, so an unknown folder
// gives an empty list. The files are moved out, which the temporary catalogue allows.
std::vector<CorpusFile> CorpusOf(const QString& folder)
{
    std::vector<CorpusFile> files;
    for (CorpusFile& file : CorpusCatalogue()) {
        if (file.folder == folder)
            files.push_back(std::move(file));
    }
    return files;
}

bool WriteCorpora(const QString& root, QStringList& errors)
{
    // The absolute root lets the listed paths compare equal to the absolute paths found in the
    // clean-up below.
    const QDir base(QDir(root).absolutePath());
    QSet<QString> listed;
    for (const CorpusFile& file : CorpusCatalogue()) {
        const QString path = base.filePath(file.folder + QLatin1Char('/') + file.name);
        // Recorded before anything can skip or fail, so a file that was left alone or could not be
        // built is not removed by the clean-up.
        listed.insert(QDir::cleanPath(path));
        // A file the writer stamps with the clock would change on every run:
        // it is written only when missing.
        if (!file.reproducible && QFile::exists(path))
            continue;
        // The two shared instances are dropped after each build and before the check for empty
        // bytes, so a failed builder is cleaned up after as well.
        const QByteArray bytes = file.build();
        // Each file starts from a fresh document and program record.
        Quilvane::Library::DestroyInstance();
        Quilvane::ProgramVersion::DestroyInstance();
        if (bytes.isEmpty()) {
            errors << QStringLiteral("%1/%2: the builder gave no bytes").arg(file.folder, file.name);
            continue;
        }
        // The result is not needed: without the folder the open below fails and is reported.
        base.mkpath(file.folder);
        // QSaveFile replaces the target only on commit, so a failed write leaves the previous
        // fixture in place.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            errors << QStringLiteral("%1: not written").arg(path);
    }
    // Only folders that hold at least one listed file are cleaned, so a folder whose whole corpus
    // left the catalogue stays as it is.
    QSet<QString> folders;
    for (const QString& path : listed)
        folders.insert(QFileInfo(path).path());
    for (const QString& folder : folders) {
        // Looks at plain files directly in the folder; subfolders are not entered.
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
            const QString path = QDir::cleanPath(info.absoluteFilePath());
            if (!listed.contains(path) && !QFile::remove(path))
                errors << QStringLiteral("%1: no longer listed, not removed").arg(path);
        }
    }
    // The list is only added to, so the caller must pass it empty: an error already in it makes
    // the result false.
    return errors.isEmpty();
}

QByteArray WrittenBy(const QString& fileName, const std::function<bool(const QString& path)>& write)
{
    // The folder and its contents are deleted when this object goes out of scope, so the bytes
    // must be read before returning. Being declared before the file, it is destroyed after the
    // file has closed.
    QTemporaryDir folder;
    if (!folder.isValid())
        return QByteArray();
    const QString path = folder.filePath(fileName);
    // The callback runs here and is not kept, so callers may capture their locals by reference.
    if (!write(path))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace QuilvanixTest
