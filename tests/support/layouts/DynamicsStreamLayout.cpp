/*
 * Builds the bytes of a dynamics record as one stream version stores them, from a single set of
 * field values. DynamicsStream picks one of three forms by version: a text line, a long binary
 * record or a short one. Nothing in the binary forms names a field, so the order of the calls is
 * the format and each version test must stay at its place.
 */
#include "support/layouts/DynamicsStreamLayout.h"

#include "support/layouts/ByteLayout.h"

namespace QuilvanixTest {

namespace {

QByteArray Number(float value)
{
    // Nine significant digits are enough for a float to survive the trip through text unchanged.
    return QByteArray::number(static_cast<double>(value), 'g', 9);
}

QByteArray TextLine(int version, const DynamicsFields& f)
{
    QByteArray line = "DynamicsProperties: ";
    if (version >= 44)
        line += '"' + QByteArray::fromStdString(f.name) + '"';
    if (version > 35)
        line += QByteArray::number(f.type) + ' ';
    for (float value : {f.density, f.suk, f.svk, f.hk, f.buk, f.ids, f.lu, f.lv, f.bucklingRatio})
        line += Number(value) + ' ';
    line += QByteArray::number(f.layer) + ' ' + QByteArray::number(f.active ? 1 : 0) + ' ' + Number(f.thickness);
    return line + '\n';
}

} // namespace

QByteArray DynamicsStream(int version, const DynamicsFields& f)
{
    if (version < 50)
        return TextLine(version, f);
    ByteLayout w;
    if (version < 200) {
        w.Text(f.name).I32(f.type).F32(f.density).F32(f.suk).F32(f.svk).F32(f.hk).F32(f.buk);
        // This value sits between buk and ids, so from 68 on everything after it moves along by
        // one float.
        if (version >= 68)
            w.F32(f.bvk);
        w.F32(f.ids).F32(f.lu).F32(f.lv).F32(f.bucklingRatio).I32(f.layer).Bool(f.active).F32(f.thickness);
        if (version >= 66)
            w.F32(f.friction);
        if (version >= 67)
            w.F32(f.bucklingStiffness);
        if (version >= 71)
            w.Bool(f.freeze);
        if (version >= 73)
            w.F32(f.pressure);
        return w.ToByteArray();
    }
    w.F32(f.lu).F32(f.lv).I32(f.layer).Bool(f.active).F32(f.thickness).Bool(f.freeze);
    if (version >= 207)
        w.F32(f.pressure);
    return w.ToByteArray();
}

} // namespace QuilvanixTest
