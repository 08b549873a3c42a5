// What the windows read from a drop: the file (only a local regular one),
// its kind, the kinds the main window opens, and list indices.
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "Source/GuiBase/ViewDrops.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

namespace {

// Files from the desktop: a local path, or an address as it stands.
std::unique_ptr<QMimeData> FileDropData(const QStringList& entries)
{
    // An entry with a leading slash becomes a file URL; any other is parsed as a URL unchanged, so
    // a web address stays remote.
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& entry : entries)
        urls << (entry.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(entry) : QUrl(entry));
    data->setUrls(urls);
    return data;
}

} // namespace

TEST(ViewDrops, TheDroppedFileIsTheFirstLocalRegularFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("a.zprj"));
    const QString second = folder.filePath(QStringLiteral("b.zprj"));
    // Both files are really created, since a path counts only if a regular file is there;
    // "missing.zprj" is deliberately not among them.
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString missing = folder.filePath(QStringLiteral("missing.zprj"));
    const QString remote = QStringLiteral("https://example.com/a.zprj");

    // The temporary drop data lives until the end of the full expression, so the pointer from
    // get() stays valid during the call.
    EXPECT_EQ(GetDroppedFilePath(FileDropData({first, second}).get()), first);
    // Unsuitable entries are skipped and do not end the search: the remote address, the folder and
    // the missing file are passed over and the fourth entry is returned.
    EXPECT_EQ(GetDroppedFilePath(FileDropData({remote, folder.path(), missing, second}).get()), second);
    EXPECT_TRUE(GetDroppedFilePath(FileDropData({remote, folder.path(), missing}).get()).isEmpty());
    EXPECT_TRUE(GetDroppedFilePath(nullptr).isEmpty());

    // HTML is a file drop but never a path, whatever its text.
    QMimeData html;
    html.setHtml(first);
    EXPECT_TRUE(IsFileDrop(&html));
    EXPECT_TRUE(GetDroppedFilePath(&html).isEmpty());
    QMimeData list;
    // Data under a custom format, with neither URLs nor HTML, is not a file drop.
    list.setData(QStringLiteral("34"), "0");
    EXPECT_FALSE(IsFileDrop(&list));
}

TEST(ViewDrops, KindsComeFromTheLastDotOfTheFileName)
{
    // The kind is returned in lower case, so "ZFAB" and "zfab" are the same. Only the file name is
    // searched: the dot in "folder.x" gives no kind.
    EXPECT_EQ(GetDropExtension(QStringLiteral("/tmp/Denim.ZFAB")), QStringLiteral("zfab"));
    EXPECT_EQ(GetDropExtension(QStringLiteral("/tmp/a.b.Png")), QStringLiteral("png"));
    EXPECT_TRUE(GetDropExtension(QStringLiteral("/tmp/folder.x/file")).isEmpty());

    Library* library = Library::GetInstance();
    // The switches live in the shared Library and are set up first, so that dxf and py are refused
    // here and accepted once switched on below.
    library->InitPlugIns(0);
    for (const char* openable : {"zprj", "ZPRJ", "zfab", "obj", "fbx", "cfg"})
        EXPECT_TRUE(IsOpenableDropExtension(QLatin1String(openable))) << openable;
    for (const char* other : {"txt", "png", "", "dxf", "py"})
        EXPECT_FALSE(IsOpenableDropExtension(QLatin1String(other))) << other;
    // Some kinds follow their feature switch.
    library->SetPlugInEnabled(0, true);
    library->SetPlugInEnabled(113, true);
    EXPECT_TRUE(IsOpenableDropExtension(QStringLiteral("dxf")));
    EXPECT_TRUE(IsOpenableDropExtension(QStringLiteral("py")));
    // Switching on these two features does not open up other kinds.
    EXPECT_FALSE(IsOpenableDropExtension(QStringLiteral("dae")));
}

TEST(ViewDrops, AListIndexIsANonNegativeDecimalNumber)
{
    struct Case {
        QByteArray text;
        bool read;
        int index;
    };
    // Surrounding spaces are tolerated, while a sign, a hexadecimal prefix or other text is
    // refused. 99999999999 has only digits but does not fit a 32-bit int, so it is refused too.
    for (const Case& c : {Case{"12", true, 12}, Case{" 3 ", true, 3}, Case{"", false, 0}, Case{"x1", false, 0},
                          Case{"-1", false, 0}, Case{"0x10", false, 0}, Case{"99999999999", false, 0}}) {
        SCOPED_TRACE(c.text.toStdString());
        QMimeData data;
        data.setData(QStringLiteral("51"), c.text);
        // Starts at a value that no case expects, so a successful read that failed to store its
        // result would be noticed.
        int index = -5;
        EXPECT_EQ(ReadDropIndex(&data, QStringLiteral("51"), index), c.read);
        if (c.read)
            EXPECT_EQ(index, c.index);
        // The data has no entry under this format, so the read fails even when the other format
        // holds a good number.
        EXPECT_FALSE(ReadDropIndex(&data, QStringLiteral("52"), index));
    }
}
