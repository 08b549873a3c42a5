// The favourites list's online asset update: the asset platform's tree, then
// an item request and a download for each missing file, one after another.
#include "AssetBrowser/FinderFavoriteList.h"

#include <algorithm>

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "AssetBrowser/FinderInterface.h"
#include "GuiLog.h"
#include "Services/AssetPlatformAccount.h"
#include "Services/HttpsQt.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/OnlineAssetItem.h"

namespace Quilvane {

namespace {

// Each request of the update carries this same tag; the error and timeout handlers ignore it and
// tell requests apart by their kind.
constexpr int kRequestTag = 1;
// The statistics follow the bytes at most this often, except at a file's end.
constexpr qint64 kThrottleMs = 500;
// Megabytes are decimal here: 1,000,000 bytes.
constexpr double kBytesPerMegabyte = 1000000.0;
constexpr double kMsPerSecond = 1000.0;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
// Both the top of the bar's range and the factor of the percentage, so the two have to stay equal.
constexpr int kFullPercent = 100;
// A file size of -1 announces a file of any length.
constexpr qint64 kAnySize = -1;
constexpr int kReportBoxType = 33;
constexpr int kCertificateBoxType = 28;
constexpr int kPanelRowHeight = 20;
constexpr int kPanelSpacing = 4;
constexpr int kCancelWidth = 48;

// The progress texts.
const char* const kHoursFormat = "%.1f/%.1f MB (%.1f MB/s), %d hours %d minutes remaining";
// These formats go to QString::asprintf, which checks nothing at run time: three doubles first,
// then int values, two in the hours text and one in each of the others.
const char* const kMinutesFormat = "%.1f/%.1f MB (%.1f MB/s), %d minutes remaining";
const char* const kSecondsFormat = "%.1f/%.1f MB (%.1f MB/s), %d seconds remaining";

const QString kAssetTreePath = QStringLiteral("/api/room/assets/default");
// Both markers must be filled by one two-argument arg() call. The values are percent-encoded, so
// an id "a/b" becomes "a%2Fb", and a second chained arg() would take the "%2" in it for the
// version's marker.
const QString kItemPath = QStringLiteral("/api/item/%1/%2");
const QString kAuthenticationFailure = QStringLiteral("401 Invalid username or password");
// What the client reports for a 401 answer: its reason phrase alone.
const QString kAuthenticationReason = QStringLiteral("Invalid username or password");
const QString kUnresolvedHost = QStringLiteral("Couldn't resolve host name");
// Fragments of certificate errors. OnHttpError() looks for them anywhere in the message and
// ignores case, so text around them does no harm.
const char* const kCertificateFailures[] = {
    "The issuer certificate of a locally looked up certificate could not be found",
    "The issuer certificate could not be found",
    "The signature of the certificate is invalid",
    "invalid signature on certificate",
};
// Relative to the assets folder and without a leading slash; CompleteUpdate() appends it directly,
// so it relies on the folder's path ending with a separator.
const QString kWashingTextureFolder = QStringLiteral("Materials/Washing_Texture");
const QString kReportLine = QStringLiteral("<a style='color:#FFFFFF; font-size:12px;'>%1</a><br>");
const QString kReportHeading = QStringLiteral("<li style='color:%1; font-size:12px;'>%2</li><br>");
const QString kDoneHeadingColour = QStringLiteral("#66CCFF");
const QString kFailedHeadingColour = QStringLiteral("#df9191");

// One heading of the final report and the file extensions listed under it, written without the
// dot.
struct ReportGroup {
    const char* heading;
    QStringList extensions;
};

// The report follows this order. An extension should stand in one group only, since BuildReport()
// tests each name against each group and would list it twice.
const ReportGroup kReportGroups[] = {
    {"Avatar/Hanger", {QStringLiteral("avt")}},
    {"Hair/Shoes", {QStringLiteral("zacs")}},
    {"Pose", {QStringLiteral("pos")}},
    {"Motion", {QStringLiteral("mtn")}},
    {"Fabric", {QStringLiteral("zpac")}},
    {"Hardware and Trim", {QStringLiteral("zip"), QStringLiteral("btn"), QStringLiteral("bth"), QStringLiteral("sst")}},
};

// The announced size; false for a text that is no decimal number.
bool ReadFileSize(const QString& text, qint64& size)
{
    // Blanks around the number are accepted: " 1200 " gives 1200 and "-1" gives -1, both with
    // true. An empty text, "12KB" or a number too large for 64 bits gives false, so callers must
    // test the result before they use the size.
    bool ok = false;
    size = text.trimmed().toLongLong(&ok);
    return ok;
}

// The names (each followed by "\n") under the group headings, the names
// coming from the server escaped. A group's list ends with an empty line,
// as its split does; names of other extensions are in no group.
QString BuildReport(const QString& title, const QString& headingColour, const QString& names)
{
    // The closing "\n" leaves an empty last part: "a.avt\nb.zip\n" splits into "a.avt", "b.zip"
    // and "". The empty part has no dot and so drops out below.
    const QStringList parts = names.split(QLatin1Char('\n'));
    QString report = QStringLiteral("<a style='color:#FFFFFF; font-size:12px;'>%1</a><br><ul>").arg(title);
    for (const ReportGroup& group : kReportGroups) {
        QString lines;
        for (const QString& name : parts) {
            // Only the text after the last dot counts, so "boot.v2.zacs" is found under "zacs".
            // The comparison is case-sensitive: "boot.ZACS" matches no group.
            const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0 && group.extensions.contains(name.mid(dot + 1)))
                lines += kReportLine.arg(name.toHtmlEscaped());
        }
        // A group without files gets no heading either.
        if (lines.isEmpty())
            continue;
        // The finished lines are joined with +, not passed through arg() again, so a "%1" inside a
        // server's file name stays plain text.
        report += kReportHeading.arg(headingColour, QLatin1String(group.heading)) + lines + kReportLine.arg(QString());
    }
    return report + QStringLiteral("</ul>");
}

} // namespace

// Builds the panel hidden and adds it to the given layout; RequestAssetList() shows it. The panel,
// bar and label are created together here, which is why other methods test only progressPanel
// before they use all three. Without the panel the update still runs, just without a display.
void FinderFavoriteList::BuildProgressPanel(QVBoxLayout* slot)
{
    const ColorAndStyleSheet& theme = *ColorAndStyleSheet::GetInstance();
    progressPanel = new QWidget(this);
    progressPanel->setObjectName(QStringLiteral("favoriteProgressPanel"));
    // The frame's colour, so that the panel reads as the list's own row.
    progressPanel->setAttribute(Qt::WA_StyledBackground);
    progressPanel->setStyleSheet(
        QStringLiteral("QWidget#favoriteProgressPanel {background-color: %1;}").arg(theme.bgBase1DepthColor));
    // Two rows: the bar with its cancel over the text, which needs the
    // whole width of the narrow dock.
    SetScaledMinimumHeight(progressPanel, 2 * kPanelRowHeight);
    SetScaledMaximumHeight(progressPanel, 2 * kPanelRowHeight);
    auto* rows = new QVBoxLayout(progressPanel);
    rows->setContentsMargins(kPanelSpacing, 0, kPanelSpacing, 0);
    rows->setSpacing(0);
    auto* row = new QHBoxLayout();
    row->setSpacing(kPanelSpacing);
    rows->addLayout(row);

    progressBar = new QProgressBar(progressPanel);
    progressBar->setObjectName(QStringLiteral("favoriteProgressBar"));
    progressBar->setRange(0, kFullPercent);
    progressBar->setValue(0);
    row->addWidget(progressBar, 1);

    cancelButton = new QToolButton(progressPanel);
    cancelButton->setObjectName(QStringLiteral("favoriteCancelButton"));
    cancelButton->setText(tr("Cancel"));
    SetScaledMinimumWidth(cancelButton, kCancelWidth);
    connect(cancelButton, &QToolButton::clicked, this, &FinderFavoriteList::CancelUpdate);
    row->addWidget(cancelButton);

    // The text may be long; it never widens the list.
    progressLabel = new QLabel(progressPanel);
    progressLabel->setObjectName(QStringLiteral("favoriteProgressLabel"));
    progressLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    progressLabel->setStyleSheet(
        QStringLiteral("QLabel#favoriteProgressLabel { color: %1; }").arg(theme.fontListNormalColor));
    rows->addWidget(progressLabel);

    slot->addWidget(progressPanel);
    progressPanel->hide();
}

QString FinderFavoriteList::PlatformAddress()
{
    QString address =
        ReadSettingValue(AssetPlatformAccount::kSettingsGroup, QLatin1String(kPlatformAddressKey)).toString().trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

void FinderFavoriteList::UpdateClicked()
{
    // A second click during an update is ignored; a restart would reset the counters and the
    // library's position under the running one.
    if (busy)
        return;
    // Tested before RequestAssetList() sets busy, so the user can enter the address and click
    // again.
    if (PlatformAddress().isEmpty()) {
        ShowMessageBox(tr("Set the asset platform's address first: the setting \"%1\" of the group \"%2\".")
                           .arg(QLatin1String(kPlatformAddressKey), AssetPlatformAccount::kSettingsGroup));
        return;
    }
    RequestAssetList();
}

// Starts the chain. The tree's reply reaches OnRoomAssetList(), and DownloadNextAsset() then
// drives each file through an item request, answered in OnAssetAddress(), and a download, answered
// in OnDownloadFinished(), until no record is left and CompleteUpdate() runs.
void FinderFavoriteList::RequestAssetList()
{
    busy = true;
    pauseRequested = false;
    cancelRequested = false;
    ResetStatistics();
    // With the count at zero CurrentAssetItem() returns null, so no record of an earlier list can
    // be picked before the new tree has been loaded.
    Library* library = Library::GetInstance();
    library->SetCurrentAssetItem(0);
    library->SetAssetItemCount(0);
    // Read once, so that a missing keyring is waited for once per update.
    userName = AssetPlatformAccount::UserName();
    password = AssetPlatformAccount::ReadPassword(userName);
    if (progressPanel != nullptr) {
        progressBar->setValue(0);
        progressLabel->setText(tr("Checking assets…"));
        progressPanel->show();
    }
    update();
    IssueRequest(PlatformAddress() + kAssetTreePath, HttpsQt::kRoomAssetList);
}

void FinderFavoriteList::IssueRequest(const QString& address, int kind)
{
    // At most one request exists at a time; a new one ends its predecessor.
    CancelRequest();
    auto* client = new HttpsQt(this);
    client->SetCredentials(userName, password);
    if (requestBodyLimit > 0)
        client->SetMaxBodyBytes(requestBodyLimit);
    // Both members are set before Request() is called: an error reported from within that call
    // runs OnHttpError(), whose CancelRequest() must find this client to release it.
    request = client;
    requestKind = kind;
    // The client may report a refused address at once, which releases it.
    client->Request(address, kind, kRequestTag, false);
}

void FinderFavoriteList::CancelRequest()
{
    if (request == nullptr)
        return;
    // Replies and errors arrive while the client may still be on the call stack, so it is released
    // with deleteLater() and not deleted here. Clearing the pointer makes a second call do
    // nothing, and a zero kind keeps later progress from being counted.
    request->Abort();
    request->deleteLater();
    request = nullptr;
    requestKind = 0;
}

void FinderFavoriteList::CancelUpdate()
{
    // The flag stays set until the next RequestAssetList(), so that BeginReply() drops a reply
    // that still comes in after the cancel.
    cancelRequested = true;
    CancelRequest();
    downloadTimer.stop();
    busy = false;
    if (progressPanel != nullptr)
        progressPanel->hide();
    update();
}

// Each successful reply handler calls this first and returns at once on false. The finished client
// is released in both cases, which leaves the handler free to issue the next request.
bool FinderFavoriteList::BeginReply()
{
    CancelRequest();
    if (!cancelRequested)
        return true;
    busy = false;
    update();
    return false;
}

// The common end of an update, whether it completed or failed. It leaves the library's records
// alone; CompleteUpdate() clears them itself.
void FinderFavoriteList::EndUpdate()
{
    busy = false;
    downloadTimer.stop();
    if (frame != nullptr)
        frame->show();
    if (progressPanel != nullptr)
        progressPanel->hide();
    update();
}

void FinderFavoriteList::OnRoomAssetList(QString text)
{
    if (!BeginReply())
        return;
    Library* library = Library::GetInstance();
    library->SetCurrentAssetItem(0);
    // totalBytes is summed up with += below, so it has to start from zero.
    ResetStatistics();
    if (!library->LoadOnlineAssetItems(text)) {
        // Valid JSON, but no room tree: nothing is known to fetch.
        qCWarning(lcGui) << "The asset platform's tree could not be read";
        ShowMessageBox(tr("The asset list of the asset platform could not be read."));
        EndUpdate();
        return;
    }
    const std::vector<OnlineAssetItem>& items = library->GetAssetItems();
    for (const OnlineAssetItem& item : items) {
        qint64 size = 0;
        // Only positive sizes count. An announced -1 would otherwise lower the total: files of
        // 500, -1 and 300 bytes give 800.
        if (ReadFileSize(item.fileSize, size) && size > 0)
            totalBytes += size;
    }
    if (items.empty()) {
        ShowMessageBox(tr("All Assets are updated."));
        EndUpdate();
        return;
    }
    // The clocks start once the tree has been read, so the wait for the list does not lower the
    // overall speed.
    throttleTimer.restart();
    fileTimer.restart();
    overallTimer.restart();
    DownloadNextAsset();
}

// Moves the current index to the first record neither loaded nor tried, starting from where it
// stands. With records 0 and 1 done and 2 new, index 0 becomes 2; with all done it becomes the
// count, for which CurrentAssetItem() returns null.
void FinderFavoriteList::SkipLoadedAssets()
{
    Library* library = Library::GetInstance();
    const std::vector<OnlineAssetItem>& items = library->GetAssetItems();
    const int count = std::min(library->GetAssetItemCount(), static_cast<int>(items.size()));
    int index = library->GetCurrentAssetItem();
    while (index < count && (items[index].loaded || items[index].tried))
        ++index;
    library->SetCurrentAssetItem(index);
}

// The pointer leads into the library's vector and is valid only until that vector changes, so
// don't keep it across a reload or the clearing in CompleteUpdate().
OnlineAssetItem* FinderFavoriteList::CurrentAssetItem()
{
    Library* library = Library::GetInstance();
    std::vector<OnlineAssetItem>& items = library->GetAssetItems();
    const int index = library->GetCurrentAssetItem();
    if (index < 0 || index >= library->GetAssetItemCount() || index >= static_cast<int>(items.size()))
        return nullptr;
    return &items[static_cast<size_t>(index)];
}

void FinderFavoriteList::ResetStatistics()
{
    totalBytes = receivedBytes = fileBytes = 0;
    fileSpeed = fileSpeedMB = overallSpeed = overallSpeedMB = percent = 0.0;
    elapsed = remaining = 0;
}

// One step of the download loop: it either ends the update or prepares the next record's address
// and starts the timer. It is called after the tree has loaded and after each finished download,
// whether or not the file was kept.
void FinderFavoriteList::DownloadNextAsset()
{
    if (busy && pauseRequested) {
        ShowMessageBox(tr("Download pause complete!!!\n"));
        EndUpdate();
        return;
    }
    if (busy && cancelRequested) {
        EndUpdate();
        return;
    }
    SkipLoadedAssets();
    const OnlineAssetItem* current = CurrentAssetItem();
    // No record left is the normal way out of the loop and leads to the report.
    if (current == nullptr) {
        CompleteUpdate();
        return;
    }
    const OnlineAssetItem& item = *current;
    // The server's values stay inside their path segments.
    currentItemAddress = PlatformAddress() + kItemPath.arg(QString::fromLatin1(QUrl::toPercentEncoding(item.itemId)),
                                                           QString::fromLatin1(QUrl::toPercentEncoding(item.version)));
    // Must come before the restarts below, as it still measures the previous file by fileBytes and
    // fileTimer. The speed it stores stays on display until bytes of the next file arrive.
    UpdateStatistics();
    // The file's name shows only while no speed is known; after that the label belongs to the
    // figures of UpdateProgressText().
    if (progressLabel != nullptr && fileSpeedMB == 0.0)
        progressLabel->setText(tr("Downloading %1…").arg(item.fileName));
    // The clock starts before the item request, so a file's speed includes the wait for its
    // download address.
    fileTimer.restart();
    fileBytes = 0;
    throttleTimer.restart();
    // The request goes out from the timer and not from here, so the reply handler that led here
    // can return first.
    downloadTimer.start();
}

void FinderFavoriteList::OnDownloadTimer()
{
    downloadTimer.stop();
    // A cancel clears busy, so a tick that still comes through issues no request.
    if (!busy)
        return;
    RequestItem(currentItemAddress);
}

void FinderFavoriteList::RequestItem(const QString& address)
{
    IssueRequest(address, HttpsQt::kAssetAddress);
}

void FinderFavoriteList::RequestDownload(const QString& address)
{
    IssueRequest(address, HttpsQt::kDownload);
}

void FinderFavoriteList::OnAssetAddress(QString address)
{
    // The item's answer is only the address of its file; the current record stays the same until
    // the download has ended.
    if (!BeginReply())
        return;
    RequestDownload(address);
}

void FinderFavoriteList::OnDownloadFinished(const QByteArray& data)
{
    if (!BeginReply())
        return;
    OnlineAssetItem* current = CurrentAssetItem();
    if (current == nullptr) {
        EndUpdate();
        return;
    }
    OnlineAssetItem& item = *current;
    // Set before any check, so the record counts as dealt with whatever happens below. Otherwise
    // SkipLoadedAssets() would stop at it again and a refused file would be fetched without end.
    item.tried = true;
    const QString path = Library::GetOnlineAssetItemPath(item);
    qint64 announced = 0;
    // With "1200" announced, only a body of exactly 1200 bytes is written; with "-1" any length
    // is. A size that is no number refuses the file.
    const bool sized = ReadFileSize(item.fileSize, announced);
    if (path.isEmpty()) {
        // A name that leads out of the assets folder is written nowhere.
        qCWarning(lcGui) << "The asset" << item.fileName << "of the room" << item.roomPath << "names no safe file";
    } else if (!sized || (announced != kAnySize && announced != data.size())) {
        ShowMessageBox(tr("Wrong Packet Size\n"));
    } else if (WriteBytesToFile(path, data.isNull() ? QByteArray("") : data)) {
        item.loaded = true;
    } else {
        qCWarning(lcGui) << "The asset could not be written to" << path;
    }
    // A refused or unwritten file doesn't stop the update; it remains unloaded and is named in the
    // report of failures.
    DownloadNextAsset();
}

void FinderFavoriteList::OnReceiveProgress(qint64 growth)
{
    // The answers to the tree and item requests are not part of totalBytes, so their bytes must
    // not count as received.
    if (requestKind != HttpsQt::kDownload)
        return;
    const OnlineAssetItem* item = CurrentAssetItem();
    if (item == nullptr)
        return;
    // growth is the number of bytes added since the last call, hence the sums: fileBytes serves
    // the current file's speed, receivedBytes the whole update's progress.
    fileBytes += growth;
    receivedBytes += growth;
    qint64 size = 0;
    if (ReadFileSize(item->fileSize, size) && growth == size) {
        UpdateStatistics();
    } else if (throttleTimer.elapsed() > kThrottleMs) {
        UpdateStatistics();
        throttleTimer.restart();
    }
}

// Derives speeds, time left and percentage from the byte counts and clocks, then shows them. A
// value whose inputs are still zero keeps its last state, which also avoids dividing by zero.
void FinderFavoriteList::UpdateStatistics()
{
    const qint64 fileMs = fileTimer.isValid() ? fileTimer.elapsed() : 0;
    if (fileBytes > 0 && fileMs > 0) {
        // Bytes per millisecond divided by 1000 are megabytes per second: 5,000,000 bytes in 2000
        // ms are 2500 bytes/ms, or 2.5 MB/s.
        fileSpeed = static_cast<double>(fileBytes) / static_cast<double>(fileMs);
        fileSpeedMB = fileSpeed / kMsPerSecond;
    }
    elapsed = overallTimer.isValid() ? overallTimer.elapsed() : 0;
    if (receivedBytes > 0) {
        if (elapsed > 0) {
            overallSpeed = static_cast<double>(receivedBytes) / static_cast<double>(elapsed);
            overallSpeedMB = overallSpeed / kMsPerSecond;
        }
        // With 5,000,000 of 20,000,000 bytes received at 2500 bytes/ms, the remaining 15,000,000
        // take 6000 ms and percent is 25. If no file announced a positive size, the total is 0 and
        // both values stay at 0.
        if (totalBytes > 0 && overallSpeed > 0.0) {
            remaining = static_cast<int64_t>(static_cast<double>(totalBytes - receivedBytes) /
                                             (overallSpeed * kMsPerSecond) * kMsPerSecond);
            percent = static_cast<double>(receivedBytes) * kFullPercent / static_cast<double>(totalBytes);
        }
    }
    // More bytes than announced (a refused file) would run the bar over.
    if (progressBar != nullptr)
        progressBar->setValue(std::clamp(static_cast<int>(percent), 0, kFullPercent));
    UpdateProgressText();
}

QString FinderFavoriteList::FormatProgressText(int64_t received, int64_t total, double speedMB, int64_t remainingMs)
{
    // The time left turns negative once more bytes came in than were announced; it then counts as
    // 0. 3,725,000 ms are 3725 s, which split into 1 hour, 2 minutes and 5 seconds.
    const int64_t seconds = std::max<int64_t>(remainingMs, 0) / static_cast<int64_t>(kMsPerSecond);
    const int hours = static_cast<int>(seconds / kSecondsPerHour);
    const int minutes = static_cast<int>((seconds / kSecondsPerMinute) % kMinutesPerHour);
    const int rest = static_cast<int>(seconds % kSecondsPerMinute);
    // Whole megabytes, shown with one decimal.
    const double receivedMB = static_cast<double>(received / static_cast<int64_t>(kBytesPerMegabyte));
    const double totalMB = static_cast<double>(total / static_cast<int64_t>(kBytesPerMegabyte));
    // The largest unit above zero picks the text: 3725 s reads "1 hours 2 minutes", 125 s "2
    // minutes", 45 s "45 seconds". Smaller units are dropped, not rounded.
    if (hours > 0)
        return QString::asprintf(kHoursFormat, receivedMB, totalMB, speedMB, hours, minutes);
    if (minutes > 0)
        return QString::asprintf(kMinutesFormat, receivedMB, totalMB, speedMB, minutes);
    return QString::asprintf(kSecondsFormat, receivedMB, totalMB, speedMB, rest);
}

void FinderFavoriteList::UpdateProgressText()
{
    // Until a speed has been measured, the "Checking" or "Downloading" text stays.
    if (progressLabel == nullptr || fileSpeedMB == 0.0)
        return;
    progressLabel->setText(FormatProgressText(receivedBytes, totalBytes, fileSpeedMB, remaining));
}

void FinderFavoriteList::CompleteUpdate()
{
    Library* library = Library::GetInstance();
    std::vector<OnlineAssetItem>& items = library->GetAssetItems();
    QString done;
    QString failed;
    for (const OnlineAssetItem& item : items) {
        if (item.tried && item.loaded)
            done += item.fileName + QLatin1Char('\n');
        else
            failed += item.fileName + QLatin1Char('\n');
    }
    UpdateStatistics();
    ShowTypedMessageBox(BuildReport(tr("Download Complete."), kDoneHeadingColour, done), kReportBoxType);
    if (!failed.isEmpty())
        ShowTypedMessageBox(BuildReport(tr("Failed to download some files."), kFailedHeadingColour, failed),
                            kReportBoxType);
    // Taken before the records are cleared, since it decides below whether the browser has to
    // refresh.
    const bool wrote = std::any_of(items.begin(), items.end(), [](const OnlineAssetItem& item) { return item.loaded; });
    items.clear();
    library->SetCurrentAssetItem(0);
    library->SetAssetItemCount(0);
    // Ended before the browser's calls: adding a favourite rebuilds the list.
    EndUpdate();
    if (finder == nullptr)
        return;
    if (wrote)
        finder->Refresh();

    // The folder is offered as a favourite only if it exists on disk. This stays the last step,
    // because the list may be replaced by it and no member should be used afterwards.
    const QString washing = GetAssetsFolderPath() + kWashingTextureFolder;
    if (QFileInfo(washing).isDir())
        AddFolderFavorite(washing);
}

// The first failed request ends the whole update, unlike a file with a wrong size, which is merely
// passed over. The cases run from the most specific to the general one, and each shows its own
// text.
void FinderFavoriteList::OnHttpError(QString message, int kind, int)
{
    CancelRequest();
    if (message.contains(kAuthenticationFailure) || message == kAuthenticationReason) {
        ShowMessageBox(tr("Invalid ID or Password"));
        EndUpdate();
        return;
    }
    for (const char* failure : kCertificateFailures) {
        if (!message.contains(QLatin1String(failure), Qt::CaseInsensitive))
            continue;
        // The page comes from the settings and is escaped before it goes into the link, so a quote
        // in it cannot end the href attribute.
        const QString page =
            ReadSettingValue(AssetPlatformAccount::kSettingsGroup, QLatin1String(kInstructionPageKey)).toString();
        QString text = QStringLiteral("<p><font size='3'>");
        text += tr("Verisign must be registered as a trusted certificate in your OS to run Norrat. Please follow the "
                   "directions in the Norrat manual to register the certificate.");
        text += QStringLiteral("</font></p>");
        text += QStringLiteral("<a href='");
        text += page.toHtmlEscaped();
        text += QStringLiteral("' style='color:%1'><p>Click here for instructions.</a>")
                    .arg(ColorAndStyleSheet::GetInstance()->fontListNormalColor);
        ShowMessageBoxWithDetails(text, kCertificateBoxType, QStringLiteral("E12012"), QString());
        EndUpdate();
        return;
    }
    // Compared as a whole, not searched for. The network text replaces the client's message here,
    // while a failed tree request further down shows both.
    if (message == kUnresolvedHost) {
        ReportNetworkIssue(kind);
        return;
    }
    ShowMessageBox(message);
    if (kind == HttpsQt::kRoomAssetList) {
        ReportNetworkIssue(kind);
        return;
    }
    // Moves the index past records already dealt with. The failed one was not marked as tried, so
    // the index stops at it.
    if (kind == HttpsQt::kAssetAddress || kind == HttpsQt::kDownload)
        SkipLoadedAssets();
    EndUpdate();
}

// The shared end for both timeouts, an unresolved host and a failed tree request. After a timeout
// the request is still held, so it is released here; when OnHttpError() has already done so, the
// call does nothing.
void FinderFavoriteList::ReportNetworkIssue(int kind)
{
    CancelRequest();
    ShowMessageBox(tr("Due to a network issue, you are unable to login at this time."));
    if (kind == HttpsQt::kAssetAddress || kind == HttpsQt::kDownload)
        SkipLoadedAssets();
    EndUpdate();
}

void FinderFavoriteList::OnConnectTimeout(int kind, int)
{
    ReportNetworkIssue(kind);
}

void FinderFavoriteList::OnReplyTimeout(int kind, int)
{
    ReportNetworkIssue(kind);
}

void FinderFavoriteList::OnDeleteTimer()
{
    deleteTimer.stop();
    if (pendingDelete == nullptr)
        return;
    pendingDelete->deleteLater();
    pendingDelete = nullptr;
}

void FinderFavoriteList::OpenPage(const char* key, const char* defaultPath)
{
    QString page = ReadSettingValue(AssetPlatformAccount::kSettingsGroup, QLatin1String(key)).toString();
    if (page.isEmpty())
        page = PlatformAddress() + QLatin1String(defaultPath);
    const QUrl url(page);
    // A set opener replaces the desktop's browser entirely; an empty std::function tests false and
    // leads to QDesktopServices.
    if (pageOpener)
        pageOpener(url);
    else
        QDesktopServices::openUrl(url);
}

void FinderFavoriteList::MarketPlaceClicked()
{
    OpenPage(kMarketPlacePageKey, kDefaultMarketPlacePath);
}

void FinderFavoriteList::MyItemsClicked()
{
    OpenPage(kMyItemsPageKey, kDefaultMyItemsPath);
}

// The replies of other requests: the update makes none.
void FinderFavoriteList::OnListReply(const QVariantList&) {}
void FinderFavoriteList::OnInvitesSent(const QVariantMap&) {}

} // namespace Quilvane
