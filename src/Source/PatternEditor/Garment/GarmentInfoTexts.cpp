/*
 * Keeps a fixed number of description texts, a dialog flag and a changed mark that AssignIfChanged
 * sets and both readers clear. The texts come from a value map or from the older binary stream.
 * Surplus texts are dropped with a log line, and places for which the source has no text keep what
 * they held.
 */
#include "Source/PatternEditor/Garment/GarmentInfoTexts.h"

#include <cstdint>

#include <QtGlobal>

#include "Source/Common/LegacyStream.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// Streams carry the texts from this version on, and their flag from the
// next.
constexpr int kFirstTextsVersion = 267;
constexpr int kFirstFlagVersion = 270;

} // namespace

QString GarmentInfoTexts::GetText(int index) const
{
    return index >= 0 && index < kTextCount ? texts[static_cast<size_t>(index)] : QString();
}

void GarmentInfoTexts::SetText(int index, const QString& text)
{
    if (index >= 0 && index < kTextCount)
        texts[static_cast<size_t>(index)] = text;
}

bool GarmentInfoTexts::IsEmpty() const
{
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return false;
    }
    return true;
}

// Only the texts are compared and copied; a different dialog flag in other is not taken over and
// does not set the mark.
void GarmentInfoTexts::AssignIfChanged(const GarmentInfoTexts& other)
{
    if (texts == other.texts)
        return;
    texts = other.texts;
    changed = true;
}

void GarmentInfoTexts::Load(const KqVariantMap& map)
{
    KqVariantArray list;
    if (KqVariantMapGetList(map, "listDescription", list)) {
        if (list.size() > texts.size())
            qCWarning(lcModel, "Garment description: %zu texts, of which the first %d are kept", list.size(),
                      kTextCount);
        for (size_t i = 0; i < list.size() && i < texts.size(); ++i)
            KqVariantToQString(list[i], texts[i]);
    }
    KqVariantMapGetBool(map, "bShowDialog", showDialog);
    changed = false;
}

bool GarmentInfoTexts::ReadStream(FILE* file, int version)
{
    // The reads work on copies that start from the present values, so a failure changes nothing
    // and whatever the stream lacks stays as it was.
    std::array<QString, kTextCount> read = texts;
    bool flag = showDialog;
    if (version >= kFirstTextsVersion) {
        uint32_t count = 0;
        if (!ReadStreamUInt32(file, count))
            return false;
        // Every text takes its four length bytes at least.
        if (count > StreamBytesLeft(file) / 4)
            return false;
        // Surplus texts are read as well, because the flag follows them in the stream; stopping
        // early would take the flag from the middle of a text.
        for (uint32_t i = 0; i < count; ++i) {
            QString text;
            if (!ReadLengthPrefixedString(file, text))
                return false;
            if (i < read.size())
                read[i] = text;
        }
        if (count > read.size())
            qCWarning(lcModel, "Garment description: %u texts, of which the first %d are kept", count, kTextCount);
    }
    // A stream of version 268 has texts but no flag, so the present flag is kept.
    if (version >= kFirstFlagVersion && !ReadStreamBool(file, flag))
        return false;
    texts = read;
    showDialog = flag;
    changed = false;
    return true;
}

} // namespace Quilvane
