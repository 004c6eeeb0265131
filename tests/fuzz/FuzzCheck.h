/*
 * Gives the fuzz targets one check that prints the place and the text of a false condition to
 * stderr and then aborts.
 */
#pragma once
// A broken property stops the fuzzer like a crash does, with the reason.
#include <cstdio>
#include <cstdlib>

// The do/while wrapper makes the check a single statement, so it can stand under an if without
// braces.
#define FUZZ_CHECK(condition)                                                         \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, \
                         #condition);                                                 \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
