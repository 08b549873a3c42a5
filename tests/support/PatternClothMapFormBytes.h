#pragma once

// The bytes of a value-map pattern-and-cloth file as the program's writer
// writes them, for the tests and the corpus.

#include <cstdio>

#include <QByteArray>

#include "Source/Ingredient/SceneGraph/PatternClothFile.h"

namespace QuilvanixTest {

// False, with bytes empty, when the writer or the read-back fails.
inline bool PatternClothMapFormBytes(const Quilvane::PatternClothMapForm& form, QByteArray& bytes)
{
    bytes.clear();
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return false;
    bool done = Quilvane::WritePatternClothMapForm(file, form);
    const long size = done ? std::ftell(file) : -1;
    if (size >= 0) {
        bytes.resize(size);
        std::rewind(file);
        done = std::fread(bytes.data(), 1, size_t(size), file) == size_t(size);
    }
    std::fclose(file);
    if (!done || size < 0)
        bytes.clear();
    return done && size >= 0;
}

} // namespace QuilvanixTest
