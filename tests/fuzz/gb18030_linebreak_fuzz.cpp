// GB18030 conversion and the line breaking of report text on arbitrary
// bytes: conversion settles after one round, cutting never exceeds its byte
// budget, and breaking only inserts CR LF.
#include "FuzzCheck.h"
#include "GbkText.h"
#include "LineBreak.h"

#include <cstdint>

namespace {

// `out` is `in` with some "\r\n" pairs inserted (for `in` without CR, where
// matching byte by byte cannot go wrong).
bool onlyBreaksInserted(const QByteArray &in, const QByteArray &out)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (j < out.size()) {
        if (i < in.size() && out.at(j) == in.at(i)) {
            ++i;
            ++j;
        } else if (out.at(j) == '\r' && j + 1 < out.size() && out.at(j + 1) == '\n') {
            j += 2;
        } else {
            return false;
        }
    }
    return i == in.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int width = 1 + data[0] % 120;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    const QString text = gbk::decode(bytes);
    FUZZ_CHECK(gbk::decode(gbk::encode(text)) == text);
    FUZZ_CHECK(gbk::byteLength(text) == gbk::encode(text).size());
    const QString cut = gbk::cutToBytes(text, width);
    FUZZ_CHECK(text.startsWith(cut));
    FUZZ_CHECK(gbk::byteLength(cut) <= width);

    printing::breakLines(bytes, width);
    printing::breakLines(text, width);
    QByteArray withoutCr = bytes;
    withoutCr.replace('\r', QByteArray());
    FUZZ_CHECK(onlyBreaksInserted(withoutCr, printing::breakLines(withoutCr, width)));
    return 0;
}
