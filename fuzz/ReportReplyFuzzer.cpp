// Reads arbitrary bytes as the report service's answer. Nothing may crash or
// hang; a page taken to be opened is an https address without user
// information on one of the given hosts, on the default port.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include "Source/Common/SendDefaultDataToServer.h"

#include "fuzz/FuzzSupport.h"

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList hosts = {QStringLiteral("report.quilvanix.com"), QStringLiteral("www.quilvanix.com")};
    const QUrl page = Quilvane::FindReplyPage(bytes, hosts);
    if (page.isValid()) {
        Check(page.scheme() == QLatin1String("https"));
        Check(page.userInfo().isEmpty());
        Check(page.port() == -1 || page.port() == 443);
        Check(hosts.contains(page.host(), Qt::CaseInsensitive));
    }
    return 0;
}
