#pragma once

#include "engine/LanesFeatures.h"

// glibc's vector maths routines (libmvec, reached through libm), which keep the accuracy
// of its scalar ones: four lanes for AVX2, eight for AVX-512.
#ifdef TALVIK_X86_LANES
#include <immintrin.h>

extern "C"
{
    __attribute__((target(TALVIK_MVEC_EIGHT_TARGET))) __m512d _ZGVeN8v_exp2(__m512d);
    __attribute__((target(TALVIK_MVEC_EIGHT_TARGET))) __m512d _ZGVeN8v_tan(__m512d);
    __attribute__((target(TALVIK_MVEC_EIGHT_TARGET))) __m512d _ZGVeN8v_tanh(__m512d);
    __attribute__((target(TALVIK_MVEC_FOUR_TARGET))) __m256d _ZGVdN4v_exp2(__m256d);
    __attribute__((target(TALVIK_MVEC_FOUR_TARGET))) __m256d _ZGVdN4v_tan(__m256d);
    __attribute__((target(TALVIK_MVEC_FOUR_TARGET))) __m256d _ZGVdN4v_tanh(__m256d);
}
#endif
