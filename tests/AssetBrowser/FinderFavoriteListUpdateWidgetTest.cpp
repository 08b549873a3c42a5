// The favourites list's online asset update against a local TLS peer that
// stands for the asset platform: its tree, item addresses and files.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "AssetBrowser/FinderFavoriteList.h"
#include "AssetBrowser/RecordingFavoriteFinder.h"
#include "Services/AssetPlatformAccount.h"
#include "Services/HttpsQt.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/AssetPlatformTree.h"
#include "support/FolderFiles.h"
#include "support/TestEnvironment.h"
#include "support/TlsPeer.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::Answer;
using QuilvanixTest::AssetRoom;
using QuilvanixTest::AssetStyle;
using QuilvanixTest::Messages;
using QuilvanixTest::TestCertificates;
using QuilvanixTest::TlsPeer;

namespace {

// An upper bound for a wait, not a pause: a wait with a condition ends once the condition holds,
// so a working update takes far less. Only an update that hangs uses up the fifteen seconds, and
// it then fails the test instead of blocking it.
constexpr int kUpdateLimitMs = 15000;
const QString kLine = QStringLiteral("<a style='color:#FFFFFF; font-size:12px;'>%1</a><br>");

// The condition is never true, so the wait runs for its whole time while events are handled. It
// serves the checks that something does not happen, which have no condition to wait for.
void RunEvents(int milliseconds)
{
    QuilvanixTest::WaitFor([] { return false; }, milliseconds);
}

// The report's heading line and its names, each a line, then the empty line
// that ends a group.
QString Group(const QString& colour, const QString& heading, const QStringList& names)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside the colour could not be
    // taken for the heading's place.
    QString text = QStringLiteral("<li style='color:%1; font-size:12px;'>%2</li><br>").arg(colour, heading);
    for (const QString& name : names)
        text += kLine.arg(name);
    return text + kLine.arg(QString());
}

// With no groups the result is the title line followed by an empty list, "<ul></ul>". The end
// report of an update that wrote no file is expected in just that form.
QString Report(const QString& title, const QString& groups)
{
    return kLine.arg(title) + QStringLiteral("<ul>") + groups + QStringLiteral("</ul>");
}

// A file that cannot be opened gives a text of its own instead of an empty array. A comparison
// then fails with "<missing>" in its output, and a missing file cannot pass for an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A list of two favourites in a shown window, the platform's address
// pointing at a routed peer that answers from `served` (by path, without the
// query) and 404 otherwise.
class FinderFavoriteListUpdateTest : public ::testing::Test {
protected:
    // One set of certificates serves the whole suite, as making them runs an external command. The
    // pointer is static because the suite's set-up runs before the first fixture object exists;
    // each test then checks that the making succeeded.
    static void SetUpTestSuite() { certificates = new TestCertificates(); }
    static void TearDownTestSuite()
    {
        delete certificates;
        certificates = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(certificates->made) << "the openssl command made no test certificates";
        // The authority comes before the peer: what a peer sends of its certificates depends on
        // whom the process trusts when it starts, which the test with the untrusted peer turns
        // round on purpose.
        trusted = std::make_unique<QuilvanixTest::TrustedTestAuthority>(*certificates);
        // The handler looks into the map at each request instead of copying it. A test can
        // therefore add or replace answers while the peer is running, and needs no restart between
        // the rounds of a loop.
        peer = std::make_unique<TlsPeer>(*certificates, [this](const QByteArray& request) {
            const auto found = served.find(Path(request));
            return found != served.end() ? found->second
                                         : Answer{{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"}};
        });
        SetSettingValue(AssetPlatformAccount::kSettingsGroup, QLatin1String(FinderFavoriteList::kPlatformAddressKey),
                        peer->Address());
        assets = GetAssetsFolderPath();
        // The assets path ends with a slash, which the joins below rely on too: "/x/y/" plus ".."
        // is "/x/y/..", cleaned to "/x". Looking from the parent folder makes a file visible that
        // was written just outside the assets folder.
        home = QDir::cleanPath(assets + QStringLiteral(".."));
        filesBefore = QuilvanixTest::FilesBelow(home);
        QDir().mkpath(assets);
        // Taken before the list exists, and with hidden entries, so that the clean-up can tell
        // what the test added from what was there and leaves the latter alone.
        entriesBefore = QDir(assets).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        // Two favourites, at the indexes 0 and 1, so the one an update appends is expected at
        // index 2, as in "AddFavorite(2)".
        for (int i = 0; i < 2; ++i) {
            FavoriteEntry entry;
            entry.name = QStringLiteral("F%1").arg(i);
            entry.path = QStringLiteral("/data/F%1").arg(i);
            favorites << entry;
        }
        auto* layout = new QVBoxLayout(&window);
        // The list gets the addresses of the fixture's favourites and finder, so it has to go
        // before they do. The window is its Qt parent; TearDown deletes it earlier all the same.
        list = new FinderFavoriteList(&favorites, 0, FavoriteEntry(), -1, &finder, &window);
        layout->addWidget(list);
        window.resize(300, 400);
        ASSERT_TRUE(QuilvanixTest::ShowActive(window));
    }

    void TearDown() override
    {
        // Null after the test that hands its list to deleteLater, where this does nothing. The
        // events run next, before the folder is cleaned, so that work still posted by the list is
        // done by then.
        delete list;
        RunEvents(50);
        const QStringList entries = QDir(assets).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& entry : entries) {
            // The comparison is by name at the top level only: a new folder goes with all it
            // holds, while a folder that was there before is left as it is.
            if (entriesBefore.contains(entry))
                continue;
            const QString path = assets + entry;
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }

    static QByteArray Path(const QByteArray& request)
    {
        // The map's keys have no query, so "/files/7?a=b" has to become "/files/7" to be found.
        // Without a question mark the split gives the whole path as its one part.
        const QByteArray path = TlsPeer::RequestPath(request);
        return path.split('?').value(0);
    }

    void ServeTree(const QByteArray& tree) { served["/api/room/assets/default"] = TlsPeer::Ok(tree); }
    // The item's address request and its file.
    void ServeItem(const QByteArray& id, const Answer& file)
    {
        // An item takes two steps: its address request is answered with a quoted string, the URL
        // of the file, and the client then fetches that URL. For the id "7" these are
        // "/api/item/7/1" and "/files/7", both on this peer, so both show up among its requests.
        served["/api/item/" + id + "/1"] =
            TlsPeer::Ok("\"" + peer->Url(QStringLiteral("/files/") + id).toUtf8() + "\"");
        served["/files/" + id] = file;
    }

    // In order of arrival, with repeats kept. A complete fetch of n files is thus 1 + 2n paths:
    // the tree, then an address and a file for each.
    QList<QByteArray> RequestedPaths() const
    {
        QList<QByteArray> paths;
        for (const QByteArray& request : peer->requests)
            paths << Path(request);
        return paths;
    }

    // False only when the time runs out. A click that starts nothing gives true at once, so the
    // result says that no update is running, not that one took place; the tests look at the
    // messages and the requests for that.
    bool Update()
    {
        QuilvanixTest::Click(list->GetUpdateButton());
        return QuilvanixTest::WaitFor([this] { return !list->IsUpdating(); }, kUpdateLimitMs);
    }

    // The files written below the assets folder's parent by the test.
    QStringList NewFiles() const
    {
        QStringList files = QuilvanixTest::FilesBelow(home);
        // What remains after taking out the earlier names is new. A file that was there before and
        // has been overwritten keeps its name and is not listed, so tests of the content read the
        // file itself.
        for (const QString& file : filesBefore)
            files.removeOne(file);
        return files;
    }

    // The browser's calls that show files or favourites anew.
    QStringList BrowserUpdates() const
    {
        QStringList calls;
        // Other recorded calls are left out, so a test does not depend on them. The prefix is
        // needed because the recorded text carries the index, as in "AddFavorite(2)".
        for (const QString& call : finder.calls)
            if (call == QLatin1String("Refresh") || call.startsWith(QLatin1String("AddFavorite")) ||
                call == QLatin1String("ScrollFavoritesToEnd"))
                calls << call;
        return calls;
    }

    QString AssetsPart() const { return QDir(home).relativeFilePath(assets) + QLatin1Char('/'); }

    static TestCertificates* certificates;
    std::unique_ptr<QuilvanixTest::TrustedTestAuthority> trusted;
    std::unique_ptr<TlsPeer> peer;
    std::map<QByteArray, Answer> served;
    QString assets;
    QString home;
    QStringList filesBefore;
    QStringList entriesBefore;
    QList<FavoriteEntry> favorites;
    QuilvanixTest::RecordingFavoriteFinder finder;
    // Declared after the favourites and the finder, so it is destroyed before them, together with
    // any child still in it.
    QWidget window;
    FinderFavoriteList* list = nullptr;
};

TestCertificates* FinderFavoriteListUpdateTest::certificates = nullptr;

} // namespace

// Sub-rooms come first; the root room named Assets keeps a folder of that
// name, its sub-room Fabric is a folder of the assets folder itself.
TEST_F(FinderFavoriteListUpdateTest, AWholeUpdateWritesEveryFileAndReportsItUnderItsGroup)
{
    // The declared sizes have to match the bodies served below: "woven" has the 5 bytes of
    // Cotton.zpac and "body" the 4 of Model.avt. A body of another length would be refused as a
    // wrong packet size.
    ServeTree(AssetRoom("Assets", AssetRoom("Fabric", "", AssetStyle("7", "5", "Cotton.zpac")),
                        AssetStyle("8", "4", "Model.avt")));
    ServeItem("7", TlsPeer::Ok("woven"));
    ServeItem("8", TlsPeer::Ok("body"));
    // This folder, present before the update, is what the favourite at the end is made from. It
    // holds no files, so it does not appear among the new ones.
    ASSERT_TRUE(QDir().mkpath(assets + QStringLiteral("Materials/Washing_Texture")));
    int asked = 0;
    // Stands in for the folder dialog and returns an empty choice. The counter shows whether Add
    // got as far as asking: it has to stay at 0 while the update runs.
    list->SetFolderAsker([&asked](QWidget*, const QString&, const QString&) {
        ++asked;
        return QString();
    });

    // Clicked directly instead of through Update(), which would return only after the end: the
    // checks that follow need the state in between. The answers are handled by the event loop, so
    // the update is still running when the click returns.
    QuilvanixTest::Click(list->GetUpdateButton());
    ASSERT_TRUE(list->IsUpdating());
    EXPECT_TRUE(list->GetProgressPanel()->isVisible());
    // Add, Reset and a second update wait for this one.
    list->AddClicked();
    list->ResetClicked();
    QuilvanixTest::Click(list->GetUpdateButton());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Messages().Count(), 0);
    ASSERT_TRUE(QuilvanixTest::WaitFor([this] { return !list->IsUpdating(); }, kUpdateLimitMs));

    // Strictly one file after the other, address then content, with the sub-room's file first.
    // Five requests also prove that the second click on the button started no further update,
    // which would have asked for the tree again.
    EXPECT_EQ(RequestedPaths(), (QList<QByteArray>{"/api/room/assets/default", "/api/item/7/1", "/files/7",
                                                   "/api/item/8/1", "/files/8"}));
    EXPECT_EQ(ReadAll(assets + QStringLiteral("Fabric/Cotton.zpac")), "woven");
    EXPECT_EQ(ReadAll(assets + QStringLiteral("/Assets/Model.avt")), "body");
    EXPECT_EQ(NewFiles(), (QStringList{AssetsPart() + QStringLiteral("Assets/Model.avt"),
                                       AssetsPart() + QStringLiteral("Fabric/Cotton.zpac")}));

    ASSERT_EQ(Messages().Count(), 1) << Messages().Texts().join('|').toStdString();
    EXPECT_EQ(Messages().Last().type, 33);
    // The groups do not follow the downloads: Cotton.zpac came first, yet Avatar/Hanger stands
    // before Fabric. The file's extension picks the group, .avt the former and .zpac the latter,
    // not the room it came from.
    EXPECT_EQ(Messages().Last().text,
              Report(QStringLiteral("Download Complete."),
                     Group(QStringLiteral("#66CCFF"), QStringLiteral("Avatar/Hanger"), {QStringLiteral("Model.avt")}) +
                         Group(QStringLiteral("#66CCFF"), QStringLiteral("Fabric"), {QStringLiteral("Cotton.zpac")})));

    EXPECT_EQ(list->GetProgressBar()->value(), 100);
    EXPECT_FALSE(list->GetProgressPanel()->isVisible());
    // The 9 bytes of both files are shown as 0.0 MB. The speed depends on the machine, so it alone
    // is matched by a pattern, while the rest of the text is fixed.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^0\\.0/0\\.0 MB \\(\\d+\\.\\d MB/s\\), 0 seconds remaining$"))
                    .match(list->GetProgressLabel()->text())
                    .hasMatch())
        << list->GetProgressLabel()->text().toStdString();
    EXPECT_EQ(list->GetRequest(), nullptr);
    EXPECT_TRUE(Library::GetInstance()->GetAssetItems().empty());
    EXPECT_EQ(Library::GetInstance()->GetAssetItemCount(), 0);

    // The browser shows the folder anew, then gets the washing-texture
    // favourite as Add gives one.
    EXPECT_EQ(BrowserUpdates(), (QStringList{QStringLiteral("Refresh"), QStringLiteral("AddFavorite(2)"),
                                             QStringLiteral("ScrollFavoritesToEnd")}));
    ASSERT_EQ(finder.records.size(), 1u);
    EXPECT_EQ(finder.records[0].name, QStringLiteral("Washing_Texture"));
    EXPECT_EQ(finder.records[0].type, kFavoriteEntryType);
    EXPECT_EQ(finder.records[0].path, assets + QStringLiteral("Materials/Washing_Texture"));
    // Add remembers the folder that contains the chosen one, so the stored path ends at Materials
    // and not at Washing_Texture.
    EXPECT_EQ(ReadSettingValue(QLatin1String(FinderFavoriteList::kAddPathGroup),
                               QLatin1String(FinderFavoriteList::kAddPathKey))
                  .toString(),
              assets + QStringLiteral("Materials"));
}

TEST_F(FinderFavoriteListUpdateTest, FilesPresentWithTheirSizesAreNotFetched)
{
    ASSERT_TRUE(QDir().mkpath(assets + QStringLiteral("Fabric")));
    QFile present(assets + QStringLiteral("Fabric/Cotton.zpac"));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.write("woven");
    // Closed before the update so that the 5 bytes are on disk when the size is compared.
    present.close();
    // Cotton.zpac is skipped because its size on disk equals the declared 5. The .DS_Store entry
    // is not on disk at all, so its name is what keeps it from being fetched. Neither has an
    // answer served; an attempt would show as a second request.
    ServeTree(AssetRoom(
        "Assets",
        AssetRoom("Fabric", "", AssetStyle("7", "5", "Cotton.zpac") + ", " + AssetStyle("9", "1", ".DS_Store")), ""));

    ASSERT_TRUE(Update());
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("All Assets are updated.")});
    EXPECT_EQ(RequestedPaths().size(), 1);
    EXPECT_FALSE(list->GetProgressPanel()->isVisible());
    EXPECT_TRUE(BrowserUpdates().isEmpty());
}

// A wrong length, a name climbing out of the assets folder: each is listed
// as failed and the next file is still fetched. FileSize -1 takes any
// length; names from the server are escaped in the reports, and an
// extension of another case is in no group.
TEST_F(FinderFavoriteListUpdateTest, RefusedFilesAreWrittenNowhereAndListedAsFailed)
{
    // Each entry differs in one respect. Wrong.zpac declares 5 bytes and gets 17. The climbing
    // name has a correct size of 4, so only its path can have it refused: two steps up from Fabric
    // is the parent of the assets folder, which NewFiles() searches. The last two take any length.
    ServeTree(AssetRoom("Assets",
                        AssetRoom("Fabric", "",
                                  AssetStyle("1", "5", "Wrong.zpac") + ", " +
                                      AssetStyle("2", "4", "../../outside.avt") + ", " +
                                      AssetStyle("3", "-1", "a&b<i>.zpac") + ", " + AssetStyle("4", "-1", "SHIRT.AVT")),
                        ""));
    ServeItem("1", TlsPeer::Ok("too long for five"));
    ServeItem("2", TlsPeer::Ok("evil"));
    ServeItem("3", TlsPeer::Ok("any length at all"));
    ServeItem("4", TlsPeer::Ok("shirt"));

    ASSERT_TRUE(Update());
    EXPECT_EQ(RequestedPaths().size(), 9) << "the tree, then an item and a download for each of four files";
    // SHIRT.AVT is written like any other file although the report below does not name it, since
    // its upper-case extension belongs to no group.
    EXPECT_EQ(NewFiles(), (QStringList{AssetsPart() + QStringLiteral("Fabric/SHIRT.AVT"),
                                       AssetsPart() + QStringLiteral("Fabric/a&b<i>.zpac")}));
    EXPECT_EQ(ReadAll(assets + QStringLiteral("Fabric/a&b<i>.zpac")), "any length at all");

    const QStringList texts = Messages().Texts();
    // The wrong length is reported at once by a message of its own; the climbing name gets none
    // and appears only in the list of failures. The two reports at the end make three.
    ASSERT_EQ(texts.size(), 3) << texts.join('|').toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("Wrong Packet Size\n"));
    EXPECT_EQ(texts[1],
              Report(QStringLiteral("Download Complete."), Group(QStringLiteral("#66CCFF"), QStringLiteral("Fabric"),
                                                                 {QStringLiteral("a&amp;b&lt;i&gt;.zpac")})));
    EXPECT_EQ(texts[2],
              Report(QStringLiteral("Failed to download some files."),
                     Group(QStringLiteral("#df9191"), QStringLiteral("Avatar/Hanger"),
                           {QStringLiteral("../../outside.avt")}) +
                         Group(QStringLiteral("#df9191"), QStringLiteral("Fabric"), {QStringLiteral("Wrong.zpac")})));
}

// The end is reported even when every file failed, and the browser then
// has nothing new to show.
TEST_F(FinderFavoriteListUpdateTest, AnUpdateThatWritesNothingStillReportsItsEnd)
{
    ServeTree(AssetRoom("Assets", AssetRoom("Fabric", "", AssetStyle("1", "5", "Wrong.zpac")), ""));
    // Four bytes where 5 are declared: a body that is too short is refused just as one that is too
    // long.
    ServeItem("1", TlsPeer::Ok("four"));

    ASSERT_TRUE(Update());
    EXPECT_EQ(Messages().Texts(),
              (QStringList{
                  QStringLiteral("Wrong Packet Size\n"), Report(QStringLiteral("Download Complete."), QString()),
                  Report(QStringLiteral("Failed to download some files."),
                         Group(QStringLiteral("#df9191"), QStringLiteral("Fabric"), {QStringLiteral("Wrong.zpac")}))}));
    EXPECT_TRUE(NewFiles().isEmpty());
    EXPECT_TRUE(BrowserUpdates().isEmpty());
}

// The client refuses these answers; the update shows its text and stops
// there, with nothing written and the next file not fetched.
TEST_F(FinderFavoriteListUpdateTest, ARefusedDownloadEndsTheUpdate)
{
    // The second answer sends only 4 bytes, so the declared length alone has to cause the refusal.
    // The third declares nothing: its first 600 bytes are within the limit of 1000 and the next
    // 600 bring it to 1200, so the limit has to be checked while the body arrives.
    const struct {
        const char* what;
        Answer answer;
        const char* text;
    } cases[] = {
        {"a redirect to another host",
         {{"HTTP/1.1 302 Found\r\nLocation: https://elsewhere.invalid/x\r\nContent-Length: 3\r\n\r\nabc"}},
         "redirected the download"},
        {"a declared 10 GB body", {{"HTTP/1.1 200 OK\r\nContent-Length: 10000000000\r\n\r\n", "hhhh"}}, "larger"},
        {"a body without length past the limit",
         {{"HTTP/1.1 200 OK\r\n\r\n", QByteArray(600, 'h'), QByteArray(600, 'h')}, true},
         "larger than the limit of 1000 bytes"},
    };
    list->SetRequestBodyLimit(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts below are meant for one round, so the messages and the requests of the round
        // before have to go first.
        Messages().Reset();
        peer->requests.clear();
        // Bad.zpac accepts any length, so the size comparison cannot be what stops it. Ok.zpac
        // could be fetched without trouble; that it is not asked for shows that the update ended.
        ServeTree(AssetRoom(
            "Assets",
            AssetRoom("Fabric", "", AssetStyle("1", "-1", "Bad.zpac") + ", " + AssetStyle("2", "2", "Ok.zpac")), ""));
        ServeItem("1", c.answer);
        ServeItem("2", TlsPeer::Ok("ok"));
        ASSERT_TRUE(Update());
        EXPECT_EQ(RequestedPaths(), (QList<QByteArray>{"/api/room/assets/default", "/api/item/1/1", "/files/1"}));
        ASSERT_EQ(Messages().Count(), 1) << Messages().Texts().join('|').toStdString();
        EXPECT_TRUE(Messages().Last().text.contains(QLatin1String(c.text))) << Messages().Last().text.toStdString();
        EXPECT_TRUE(NewFiles().isEmpty()) << NewFiles().join('|').toStdString();
        EXPECT_FALSE(list->GetProgressPanel()->isVisible());
        EXPECT_EQ(list->GetRequest(), nullptr);
    }
}

// What the user reads for each error text: the account's failure and the
// certificate's get their own messages, a host not found and the tree's
// other failures the network message.
TEST_F(FinderFavoriteListUpdateTest, ErrorTextsGiveTheirMessages)
{
    const QString network = QStringLiteral("Due to a network issue, you are unable to login at this time.");
    SetSettingValue(AssetPlatformAccount::kSettingsGroup, QLatin1String(FinderFavoriteList::kInstructionPageKey),
                    QStringLiteral("https://help.example/cert?a=1&b=2"));
    // The same text gives different results by kind: with 15 "Connection refused" is followed by
    // the network message, with 16 and 17 it stands alone. The last row differs from the first in
    // both kind and case, and is shown unchanged.
    const struct {
        const char* text;
        int kind;
        QStringList messages;
    } cases[] = {
        {"Error: 401 Invalid username or password.", 15, {QStringLiteral("Invalid ID or Password")}},
        {"Couldn't resolve host name", 15, {network}},
        {"Connection refused", 15, {QStringLiteral("Connection refused"), network}},
        {"Connection refused", 16, {QStringLiteral("Connection refused")}},
        {"Connection refused", 17, {QStringLiteral("Connection refused")}},
        {"401 invalid username or password", 17, {QStringLiteral("401 invalid username or password")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Messages().Reset();
        // Called without an update running, so the choice of message is tested apart from any
        // connection.
        list->OnHttpError(QLatin1String(c.text), c.kind, 1);
        EXPECT_EQ(Messages().Texts(), c.messages);
    }
    const QString certificate =
        QStringLiteral("<p><font size='3'>Verisign must be registered as a trusted certificate in your OS to run "
                       "Norrat. Please follow the directions in the Norrat manual to register the certificate."
                       "</font></p><a href='https://help.example/cert?a=1&amp;b=2' style='color:%1'><p>Click here "
                       "for instructions.</a>")
            .arg(ColorAndStyleSheet::GetInstance()->fontListNormalColor);
    // Different word order, upper case with a line break, and a prefix: the certificate's errors
    // are recognised by what the text contains, not by comparing it whole.
    for (const char* text : {"The issuer certificate could not be found", "INVALID SIGNATURE ON CERTIFICATE\n",
                             "x: The signature of the certificate is invalid"}) {
        SCOPED_TRACE(text);
        Messages().Reset();
        list->OnHttpError(QLatin1String(text), 17, 1);
        ASSERT_EQ(Messages().Count(), 1);
        EXPECT_EQ(Messages().Last().text, certificate);
        EXPECT_EQ(Messages().Last().type, 28);
        EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("E12012"));
        EXPECT_TRUE(Messages().Last().attachmentPath.isEmpty());
    }
    // The client's time-outs.
    Messages().Reset();
    list->OnConnectTimeout(15, 1);
    list->OnReplyTimeout(17, 1);
    EXPECT_EQ(Messages().Texts(), (QStringList{network, network}));
    EXPECT_FALSE(list->IsUpdating());
}

// The same rules on the client's own reports: a 401 answer and a peer whose
// authority the process does not trust.
TEST_F(FinderFavoriteListUpdateTest, ThePlatformsRefusalsReachTheUserAsTheirMessages)
{
    // The reason phrase of the status line matters here, as the message is chosen by the error's
    // text and not by the number alone.
    served["/api/room/assets/default"] =
        Answer{{"HTTP/1.1 401 Invalid username or password\r\nContent-Length: 0\r\n\r\n"}};
    ASSERT_TRUE(Update());
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Invalid ID or Password")});

    // A peer started while the process trusts only the system's
    // authorities sends its own certificate alone.
    Messages().Reset();
    trusted.reset();
    TlsPeer untrusted(*certificates, [](const QByteArray&) { return TlsPeer::Ok("{}"); });
    SetSettingValue(AssetPlatformAccount::kSettingsGroup, QLatin1String(FinderFavoriteList::kPlatformAddressKey),
                    untrusted.Address());
    ASSERT_TRUE(Update());
    ASSERT_EQ(Messages().Count(), 1) << Messages().Texts().join('|').toStdString();
    EXPECT_EQ(Messages().Last().errorCode, QStringLiteral("E12012"));
    EXPECT_FALSE(list->GetProgressPanel()->isVisible());
}

TEST_F(FinderFavoriteListUpdateTest, CancelDuringADownloadFetchesNothingMore)
{
    ServeTree(AssetRoom(
        "Assets",
        AssetRoom("Fabric", "", AssetStyle("1", "3000", "Slow.zpac") + ", " + AssetStyle("2", "2", "Ok.zpac")), ""));
    // A third of the body, then nothing: the download cannot end before
    // the cancel, however slowly the test runs.
    Answer slow{{"HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n"}};
    for (int i = 0; i < 10; ++i)
        slow.pieces.push_back(QByteArray(100, 's'));
    // Ten pieces 50 ms apart take about half a second, so the 200 ms of events before the cancel
    // end in the middle of the transfer.
    slow.gapMs = 50;
    ServeItem("1", slow);
    ServeItem("2", TlsPeer::Ok("ok"));

    QuilvanixTest::Click(list->GetUpdateButton());
    ASSERT_TRUE(QuilvanixTest::WaitFor([this] { return RequestedPaths().contains("/files/1"); }, kUpdateLimitMs));
    RunEvents(200);
    // A guarded pointer, because the list lets go of its request at the cancel while the client
    // object is only required to be gone after the events that follow. A plain pointer could not
    // tell that.
    QPointer<HttpsQt> running = list->GetRequest();
    ASSERT_FALSE(running.isNull());
    EXPECT_TRUE(QuilvanixTest::KeepScreenshot(window, QStringLiteral("favorite-list-update.png")));
    QuilvanixTest::Click(list->GetCancelButton());
    EXPECT_FALSE(list->IsUpdating());
    EXPECT_FALSE(list->GetProgressPanel()->isVisible());
    EXPECT_EQ(list->GetRequest(), nullptr);

    // Long enough for the remaining pieces and for a next request, had there been one. Three
    // requests remain: the tree, the first item and its file.
    RunEvents(1800);
    EXPECT_TRUE(running.isNull());
    EXPECT_EQ(RequestedPaths().size(), 3);
    EXPECT_TRUE(NewFiles().isEmpty());
    EXPECT_EQ(Messages().Count(), 0) << Messages().Texts().join('|').toStdString();
}

// A list the browser drops while its request runs leaves no client behind.
TEST_F(FinderFavoriteListUpdateTest, ADroppedListReleasesItsRequest)
{
    // The tree never comes.
    served["/api/room/assets/default"] = Answer{};
    QuilvanixTest::Click(list->GetUpdateButton());
    QPointer<HttpsQt> running = list->GetRequest();
    ASSERT_FALSE(running.isNull());
    // As the browser retires its panels.
    QPointer<FinderFavoriteList> dropped = list;
    list->deleteLater();
    // The deferred delete now owns the end of the list; without this TearDown would delete it a
    // second time.
    list = nullptr;
    EXPECT_TRUE(QuilvanixTest::WaitFor(
        [&] {
            // Posted outside any event's handling, so the loop here runs
            // no deferred deletes.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return dropped.isNull() && running.isNull();
        },
        2000));
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(FinderFavoriteListUpdateTest, TheButtonsReadTheirAddressesFromTheSettings)
{
    QToolButton* button = list->GetUpdateButton();
    EXPECT_EQ(button->objectName(), QStringLiteral("favoriteUpdateButton"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Update Assets"));
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(list->GetProgressPanel()->isVisible());
    EXPECT_EQ(list->GetCancelButton()->text(), QStringLiteral("Cancel"));

    QList<QUrl> opened;
    // Takes the place of opening a page, so the test sees the addresses and no browser starts.
    list->SetPageOpener([&opened](const QUrl& page) { opened << page; });
    list->MarketPlaceClicked();
    list->MyItemsClicked();
    SetSettingValue(AssetPlatformAccount::kSettingsGroup, QLatin1String(FinderFavoriteList::kMyItemsPageKey),
                    QStringLiteral("https://shop.example/mine"));
    // The same button again, now with an address of its own in the settings. It wins over the one
    // built from the platform's address, and is read at the click, not when the list was made.
    list->MyItemsClicked();
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(peer->Address() + QStringLiteral("/move/2203")),
                                   QUrl(peer->Address() + QStringLiteral("/move/2202")),
                                   QUrl(QStringLiteral("https://shop.example/mine"))}));

    // Without the platform's address nothing starts, and the message says
    // which setting it takes.
    SetSettingValue(AssetPlatformAccount::kSettingsGroup, QLatin1String(FinderFavoriteList::kPlatformAddressKey),
                    QString());
    QuilvanixTest::Click(button);
    EXPECT_FALSE(list->IsUpdating());
    EXPECT_EQ(list->GetRequest(), nullptr);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(Messages().Last().text.contains(QStringLiteral("\"Address\"")));
    EXPECT_TRUE(Messages().Last().text.contains(QStringLiteral("\"AssetPlatform\"")));
    // Gives a request that was started by mistake the time to reach the peer before the count is
    // checked.
    RunEvents(100);
    EXPECT_TRUE(peer->requests.empty());
}

TEST(FinderFavoriteListProgressText, TheTimeLeftTakesTheLargestUnit)
{
    // Megabytes are millions of bytes cut to whole ones, so 1999999 shows as 1.0, while the speed
    // is rounded to a tenth: 2.24 gives 2.2 and 0.76 gives 0.8. The time is cut too: 59999 ms are
    // 59 seconds, and 7530000 ms, 2 hours 5 minutes 30 seconds, lose the seconds.
    const struct {
        // Sixty-four bits, as the last row's 12000000000 bytes do not fit into thirty-two.
        int64_t received;
        int64_t total;
        double speed;
        int64_t remainingMs;
        const char* text;
    } cases[] = {
        {0, 999999, 0.04, 59999, "0.0/0.0 MB (0.0 MB/s), 59 seconds remaining"},
        {1999999, 5000000, 1.5, 60000, "1.0/5.0 MB (1.5 MB/s), 1 minutes remaining"},
        {3000000, 10000000, 2.24, 3599999, "3.0/10.0 MB (2.2 MB/s), 59 minutes remaining"},
        {3000000, 10000000, 0.76, 3600000, "3.0/10.0 MB (0.8 MB/s), 1 hours 0 minutes remaining"},
        {12000000000, 20000000000, 10.0, 7530000, "12000.0/20000.0 MB (10.0 MB/s), 2 hours 5 minutes remaining"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FinderFavoriteList::FormatProgressText(c.received, c.total, c.speed, c.remainingMs),
                  QLatin1String(c.text));
}
