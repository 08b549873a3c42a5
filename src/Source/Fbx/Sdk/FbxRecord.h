#pragma once

// The record tree of an FBX file, as both the binary and the ASCII form
// hold it: a record has a name, a list of typed values and child records.
// Object names are kept in the binary form "Name\x00\x01Class"; the ASCII
// file turns them into "Class::Name" and back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FbxRecordValue {
public:
    // The type codes of the binary file.
    enum class Type : char {
        Int16 = 'Y',
        Bool = 'C',
        Int32 = 'I',
        Float = 'F',
        Double = 'D',
        Int64 = 'L',
        String = 'S',
        Raw = 'R',
        FloatArray = 'f',
        DoubleArray = 'd',
        Int64Array = 'l',
        Int32Array = 'i',
        BoolArray = 'b',
    };

    FbxRecordValue() = default;
    static FbxRecordValue Integer(Type type, int64_t value);
    static FbxRecordValue Real(Type type, double value);
    static FbxRecordValue Text(std::string_view text, Type type = Type::String);
    static FbxRecordValue Reals(Type type, std::vector<double> values);
    static FbxRecordValue Integers(Type type, std::vector<int64_t> values);

    Type GetType() const { return type; }
    bool IsArray() const;
    bool IsInteger() const; // a scalar integer or bool
    bool IsReal() const;
    bool IsText() const { return type == Type::String || type == Type::Raw; }

    // Numbers read across integer and real types, so that a value read from
    // an ASCII file (where a number has no width) serves the same.
    int64_t AsInt() const;
    double AsDouble() const;
    const std::string& AsText() const { return text; }
    std::vector<double> AsDoubles() const;
    std::vector<int64_t> AsInts() const;
    size_t ArraySize() const { return isRealArray() ? reals.size() : integers.size(); }

    // The same value: type and contents (reals bit for bit by value).
    bool operator==(const FbxRecordValue& other) const;

private:
    bool isRealArray() const { return type == Type::FloatArray || type == Type::DoubleArray; }

    Type type = Type::Int32;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
    std::vector<double> reals;
    std::vector<int64_t> integers;
};

class FbxRecord {
public:
    FbxRecord() = default;
    explicit FbxRecord(std::string recordName) : name(std::move(recordName)) {}

    std::string name;
    std::vector<FbxRecordValue> values;
    std::vector<FbxRecord> children;

    // Adds a child record and returns it (valid until the next addition).
    FbxRecord& Add(std::string childName);
    FbxRecord& AddValue(FbxRecordValue value)
    {
        values.push_back(std::move(value));
        return *this;
    }
    FbxRecord& AddInt(int64_t value) { return AddValue(FbxRecordValue::Integer(FbxRecordValue::Type::Int32, value)); }
    FbxRecord& AddLong(int64_t value) { return AddValue(FbxRecordValue::Integer(FbxRecordValue::Type::Int64, value)); }
    FbxRecord& AddDouble(double value) { return AddValue(FbxRecordValue::Real(FbxRecordValue::Type::Double, value)); }
    FbxRecord& AddString(std::string_view value) { return AddValue(FbxRecordValue::Text(value)); }

    // The first child of that name, or null.
    const FbxRecord* Find(std::string_view childName) const;
    FbxRecord* Find(std::string_view childName);
    std::vector<const FbxRecord*> FindAll(std::string_view childName) const;

    bool operator==(const FbxRecord& other) const
    {
        return name == other.name && values == other.values && children == other.children;
    }
};

// The separator of an object's name and its class in a binary file.
inline constexpr std::string_view kFbxNameClassSeparator{"\x00\x01", 2};
