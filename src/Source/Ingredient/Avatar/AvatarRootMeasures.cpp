// The avatar root's measures and avatar tapes: adding and removing them with
// undo, their files and their upkeep when the skin changes.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "Source/Avatar/SkinController.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Avatar/MeasureFileVersions.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/PatternEditor/UnRe/UnReChangeAvatarTape.h"
#include "Source/PatternEditor/UnRe/UnReShowHideMeasure.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

// The smallest element record: kind code, name count, visibility, count.
constexpr uint32_t kSmallestRecord = 13;

QString Tr(const char* text)
{
    return QCoreApplication::translate("AvatarRoot", text);
}

std::vector<SelectedElement> CaptureSelection()
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    return selection;
}

// Hands the record to the undo stack. With no stack the record is destroyed here, and the edit
// stands without an undo step.
void Push(std::unique_ptr<UnReFunction> record)
{
    if (UndoStackHolder* stack = Library::GetInstance()->GetUndoStackHolder())
        stack->AddUndo(std::move(record));
}

std::vector<Measure*> Items(const MeasureList& list)
{
    return std::vector<Measure*>(list.begin(), list.end());
}

} // namespace

// keptMeasures goes on naming an element after it has left its working list, which matters because
// undo records hold plain pointers and may put it back.
Measure* AvatarRoot::MakeMeasure(uint32_t kind, SkinController* skin)
{
    Measure* element = CreateMeasure(kind, skin);
    if (element != nullptr)
        keptMeasures.push_back(element);
    return element;
}

// The old selection and list are copied before the change and the new selection after it. Adding C
// to {A, B} leaves {A, B, C} as the working list and {A, B} in the undo record.
void AvatarRoot::AddMeasureElement(Measure* element, bool tape)
{
    const std::vector<SelectedElement> before = CaptureSelection();
    MeasureList& working = tape ? listAvatarTape : listMeasure;
    std::vector<Measure*> previous = Items(working);
    Library::GetInstance()->ClearSelection();
    working.push_back(element);
    element->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> after = CaptureSelection();
    if (tape)
        Push(std::make_unique<UnReChangeAvatarTape>(nullptr, this, std::move(previous), before, std::move(after)));
    else
        Push(std::make_unique<UnReChangeMeasure>(nullptr, this, QString(), std::move(previous), before,
                                                 std::move(after)));
}

// The template is only read: its values are copied into a fresh element made for the skin. The
// tape mark is set after the copy, so the copy cannot overwrite it.
void AvatarRoot::AddCircumAvatarTape(const Measure& templateElement, SkinController* skin)
{
    Measure* tape = MakeMeasure(Measure::kCircumAvatarTape, skin);
    tape->CopyFrom(templateElement);
    tape->MarkAsTape(true);
    AddMeasureElement(tape, true);
}

void AvatarRoot::AddLinearAvatarTape(const Measure& templateElement, SkinController* skin)
{
    Measure* tape = MakeMeasure(Measure::kLinearAvatarTape, skin);
    tape->CopyFrom(templateElement);
    tape->MarkAsTape(true);
    AddMeasureElement(tape, true);
}

void AvatarRoot::AddCircumMeasure(const Measure& templateElement, SkinController* skin)
{
    Measure* measure = MakeMeasure(Measure::kCircumMeasure, skin);
    measure->CopyFrom(templateElement);
    AddMeasureElement(measure, false);
}

void AvatarRoot::AddHeightMeasure(const Measure& templateElement, SkinController* skin)
{
    Measure* measure = MakeMeasure(Measure::kHeightMeasure, skin);
    measure->CopyFrom(templateElement);
    AddMeasureElement(measure, false);
}

void AvatarRoot::AddTapeMeasure(const Measure& templateElement, SkinController* skin)
{
    Measure* measure = MakeMeasure(Measure::kTapeMeasure, skin);
    measure->CopyFrom(templateElement);
    AddMeasureElement(measure, false);
}

// Returns the undo record instead of pushing it, so the step can be undone only if the caller
// pushes it. The result is null when no selected tape was found.
std::unique_ptr<UnReFunction> AvatarRoot::DeleteSelectedAvatarTapes()
{
    std::vector<SelectedElement> before = CaptureSelection();
    std::vector<Measure*> previous = Items(listAvatarTape);
    const size_t count = listAvatarTape.size();
    // This drops pointers only; the tapes are not freed, and the previous list taken above still
    // names them.
    std::erase_if(listAvatarTape, [](Measure* tape) { return tape != nullptr && tape->IsSelected(); });
    std::vector<SelectedElement> after = CaptureSelection();
    if (listAvatarTape.size() == count)
        return nullptr;
    return std::make_unique<UnReChangeAvatarTape>(nullptr, this, std::move(previous), std::move(before),
                                                  std::move(after));
}

void AvatarRoot::DeleteSelectedMeasures()
{
    std::vector<SelectedElement> before = CaptureSelection();
    std::vector<Measure*> previous = Items(listMeasure);
    std::erase_if(listMeasure, [](Measure* measure) { return measure != nullptr && measure->IsSelected(); });
    Push(std::make_unique<UnReChangeMeasure>(nullptr, this, Tr("Delete Measure"), std::move(previous),
                                             std::move(before), CaptureSelection()));
}

void AvatarRoot::SetSelectedMeasuresVisible(bool visible)
{
    std::vector<Measure*> changed;
    for (Measure* measure : listMeasure) {
        // Measures already in the wanted state stay out of the record, so undo does not touch one
        // that this call never changed. Hiding A and B while B is hidden records only A.
        if (measure != nullptr && measure->IsSelected() && measure->IsVisible() != visible) {
            measure->SetVisible(visible);
            changed.push_back(measure);
        }
    }
    if (!changed.empty())
        Push(std::make_unique<UnReShowHideMeasure>(nullptr, changed));
}

// Swaps the caller's list with the working one. With {A, B, C} working and {A, B} passed in, {A,
// B} becomes the working list and the caller gets {A, B, C}; a second call with the same vector
// restores the first state.
void AvatarRoot::ExchangeMeasures(std::vector<Measure*>& list)
{
    std::vector<Measure*> current = Items(listMeasure);
    listMeasure.assign(list.begin(), list.end());
    list = std::move(current);
}

void AvatarRoot::ExchangeAvatarTapes(std::vector<Measure*>& list)
{
    std::vector<Measure*> current = Items(listAvatarTape);
    listAvatarTape.assign(list.begin(), list.end());
    list = std::move(current);
}

// --- Files. ---

bool AvatarRoot::SaveMeasureElements(const QString& path, bool tapes)
{
    const AvatarSkinQueries& queries = GetAvatarSkinQueries();
    if (mainSkinController == nullptr || !queries.vertexCount || !queries.triangleCount) {
        qCWarning(lcModel, "Measure file \"%s\" not written: the avatar has no main skin", qPrintable(path));
        return false;
    }
    SizeStreamWriter out;
    // LoadMeasureElementFile and ReadMeasureElements expect this order: version, avatar ID, vertex
    // count, triangle count, element count, elements. A change of layout needs a new version and a
    // matching branch in the reader.
    out.WriteUInt32(kMeasureFileNewestVersion);
    out.WriteString(qsAvatarID);
    out.WriteUInt32(queries.vertexCount(mainSkinController));
    out.WriteUInt32(queries.triangleCount(mainSkinController));
    MeasureList& working = tapes ? listAvatarTape : listMeasure;
    uint32_t count = 0;
    // The count stands before the elements and must leave out the nulls that the write loop skips:
    // a list of A, null, B writes 2. Counting the null would make the reader look for a third
    // element.
    for (const Measure* element : working)
        count += element != nullptr ? 1 : 0;
    out.WriteUInt32(count);
    for (Measure* element : working)
        if (element != nullptr)
            element->WriteBinary(out);
    // The container writes through a save file: the target is replaced only
    // once all of it is written.
    KqFile file(path, KQFILE_USING_FILEPATH, tapes ? KqFileTypeAvatarTape : KqFileTypeMeasure);
    if (!file.SetContent(out.bytes) || !file.SaveFile())
        return false;
    // The file record takes the new path only once the save has succeeded; a failed save leaves it
    // as it was.
    if (FileRecord* record =
            Library::GetInstance()->GetFileRecord(tapes ? Library::kAvatarTapeFileRecord : Library::kMeasureFileRecord))
        record->SetFromPath(path);
    return true;
}

bool AvatarRoot::SaveMeasureFile(const QString& path)
{
    return SaveMeasureElements(path, false);
}

bool AvatarRoot::SaveAvatarTapeFile(const QString& path)
{
    return SaveMeasureElements(path, true);
}

// Serves measures and tapes alike: it reads the elements aside, replaces the working list, then
// either records undo or sets the owners, and last fits the elements to the skin. False is
// returned only before the replacement, so it means that the working list is unchanged.
bool AvatarRoot::ReadMeasureElements(SizeStreamReader& in, uint32_t version, bool withUndo, bool tapes)
{
    SkinController* skin = dynamic_cast<SkinController*>(mainSkinController);
    uint32_t count = 0;
    if (!in.ReadCount(count, kSmallestRecord))
        return false;
    // Read whole into new elements first: a damaged list leaves the working
    // list as it was.
    std::vector<std::unique_ptr<Measure>> read;
    // An early return frees the elements read so far, since the vector still owns them.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t kind = 0;
        if (!in.ReadUInt32(kind))
            return false;
        // A measure file's unknown kinds read as circumference tapes, a tape
        // file's as straight tapes.
        if (tapes)
            kind = kind == Measure::kCircumAvatarTape ? kind : Measure::kLinearAvatarTape;
        else if (kind < Measure::kTapeMeasure || kind > Measure::kHeightMeasure)
            kind = Measure::kCircumAvatarTape;
        std::unique_ptr<Measure> element(CreateMeasure(kind, skin));
        if (!element->ReadBinary(in, version))
            return false;
        read.push_back(std::move(element));
    }

    std::vector<SelectedElement> before = CaptureSelection();
    MeasureList& working = tapes ? listAvatarTape : listMeasure;
    std::vector<Measure*> previous = Items(working);
    working.clear();
    std::vector<SelectedElement> after = CaptureSelection();
    for (std::unique_ptr<Measure>& element : read) {
        keptMeasures.push_back(element.get());
        working.push_back(element.release());
    }
    if (withUndo) {
        if (tapes)
            Push(std::make_unique<UnReChangeAvatarTape>(nullptr, this, std::move(previous), std::move(before),
                                                        std::move(after)));
        else
            Push(std::make_unique<UnReChangeMeasure>(nullptr, this, Tr("Load Measure"), std::move(previous),
                                                     std::move(before), std::move(after)));
    } else {
        // A load without undo also makes the new list the content of the owners list; a load with
        // undo leaves that list alone.
        MeasureList& owners = tapes ? tapeOwners : measureOwners;
        owners.assign(working.begin(), working.end());
    }
    // Without a main skin the elements keep what the file gave them. Tapes are rebuilt in full.
    // Measures from before kMeasureFileRebuildVersion go through UpdateMeasures, which rebuilds
    // only the heights; those of later versions are rebuilt whatever their kind.
    if (mainSkinController != nullptr) {
        if (tapes)
            UpdateAvatarTapes();
        else if (version < kMeasureFileRebuildVersion)
            UpdateMeasures();
        else
            RebuildMeasures();
    }
    return true;
}

bool AvatarRoot::ReadMeasures(SizeStreamReader& in, uint32_t version, bool withUndo)
{
    return ReadMeasureElements(in, version, withUndo, false);
}

bool AvatarRoot::ReadAvatarTapes(SizeStreamReader& in, uint32_t version, bool withUndo)
{
    return ReadMeasureElements(in, version, withUndo, true);
}

// Takes a container, whose content starts with a binary version number, or an older plain file
// that starts with the version as text; both then go through the same reader. The avatar check
// comes before the elements are read, so a file for another avatar leaves the lists untouched.
bool AvatarRoot::LoadMeasureElementFile(const QString& path, bool withUndo, bool tapes)
{
    const KqFileType type = tapes ? KqFileTypeAvatarTape : KqFileTypeMeasure;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    QByteArray stream;
    KqFile container(path, KQFILE_USING_FILEPATH, type, QStringLiteral("r"));
    uint32_t version = 0;
    qsizetype start = 0;
    if (container.IsHeaderValid() && container.GetType() == type) {
        if (!container.GetContent(stream))
            return false;
    } else {
        // An older plain file gives its version as text at its start.
        QFile plain(path);
        if (!plain.open(QIODevice::ReadOnly))
            return false;
        stream = plain.readAll();
        const QByteArray head = "version:";
        // In a file that starts with version:3|^^| the separator is at byte 9, the number is the
        // text from byte 8 up to it, and the body starts at 9 + 4 = 13.
        const qsizetype end = stream.indexOf("|^^|");
        bool ok = false;
        if (!stream.startsWith(head) || end < 0)
            return false;
        version = stream.mid(head.size(), end - head.size()).trimmed().toUInt(&ok);
        if (!ok)
            return false;
        start = end + 4;
    }
    const QByteArray body = stream.mid(start);
    SizeStreamReader in(body);
    // start is 0 only for a container, because a plain file that got this far has at least one
    // digit and so a start of 13 or more.
    if (start == 0 && !in.ReadUInt32(version))
        return false;
    if (version > kMeasureFileNewestVersion) {
        qCWarning(lcModel, "Measure file \"%s\" is of a later version (%u)", qPrintable(path), version);
        return false;
    }
    // Files before kMeasureFileAvatarVersion are not matched to an avatar, and the element list is
    // read straight after the version.
    if (version >= kMeasureFileAvatarVersion) {
        QString id;
        uint32_t vertices = 0;
        uint32_t triangles = 0;
        if (!ReadAvatarSizeIdentification(in, id, vertices, triangles))
            return false;
        if (!IsIdentifiedBy(id, vertices, triangles)) {
            ShowMessageBox(Tr("No matching Avatar."));
            return false;
        }
    }
    return ReadMeasureElements(in, version, withUndo, tapes);
}

bool AvatarRoot::LoadMeasureFile(const QString& path, bool withUndo)
{
    return LoadMeasureElementFile(path, withUndo, false);
}

bool AvatarRoot::LoadAvatarTapeFile(const QString& path, bool withUndo)
{
    return LoadMeasureElementFile(path, withUndo, true);
}

// --- Upkeep after the skin changed. ---

void AvatarRoot::UpdateMeasures()
{
    for (Measure* measure : listMeasure) {
        if (measure == nullptr)
            continue;
        // Heights are rebuilt on the mesh; the other kinds follow it first and are then updated
        // from where that left them.
        if (measure->GetMeasureType() == Measure::kHeightMeasure) {
            measure->RebuildOnMesh();
        } else {
            measure->FollowMesh();
            measure->Update();
        }
    }
}

void AvatarRoot::RebuildMeasures()
{
    for (Measure* measure : listMeasure)
        if (measure != nullptr)
            measure->RebuildOnMesh();
}

// The lighter upkeep for tapes, the same two steps that UpdateMeasures uses for measures other
// than heights. It does not rebuild them.
void AvatarRoot::RefreshAvatarTapes()
{
    for (Measure* tape : listAvatarTape)
        if (tape != nullptr) {
            tape->FollowMesh();
            tape->Update();
        }
}

// Rebuilds the tapes in full, as RebuildMeasures does for measures; ReadMeasureElements calls this
// one after a load.
void AvatarRoot::UpdateAvatarTapes()
{
    for (Measure* tape : listAvatarTape)
        if (tape != nullptr)
            tape->RebuildOnMesh();
}

} // namespace Quilvane
