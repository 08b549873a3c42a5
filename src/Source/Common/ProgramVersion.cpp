/*
 * Keeps the single version record of the process and formats or compares its numbers. GetInstance
 * makes the record on demand and Set overwrites all its fields together. A comparison with a text
 * goes through ParseVersionString and then the four-number overload, so both forms follow the same
 * order. The generation takes no part in the comparison.
 */
#include "Source/Common/ProgramVersion.h"

#include <QStringList>

namespace Quilvane {

namespace {

ProgramVersion* instance = nullptr;

} // namespace

ProgramVersion* ProgramVersion::GetInstance()
{
    if (instance == nullptr)
        instance = new ProgramVersion();
    return instance;
}

void ProgramVersion::DestroyInstance()
{
    delete instance;
    // Clearing the pointer lets the next GetInstance make a new record of zeros; pointers handed
    // out earlier are dangling from here on.
    instance = nullptr;
}

void ProgramVersion::Set(uint32_t newGeneration, uint32_t newMajor, uint32_t newMinor, uint32_t newPatch,
                         uint32_t newRevision, const QString& newText, uint32_t newProcessId)
{
    generation = newGeneration;
    major = newMajor;
    minor = newMinor;
    patch = newPatch;
    revision = newRevision;
    text = newText;
    processId = newProcessId;
}

QString ProgramVersion::GetVersionString() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

QString ProgramVersion::GetVersionStringWithRevision() const
{
    return QStringLiteral("%1.%2.%3 (r%4)").arg(major).arg(minor).arg(patch).arg(revision);
}

QString ProgramVersion::GetFullVersionString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(patch).arg(revision);
}

bool ProgramVersion::IsOlderThan(uint32_t otherMajor, uint32_t otherMinor, uint32_t otherPatch,
                                 uint32_t otherRevision) const
{
    const uint32_t own[4] = {major, minor, patch, revision};
    const uint32_t other[4] = {otherMajor, otherMinor, otherPatch, otherRevision};
    for (int i = 0; i < 4; ++i) {
        // The first part that differs decides: 4.1.99 against 4.2.0 stops at 1 < 2, and 99 is not
        // compared with 0.
        if (own[i] != other[i])
            return own[i] < other[i];
    }
    return false;
}

bool ProgramVersion::IsOlderThan(const QString& version) const
{
    uint32_t otherMajor = 0;
    uint32_t otherMinor = 0;
    uint32_t otherPatch = 0;
    uint32_t otherRevision = 0;
    ParseVersionString(version, otherMajor, otherMinor, otherPatch, otherRevision);
    return IsOlderThan(otherMajor, otherMinor, otherPatch, otherRevision);
}

void ProgramVersion::ParseVersionString(const QString& version, uint32_t& outMajor, uint32_t& outMinor,
                                        uint32_t& outPatch, uint32_t& outRevision)
{
    const QStringList parts = version.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() < 4)
        return;
    // Only plain unsigned decimals count; a sign, blanks or an overflow read
    // as 0 rather than as a wrapped-around number.
    const auto number = [](const QString& part) -> uint32_t {
        bool ok = false;
        const uint value = part.toUInt(&ok, 10);
        // toUInt alone would accept "+5"; the test of the first character turns it into 0. The
        // empty test must come before front(), which needs a character.
        return ok && !part.isEmpty() && part.front().isDigit() ? static_cast<uint32_t>(value) : 0u;
    };
    outMajor = number(parts[0]);
    outMinor = number(parts[1]);
    outPatch = number(parts[2]);
    outRevision = number(parts[3]);
}

} // namespace Quilvane
