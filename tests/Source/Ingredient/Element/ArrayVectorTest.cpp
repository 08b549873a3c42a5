#include <gtest/gtest.h>

#include "Source/Ingredient/Element/ArrayVector.h"

using Quilvane::ArrayVector;

// The arrays are freed with delete[]; the sanitizer build checks the match.
TEST(ArrayVector, OwningFreesArraysNonOwningKeepsThem)
{
    unsigned int* kept = new unsigned int[3]{1, 2, 3};
    {
        ArrayVector<unsigned int*> borrowed(false);
        borrowed.push_back(kept);
        borrowed.Clear(false);
        EXPECT_TRUE(borrowed.empty());
        borrowed.push_back(kept);
    }
    EXPECT_EQ(kept[2], 3u);

    {
        ArrayVector<unsigned int*> owner(true);
        owner.push_back(kept);
        owner.push_back(nullptr);
        owner.push_back(new unsigned int[2]{4, 5});
    }

    ArrayVector<unsigned int*> asked(false);
    asked.push_back(new unsigned int[1]{6});
    asked.Clear(true);
    EXPECT_TRUE(asked.empty());
}

TEST(ArrayVector, MoveLeavesSourceEmpty)
{
    ArrayVector<unsigned int*> source(true);
    source.push_back(new unsigned int[4]{});
    ArrayVector<unsigned int*> target(std::move(source));
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(target.size(), 1u);
    EXPECT_TRUE(target.OwnsItems());
}
