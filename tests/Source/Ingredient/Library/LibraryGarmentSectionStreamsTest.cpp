#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/TestEnvironment.h"
#include "support/WarningCapture.h"
#include "support/layouts/ByteLayout.h"
#include "support/layouts/StreamFile.h"

using namespace Quilvane;
using QuilvanixTest::ByteLayout;
using QuilvanixTest::StreamFile;
using QuilvanixTest::WarningCapture;

namespace {

// --- Sketch layers. ---

struct Board {
    int width = 0; // a 32-bit image of width x 1 pixels when not 0
    float cameraX = 0.0f; // the matrix's translation x
    std::vector<const char*> comments; // written from version 78
    // Written as the board's first field. No shape data follows it, since a value other than 0 is
    // used just to have the section refused.
    uint32_t shapes = 0;
};

// Writes the shape count, the image header and pixels, the 16 matrix values and then the comments.
// The order and widths must match what the Library reads, as nothing in the bytes marks where a
// field begins.
void AppendBoard(ByteLayout& out, int version, const Board& board)
{
    out.U32(board.shapes);
    // Without an image the format, width, height and byte count are all 0, but the fields are
    // still written.
    out.U32(board.width ? uint32_t(QImage::Format_ARGB32) : 0).I32(board.width).I32(board.width ? 1 : 0);
    // Four bytes per pixel and a single row: a width of 2 gives 8.
    out.U32(uint32_t(board.width * 4));
    // Each pixel carries its own x in the low bits, so pixel 1 reads back as 0xff000001 and a
    // shifted row would show.
    for (int x = 0; x < board.width; ++x)
        out.U32(0xff000000u | uint32_t(x));
    // Multiples of 5 (0, 5, 10, 15) are the diagonal of a 4 by 4 identity matrix. Index 12 is not
    // among them, so the camera value overwrites a 0.
    for (int i = 0; i < 16; ++i)
        out.F32(i == 12 ? board.cameraX : (i % 5 == 0 ? 1.0f : 0.0f));
    // Older sections lack even the comment count, so comments set in a Board are silently left out
    // for them.
    if (version < 78)
        return;
    out.U32(uint32_t(board.comments.size()));
    for (const char* text : board.comments)
        out.F32(10.0f).F32(20.0f).F32(3.0f).F64(120.5).F64(40.25).Text(text);
}

// The current index comes after the last board and is signed, because -1 stands for no current
// board.
QByteArray SketchSection(int version, const std::vector<Board>& boards, int32_t current)
{
    ByteLayout out;
    out.U32(uint32_t(boards.size()));
    for (const Board& board : boards)
        AppendBoard(out, version, board);
    out.I32(current);
    return out.ToByteArray();
}

void AddExistingBoards(int count)
{
    for (int i = 0; i < count; ++i)
        Library::GetInstance()->AddSketchEditor(new SketchEditor());
}

// Finds the current board by pointer, so that tests can compare positions; -1 means that no board
// in the list is the current one.
int CurrentBoardIndex()
{
    Library* library = Library::GetInstance();
    for (int i = 0; i < library->GetSketchEditorCount(); ++i) {
        if (library->GetSketchEditor(i) == library->GetCurrentSketchEditor())
            return i;
    }
    return -1;
}

TEST(LibrarySketchStream, BoardsReadWithTheirThumbnailCameraAndComments)
{
    Library* library = Library::GetInstance();
    AddExistingBoards(3);
    struct Case {
        int version;
        size_t comments;
    };
    // 77 lies just below the version that brought comments, 78 is the first with them, and 300
    // shows that later versions keep the layout.
    for (const Case c : {Case{77, 0}, Case{78, 2}, Case{300, 2}}) {
        SCOPED_TRACE(c.version);
        const StreamFile file(SketchSection(c.version, {Board{2, 5.0f, {"<b>one</b>", "two"}}, Board{0, 7.0f, {}}}, 1));
        ASSERT_TRUE(library->ReadSketchEditors(file.get(), c.version, false));
        // Reading too few bytes would leave some behind and put whatever follows in the file out
        // of step.
        EXPECT_EQ(std::fgetc(file.get()), EOF) << "the whole section is read";
        ASSERT_EQ(library->GetSketchEditorCount(), 2) << "the boards there go first";
        EXPECT_EQ(CurrentBoardIndex(), 1);
        const SketchEditor* first = library->GetSketchEditor(0);
        ASSERT_EQ(first->GetThumbnail().size(), QSize(2, 1));
        EXPECT_EQ(first->GetThumbnail().pixel(1, 0), 0xff000001u);
        EXPECT_TRUE(library->GetSketchEditor(1)->GetThumbnail().isNull());
        EXPECT_EQ(first->GetCameraMatrix()[12], 5.0f);
        EXPECT_EQ(library->GetSketchEditor(1)->GetCameraMatrix()[12], 7.0f);
        // Stops the test on a wrong size, as the code below indexes the first comment.
        ASSERT_EQ(first->GetComments().size(), c.comments);
        if (c.comments != 0) {
            const SketchComment& comment = first->GetComments()[0];
            EXPECT_EQ(comment.position.y, 20.0f);
            EXPECT_EQ(comment.stackingValue, 3.0f);
            EXPECT_EQ(comment.width, 120.5);
            EXPECT_EQ(comment.height, 40.25);
            EXPECT_EQ(comment.text, QStringLiteral("<b>one</b>"));
        }
    }
}

// When adding, the stored index is relative to the first board read: with 3 boards there, an index
// of 1 means 3 + 1 = 4. On a fresh load the old boards are gone and the index is used as it
// stands.
TEST(LibrarySketchStream, TheCurrentIndexCountsFromTheBoardsAlreadyThereWhenAdding)
{
    Library* library = Library::GetInstance();
    struct Case {
        bool add;
        int32_t current;
        int count; // boards afterwards
        int expected; // the current board afterwards, -1 for none
    };
    const Case cases[] = {
        {true, 1, 5, 4}, // the fifth
        {true, -1, 5, 4}, // the last one added stays current
        {false, -1, 2, -1},
        {false, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "add " << c.add << " current " << c.current);
        // Clears what the previous case left, so that each one starts from exactly three boards.
        library->DeleteAllSketchEditors();
        AddExistingBoards(3);
        const StreamFile file(SketchSection(80, {Board{}, Board{}}, c.current));
        ASSERT_TRUE(library->ReadSketchEditors(file.get(), 80, c.add));
        EXPECT_EQ(library->GetSketchEditorCount(), c.count);
        EXPECT_EQ(CurrentBoardIndex(), c.expected);
    }
}

TEST(LibrarySketchStream, OlderStreamsHoldNoBoardsAndRefusedSectionsAddNone)
{
    Library* library = Library::GetInstance();
    AddExistingBoards(2);
    // These bytes would read as a count of one board. Version 76 must leave them untouched, report
    // success and keep the two boards, even though this is a fresh load.
    const StreamFile older(QByteArray("\x01\x00\x00\x00", 4));
    ASSERT_TRUE(library->ReadSketchEditors(older.get(), 76, false));
    EXPECT_EQ(older.Position(), 0);
    EXPECT_EQ(library->GetSketchEditorCount(), 2);

    const QByteArray good = SketchSection(90, {Board{2, 1.0f, {"note"}}, Board{}}, 0);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The last 4 bytes hold the current index and the 4 before them the second board's comment
    // count, so cutting 8 ends inside that board. With one board, only -1 and 0 are valid indexes.
    // The last case claims a million boards with 4 bytes behind the count.
    const Case cases[] = {
        {"cut in the second board", good.left(good.size() - 8)},
        {"without the current index", good.left(good.size() - 4)},
        {"a current index beyond the boards", SketchSection(90, {Board{}}, 1)},
        {"a current index below -1", SketchSection(90, {Board{}}, -2)},
        {"a board with shapes", SketchSection(90, {Board{0, 0.0f, {}, 1}}, 0)},
        {"more boards than bytes", ByteLayout().U32(1000000).I32(-1).ToByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the fresh load a board to delete, so a count of 0 shows both the clearing and that
        // nothing was added.
        AddExistingBoards(1);
        const StreamFile file(c.bytes);
        EXPECT_FALSE(library->ReadSketchEditors(file.get(), 90, true));
        EXPECT_FALSE(library->ReadSketchEditors(file.get(), 90, false));
        EXPECT_EQ(library->GetSketchEditorCount(), 0) << "a fresh load deletes the boards first, and adds none";
    }
}

// --- Button styles. ---

class LibraryButtonStyleStream : public ::testing::Test {
protected:
    // Static, so that it can be passed as a plain function pointer; that is why the fabric it
    // shares out is static too. It returns null for a file that does not exist, and otherwise a
    // new style that the caller takes over.
    static ButtonStyleBase* FakeReader(const QString& path, bool head, bool)
    {
        if (!QFile::exists(path))
            return nullptr;
        // The casts are needed because the two branches of a conditional must have a common type,
        // and pointers to sibling classes have none.
        ButtonStyleBase* style = head ? static_cast<ButtonStyleBase*>(new ButtonHeadStyle())
                                      : static_cast<ButtonStyleBase*>(new ButtonHoleStyle());
        style->SetName(QFileInfo(path).fileName());
        // "same.*" stands for the document's first style read again.
        if (style->GetName().startsWith(QLatin1String("same")))
            style->SetFabric(sharedFabric);
        else
            style->SetFabric(std::make_shared<Fabric>());
        return style;
    }

    // The files stay empty, as FakeReader() checks only that they exist and takes the style's name
    // from the path.
    void SetUp() override
    {
        sharedFabric = std::make_shared<Fabric>();
        for (const char* name : {"a.btn", "b.btn", "same.btn", "a.bth", "same.bth"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // A static outlives the fixture, so the reference is dropped here and not with the other
    // members.
    void TearDown() override { sharedFabric.reset(); }

    static QByteArray Names(std::initializer_list<const char*> names)
    {
        ByteLayout out;
        out.U32(uint32_t(names.size()));
        for (const char* name : names)
            out.Text(name);
        return out.ToByteArray();
    }

    template <class Style>
    static QStringList NamesOf(const std::vector<Style*>& styles)
    {
        QStringList out;
        for (const Style* style : styles)
            out << style->GetName();
        return out;
    }

    QTemporaryDir folder;
    static inline std::shared_ptr<Fabric> sharedFabric;
};

TEST_F(LibraryButtonStyleStream, EveryPackageThatReadsJoinsTheLibraryAndTheOthersAreLogged)
{
    SetButtonStyleReader(&FakeReader);
    Library* library = Library::GetInstance();
    // Sharing the fabric with what FakeReader() gives to "same.btn" is what makes that file count
    // as this style read again.
    auto* first = new ButtonHeadStyle();
    first->SetFabric(sharedFabric);
    library->AddButtonHeadStyle(first, false, false);

    // A fresh load: the first name is the document's first style again and
    // stays out; a missing package and a name reaching out of the folder are
    // logged and skipped.
    WarningCapture warnings;
    const StreamFile file(Names({"same.btn", "a.btn", "missing.btn", "../a.btn", "b.btn"}));
    std::vector<ButtonHeadStyle*> loaded;
    ASSERT_TRUE(library->ReadButtonStylesFromStream(file.get(), folder.path(), 250, loaded, false));
    EXPECT_EQ(NamesOf(loaded), (QStringList{"a.btn", "b.btn"}));
    // The style added by hand plus a.btn and b.btn; the repeated one was not kept as a fourth.
    EXPECT_EQ(library->GetButtonHeadStyles().size(), 3u);
    EXPECT_TRUE(warnings.Contains(QStringLiteral("Failed to load the Button file (BTN). : ")));
    // One warning for the missing file and one for the path out of the folder. The repeated style
    // is left out without a warning, and the read still succeeds.
    EXPECT_EQ(warnings.Warnings().filter(QStringLiteral("W14010")).size(), 2);

    // Adding keeps even the first style.
    const StreamFile holes(Names({"same.bth", "a.bth"}));
    std::vector<ButtonHoleStyle*> loadedHoles;
    ASSERT_TRUE(library->ReadButtonHoleStylesFromStream(holes.get(), folder.path(), 250, loadedHoles, true));
    EXPECT_EQ(NamesOf(loadedHoles), (QStringList{"same.bth", "a.bth"}));
    EXPECT_EQ(library->GetButtonHoleStyles().size(), 2u);
}

// Needs the style reader to be unset when it starts. Both files exist, so the two warnings come
// from the lack of a reader, and the read still returns true.
TEST_F(LibraryButtonStyleStream, WithoutAStyleReaderTheNamesAreReadAndEveryStyleIsLogged)
{
    Library* library = Library::GetInstance();
    WarningCapture warnings;
    const StreamFile file(Names({"a.bth", "same.bth"}));
    std::vector<ButtonHoleStyle*> loaded;
    ASSERT_TRUE(library->ReadButtonHoleStylesFromStream(file.get(), folder.path(), 250, loaded, false));
    // The names must be consumed even if no style can be made, so that what follows in the stream
    // stays readable.
    EXPECT_EQ(std::fgetc(file.get()), EOF);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(warnings.Warnings().filter(QStringLiteral("Failed to load the Buttonhole file (BTH). : ")).size(), 2);
}

TEST_F(LibraryButtonStyleStream, ACutListChangesNothing)
{
    SetButtonStyleReader(&FakeReader);
    Library* library = Library::GetInstance();
    const QByteArray names = Names({"a.btn", "b.btn"});
    // A last name short of one byte, a count of 70000 with no names after it, and a stream without
    // even a count. In the first, a.btn is complete but must not be loaded either.
    for (const QByteArray& bytes :
         {names.left(names.size() - 1), ByteLayout().U32(70000).ToByteArray(), QByteArray()}) {
        const StreamFile file(bytes);
        std::vector<ButtonHeadStyle*> loaded;
        EXPECT_FALSE(library->ReadButtonStylesFromStream(file.get(), folder.path(), 250, loaded, true));
        EXPECT_TRUE(loaded.empty());
        EXPECT_TRUE(library->GetButtonHeadStyles().empty());
    }
}

} // namespace
