// Build step of the help file: sets the two compile times the help compiler
// writes into the container (the ITSF header's and the "#SYSTEM" entry 10)
// to zero, so that the same page sources always give the same bytes.
//
//   usw-helpstamp FILE.chm      changes FILE.chm in place; exit 1 with a
//                               message when it is not the expected layout
#include <chm_lib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::uint64_t little(const std::vector<unsigned char> &bytes, std::size_t at, int width)
{
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | bytes[at + i];
    return value;
}

int fail(const char *why)
{
    std::fprintf(stderr, "usw-helpstamp: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return fail("usage: usw-helpstamp FILE.chm");
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(argv[1], std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // ITSF version 3: the header is 0x60 bytes, the time at 0x10, the
    // offset of the uncompressed content at 0x58.
    if (bytes.size() < 0x60 || bytes[0] != 'I' || bytes[1] != 'T' || bytes[2] != 'S' || bytes[3] != 'F'
        || little(bytes, 4, 4) != 3)
        return fail("not a version 3 ITSF file");
    for (int i = 0; i < 4; ++i)
        bytes[0x10 + i] = 0;
    const std::uint64_t content = little(bytes, 0x58, 8);

    chmFile *file = chm_open(argv[1]);
    if (!file)
        return fail("chmlib cannot open the file");
    chmUnitInfo unit{};
    const bool found = chm_resolve_object(file, "/#SYSTEM", &unit) == CHM_RESOLVE_SUCCESS;
    chm_close(file);
    if (!found || unit.space != CHM_UNCOMPRESSED)
        return fail("no uncompressed #SYSTEM");
    const std::uint64_t start = content + unit.start, end = start + unit.length;
    if (end > bytes.size() || unit.length < 4)
        return fail("#SYSTEM lies outside the file");
    // After its version: entries of code, length, data.
    bool stamped = false;
    for (std::uint64_t at = start + 4; at + 4 <= end;) {
        const auto code = little(bytes, at, 2), length = little(bytes, at + 2, 2);
        if (at + 4 + length > end)
            return fail("#SYSTEM entry runs past its end");
        if (code == 10 && length >= 4) {
            for (int i = 0; i < 4; ++i)
                bytes[at + 4 + i] = 0;
            stamped = true;
        }
        at += 4 + length;
    }
    if (!stamped)
        return fail("#SYSTEM has no compile time");
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return out.good() ? 0 : fail("cannot write the file");
}
