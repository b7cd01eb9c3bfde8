#pragma once

// A loop marked so is compiled a second time for processors with wider vectors, and the copy that suits is picked
// when the program starts. What it calls is compiled into it, so that the calls are made for the same processor.
#ifdef __x86_64__
#define PIXEL_LOOP __attribute__((flatten, target_clones("avx2", "default")))
#else
#define PIXEL_LOOP __attribute__((flatten))
#endif
