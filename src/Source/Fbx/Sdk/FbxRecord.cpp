/*
 * Builds typed values, reads them back as numbers of another kind, and searches child records by
 * name. A value's type code decides which one of its storage members is meaningful, and every
 * reader and the comparison test it before touching the storage. Reading as the wrong kind yields
 * zero or an empty list instead of an error.
 */
#include "Source/Fbx/Sdk/FbxRecord.h"

#include <cmath>
#include <limits>

namespace {

// Saturating, NaN to 0: a value from a file never overflows a cast.
int64_t SaturatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    // The limit lies just under 2^63 (about 9.223e18), so the cast below stays in range. Values
    // past it jump to the extreme: 9.21e18 gives 9223372036854775807.
    if (value >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

} // namespace

FbxRecordValue FbxRecordValue::Integer(Type type, int64_t value)
{
    // The factories don't check that the type suits the storage filled; a Double passed here would
    // read back as 0.0, because AsDouble looks at the real member.
    FbxRecordValue v;
    v.type = type;
    v.integer = value;
    return v;
}

FbxRecordValue FbxRecordValue::Real(Type type, double value)
{
    FbxRecordValue v;
    v.type = type;
    v.real = value;
    return v;
}

FbxRecordValue FbxRecordValue::Text(std::string_view text, Type type)
{
    FbxRecordValue v;
    v.type = type;
    v.text = std::string(text);
    return v;
}

FbxRecordValue FbxRecordValue::Reals(Type type, std::vector<double> values)
{
    FbxRecordValue v;
    v.type = type;
    v.reals = std::move(values);
    return v;
}

FbxRecordValue FbxRecordValue::Integers(Type type, std::vector<int64_t> values)
{
    FbxRecordValue v;
    v.type = type;
    v.integers = std::move(values);
    return v;
}

bool FbxRecordValue::IsArray() const
{
    switch (type) {
    case Type::FloatArray:
    case Type::DoubleArray:
    case Type::Int64Array:
    case Type::Int32Array:
    case Type::BoolArray: return true;
    default: return false;
    }
}

bool FbxRecordValue::IsInteger() const
{
    return type == Type::Int16 || type == Type::Bool || type == Type::Int32 || type == Type::Int64;
}

bool FbxRecordValue::IsReal() const
{
    return type == Type::Float || type == Type::Double;
}

int64_t FbxRecordValue::AsInt() const
{
    if (IsInteger())
        return integer;
    // The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (IsReal())
        return SaturatedInt(real);
    return 0;
}

double FbxRecordValue::AsDouble() const
{
    if (IsReal())
        return real;
    if (IsInteger())
        return static_cast<double>(integer);
    return 0.0;
}

std::vector<double> FbxRecordValue::AsDoubles() const
{
    if (isRealArray())
        return reals;
    std::vector<double> out;
    if (!IsArray())
        return out;
    out.reserve(integers.size());
    // Integers beyond 2^53 may be rounded here, as a double can't hold each of them exactly.
    for (int64_t i : integers)
        out.push_back(static_cast<double>(i));
    return out;
}

std::vector<int64_t> FbxRecordValue::AsInts() const
{
    // Scalars and text give an empty list; they aren't treated as arrays of one.
    if (!isRealArray())
        return IsArray() ? integers : std::vector<int64_t>();
    std::vector<int64_t> out;
    out.reserve(reals.size());
    for (double r : reals)
        out.push_back(SaturatedInt(r));
    return out;
}

bool FbxRecordValue::operator==(const FbxRecordValue& other) const
{
    // Equal numbers of different types differ: an Int32 of 5 isn't equal to an Int64 of 5.
    if (type != other.type)
        return false;
    if (IsInteger())
        return integer == other.integer;
    if (IsReal())
        return real == other.real;
    if (IsText())
        return text == other.text;
    if (isRealArray())
        return reals == other.reals;
    // Only the integer and bool arrays get this far.
    return integers == other.integers;
}

FbxRecord& FbxRecord::Add(std::string childName)
{
    // Growing the vector may move the existing children, which invalidates references to them and
    // pointers from Find.
    children.emplace_back(std::move(childName));
    return children.back();
}

const FbxRecord* FbxRecord::Find(std::string_view childName) const
{
    for (const FbxRecord& child : children) {
        if (child.name == childName)
            return &child;
    }
    return nullptr;
}

FbxRecord* FbxRecord::Find(std::string_view childName)
{
    for (FbxRecord& child : children) {
        if (child.name == childName)
            return &child;
    }
    return nullptr;
}

std::vector<const FbxRecord*> FbxRecord::FindAll(std::string_view childName) const
{
    // The pointers refer into the children vector, in its order, so they last only until it
    // changes.
    std::vector<const FbxRecord*> found;
    for (const FbxRecord& child : children) {
        if (child.name == childName)
            found.push_back(&child);
    }
    return found;
}
