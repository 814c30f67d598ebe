#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property of a fuzz target. It aborts, so that libFuzzer reports it like a crash and
// keeps the input that shows it (crash-<hash> in the working folder).
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property broken: %s\n  (%s)\n", __FILE__, __LINE__, what, \
                         #condition);                                                              \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
