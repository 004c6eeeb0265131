// Test runner of the record tests. "--probe-open PATH" instead opens PATH in
// this fresh process and exits 0 on success, 1 on failure, so a test can try
// a database from another process.
#include "RecordFile.h"

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--probe-open") == 0) {
        RecordFile engine;
        return engine.open(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
