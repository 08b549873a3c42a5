#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "FileType.h"
#include "GuiLog.h"
#include "KqSingleApplication.h"
#include "Quilvanix.h"
#include "Source/Common/GoZAppsFolder.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/StartCommandLine.h"
#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/PatternEditor/Garment/ClothItems.h"

namespace Quilvane {

namespace {

// The restart, automatic-test and open-test forms, which run before the
// word loop.
bool IsAutomaticTestForm(const QStringList& words)
{
    const qsizetype n = words.size();
    if (n < 3)
        return false;
    const QString& first = words.at(1);
    const QString& second = words.at(2);
    if (first == QLatin1String("-Open_test")) {
        return (n == 3 && second == QLatin1String("-toolexit")) || (n == 4 && second == QLatin1String("-crashed")) ||
               (n == 5 && (second == QLatin1String("-log") || second == QLatin1String("-nolog")));
    }
    return n >= 5 && first == QLatin1String("-Test") &&
           (second == QLatin1String("-Install") || second == QLatin1String("-Open") || second == QLatin1String("-UI"));
}

QString GarmentRecordFileName()
{
    const FileRecord* record = Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord);
    return record != nullptr ? record->fileName : QString();
}

bool HasSuffix(const QString& path, const char* suffix)
{
    return path.right(4).compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

// The cloth file's name for the saved images: without ".vadi" or, failing
// that, ".pac"; empty when the file is not there.
QString ClothNameOf(const QString& clothFile)
{
    if (clothFile.isEmpty() || !QFileInfo(clothFile).isFile())
        return QString();
    QString name = GetFileName(clothFile);
    for (const QLatin1String suffix : {QLatin1String(".vadi"), QLatin1String(".pac")}) {
        if (name.endsWith(suffix)) {
            name.chop(suffix.size());
            break;
        }
    }
    return name;
}

} // namespace

bool Quilvanix::HasBatchStartArgument(const QString& joined)
{
    const QStringList words = joined.split(QLatin1Char('^'), Qt::KeepEmptyParts);
    return words.size() >= 2 && IsBatchStartArgument(words.at(1));
}

void Quilvanix::WriteCommandLineViewOptions(const QString& joined)
{
    ApplyViewOptionsFromCommandLine(joined);
}

void Quilvanix::RunStartCommandLine(const QString& joined)
{
    RunCommandLine(joined, false);
}

void Quilvanix::AppMessage(const QString& joined)
{
    RunCommandLine(joined, true);
}

void Quilvanix::RunCommandLine(const QString& joined, bool forwarded)
{
    const QStringList words = SplitJoinedCommandLine(joined);
    const qsizetype n = words.size();
    if (IsAutomaticTestForm(words)) {
        // The program has no automatic test runs.
        return;
    }
    if (forwarded && (n < 3 || !IsBatchMarker(words.at(1)))) {
        qCWarning(lcGui, "A forwarded command line without a batch marker is ignored: %s",
                  qUtf8Printable(joined.left(200)));
        return;
    }

    auto record = std::make_shared<BatchRecord>();
    batchRecord = record;
    if (n == 2 && QFileInfo(words.at(1)).isFile()) {
        // A document named alone (an association, or the user) opens once the
        // start document is there, as the document rather than an addition
        // to the empty scene. The start's own progress level is still open
        // and would make the loader refuse the file as a second load: it is
        // closed first, as the batch lines close it.
        Library::GetInstance()->EndProgress(false);
        QSettings settings;
        settings.beginGroup(QStringLiteral("Path"));
        QString folder;
        LoadFileByKind(GetFileTypeFromPath(words.at(1)), false, &settings, folder, QString(), words.at(1), false, true,
                       true);
        return;
    }
    if (n >= 3) {
        Library::GetInstance()->EndProgress(false);
        if (QFileInfo(words.at(1)).isFile()) {
            OpenFileFromPath(words.at(1), false, false);
            return;
        }
        if (!IsBatchMarker(words.at(1))) {
            CloseForCommandLine();
            return;
        }
        // Every word is examined, arguments included.
        for (qsizetype i = 1; i < n; ++i) {
            const QString* argument = i + 1 < n ? &words.at(i + 1) : nullptr;
            if (!ReadBatchRecordOption(words.at(i), argument, *record))
                RunCommandLineOption(words.at(i), argument, *record);
        }
    }
    RunDeferredBatchSteps(*record);
}

void Quilvanix::RunCommandLineOption(const QString& word, const QString* argument, BatchRecord& record)
{
    if (word == QLatin1String("-clear")) {
        StartNewGarmentForCommandLine();
        RefreshPropertyPanel();
    } else if (word == QLatin1String("-e")) {
        QuitAfterSaveQuestion();
    } else if (word == QLatin1String("-GoZ_Install")) {
        ShowInstalledGoZMenu();
    }
    if (argument == nullptr)
        return;
    const QString& file = *argument;
    if (word == QLatin1String("-o")) {
        // A cancelled save question keeps the document as it is.
        if (!StartNewGarmentForCommandLine())
            return;
        if (HasSuffix(file, ".amx")) {
            // The program has no DXF and AMX import.
            return;
        }
        if (HasSuffix(file, "vadi")) {
            LoadGarmentAtOrigin(file);
            return;
        }
        record.clothFile = file;
        // The program has no exchange-format cloth reader for "pacx" files.
        RefreshPropertyPanel();
    } else if (word == QLatin1String("-r")) {
        // The pattern editor has no pattern exchange import.
    } else if (word == QLatin1String("-p")) {
        LoadGarmentAtOrigin(file);
    } else if (word == QLatin1String("-s")) {
        if (!DocumentHasPatterns())
            return;
        if (HasSuffix(file, "pacx")) {
            // The program has no garment metadata export.
            return;
        }
        if (!SaveGarmentPackage(file, QString(), false))
            qCWarning(lcGui, "-s: the garment could not be saved to %s", qUtf8Printable(file));
    } else if (word == QLatin1String("-GoZ")) {
        // The program has no sculpting-exchange import.
    }
}

void Quilvanix::RunDeferredBatchSteps(const BatchRecord& record)
{
    if (!record.avatarFile.isEmpty()) {
        if (SceneGraph* scene = Get3DSceneGraph())
            scene->LoadAvatarWithDefaults(record.avatarFile, AvatarImportOptions{});
        Repaint3DWidget();
        RefreshPropertyPanel();
    }
    if (!record.clothFile.isEmpty()) {
        if (GetFileName(record.clothFile) != GarmentRecordFileName())
            LoadGarmentAtOrigin(record.clothFile);
        Repaint2DWidget();
    }
    // The avatar is neither morphed to the morph file nor quickly sized to
    // the sizes of AvatarSizeNumbers, and no pose playback starts: the
    // program has none of these.
    if (record.hideAvatar)
        UnhideAvatar();
    if (!record.imagePath.isEmpty()) {
        // The program has no turntable image capture to take the record's
        // image path, size, angle, directions, cloth name and cameras.
        const QString clothName = ClothNameOf(record.clothFile);
        qCWarning(lcGui, "The image %s (cloth \"%s\") is not saved in this version", qUtf8Printable(record.imagePath),
                  qUtf8Printable(clothName));
    }
}

void Quilvanix::CloseForCommandLine()
{
    QCloseEvent close;
    QCoreApplication::sendEvent(this, &close);
    if (application != nullptr)
        QCoreApplication::postEvent(application, new QEvent(QEvent::Quit));
}

bool Quilvanix::StartNewGarmentForCommandLine()
{
    // The new-garment command's steps: the save question, then the untitled
    // document with the default avatar.
    if (AskToSaveDocument() == 2)
        return false;
    ResetToUntitledDocument();
    return true;
}

void Quilvanix::LoadGarmentAtOrigin(const QString& path)
{
    if (LoadGarmentPackage(path, false, true, false, vec3(0.0f, 0.0f, 0.0f))) {
        if (FileRecord* garment = Library::GetInstance()->GetFileRecord(Library::kGarmentFileRecord))
            garment->SetFromPath(path);
        SetDocumentName(GarmentRecordFileName());
    }
    RefreshPropertyPanel();
}

void Quilvanix::ShowInstalledGoZMenu()
{
    if (!IsGoZInstalled() || menuGoZ == nullptr)
        return;
    for (QAction* action : {actionRun_GoZ, actionGoZExport_Settings, actionGoZImport_Settings}) {
        if (action != nullptr && !menuGoZ->actions().contains(action))
            menuGoZ->addAction(action);
    }
    // Not connected at construction when the exchange was installed later;
    // connected once either way.
    ConnectGoZCommands();
    if (myMenuBar != nullptr && !myMenuBar->actions().contains(menuGoZ->menuAction()))
        myMenuBar->addMenu(menuGoZ);
}

} // namespace Quilvane
