// The entry point every fuzz target defines: one input, any bytes. A target returns 0 and fails
// only by crashing, by a sanitizer report or by a broken check (a message and abort()).
// Built two ways: with libFuzzer (clang, -DESCAPE_FUZZ=ON) to search for new inputs, and with
// replay_main.cpp to run the seed corpus in every test run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace esc::fuzz {

// A check that must hold for every input.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace esc::fuzz
