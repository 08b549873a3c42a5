// Reads arbitrary bytes as a server's HTTP reply, in pieces of the size the
// first byte gives (0: at once), and closes the connection when the second
// byte is odd. Nothing may crash or hang; a body never passes the limit, a
// complete body with a declared length has that length, and a failed reply
// says why.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "Services/HttpReplyParser.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

// Small enough that declared and chunked lengths reach it.
constexpr int64_t kFuzzBodyLimit = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const qsizetype piece = data[0] == 0 ? qsizetype(size) : qsizetype(data[0]);
    const bool close = (data[1] & 1) != 0;
    const QByteArray reply(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    HttpReplyParser parser(kFuzzBodyLimit);
    for (qsizetype at = 0; at < reply.size(); at += piece)
        parser.Feed(reply.mid(at, piece));
    if (close)
        parser.Finish();
    const HttpReplyParser::State state = parser.GetState();
    Check(parser.Body().size() <= kFuzzBodyLimit);
    Check((state == HttpReplyParser::State::Failed) == !parser.Error().isEmpty());
    if (state == HttpReplyParser::State::Complete) {
        Check(parser.StatusCode() >= 100 && parser.StatusCode() <= 599);
        if (parser.DeclaredLength() >= 0)
            Check(parser.Body().size() == parser.DeclaredLength());
    }
    return 0;
}
