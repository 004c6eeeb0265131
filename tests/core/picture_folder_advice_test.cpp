/*
 * Runs a table of hour and byte-count pairs through pictureFolderAdviceDue and compares each
 * answer with the expected one.
 */
#include "PictureFolderAdvice.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 MB = 1048576;

struct Case {
    int hour;
    qint64 bytes;
    bool due;
};

TEST(PictureFolderAdvice, HourAndRoundedSize)
{
    // Fractions multiply before dividing, so 94 / 100 gives 985661 bytes instead of 0.
    const Case cases[] = {
        {9, 150 * MB, true},                  // 09:59 with 150.0 MB
        {10, 150 * MB, false},                // from 10 o'clock on, never
        {0, 150 * MB, true},
        {9, 149 * MB + MB * 94 / 100, false}, // 149.94 rounds to 149.9
        {9, 149 * MB + MB * 96 / 100, true},  // 149.96 rounds to 150.0
        {9, 0, false},
        {23, 900 * MB, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pictureFolderAdviceDue(c.hour, c.bytes), c.due) << c.hour << "h " << c.bytes;
}

} // namespace
