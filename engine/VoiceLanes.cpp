/*
 * Runs elementwise exp2, tan and tanh over rows of voiceLanes doubles, through one of three
 * routine sets. A file-scope LanesTable holds one function pointer per operation and is filled
 * during static initialisation with the widest set the processor runs. The exported functions call
 * through it, and useLanesKind swaps all three pointers together. Without TALVIK_X86_LANES, only
 * the scalar routines are ever installed.
 */
#include "engine/VoiceLanes.h"

#include "engine/LanesFeatures.h"
#include "engine/VectorMaths.h"

#include <cmath>

namespace
{
using LanesFunction = void (*)(double*, int);

template <double (*f)(double)> void scalarLanes(double* x, int rows)
{
    // Each row holds voiceLanes elements, so rows 2 makes 16 scalar calls.
    for (int i = 0; i < rows * voiceLanes; ++i)
        x[i] = f(x[i]);
}

double scalarExp2(double x)
{
    return std::exp2(x);
}
double scalarTan(double x)
{
    return std::tan(x);
}
double scalarTanh(double x)
{
    return std::tanh(x);
}

#ifdef TALVIK_X86_LANES
template <__m512d (*f)(__m512d)>
__attribute__((target(TALVIK_AVX512_TARGET))) void wideLanes(double* x, int rows)
{
    // One 512-bit load covers a whole row of eight, so x steps by voiceLanes.
    for (int r = 0; r < rows; ++r, x += voiceLanes)
        _mm512_storeu_pd(x, f(_mm512_loadu_pd(x)));
}

template <__m256d (*f)(__m256d)>
__attribute__((target(TALVIK_AVX2_TARGET))) void halfLanes(double* x, int rows)
{
    // A row of eight is two 256-bit halves of four, so rows 3 makes 6 iterations with a step of 4.
    for (int r = 0; r < rows * 2; ++r, x += 4)
        _mm256_storeu_pd(x, f(_mm256_loadu_pd(x)));
}
#endif

struct LanesTable
{
    LanesFunction exp2 = scalarLanes<scalarExp2>;
    LanesFunction tan = scalarLanes<scalarTan>;
    LanesFunction tanh = scalarLanes<scalarTanh>;
    LanesKind kind = LanesKind::scalar;

    LanesTable() { use(widestLanesKindOn(processorFeatures())); }

    void use(LanesKind k)
    {
        kind = k;
        // Resetting to scalar first leaves scalar routines in place for any kind not matched
        // below.
        exp2 = scalarLanes<scalarExp2>;
        tan = scalarLanes<scalarTan>;
        tanh = scalarLanes<scalarTanh>;
#ifdef TALVIK_X86_LANES
        if (k == LanesKind::avx512)
        {
            exp2 = wideLanes<_ZGVeN8v_exp2>;
            tan = wideLanes<_ZGVeN8v_tan>;
            tanh = wideLanes<_ZGVeN8v_tanh>;
        }
        else if (k == LanesKind::avx2)
        {
            exp2 = halfLanes<_ZGVdN4v_exp2>;
            tan = halfLanes<_ZGVdN4v_tan>;
            tanh = halfLanes<_ZGVdN4v_tanh>;
        }
#endif
    }
};

// Chosen once, before any audio runs (static initialisation of the library).
LanesTable lanes;
} // namespace

LanesKind activeLanesKind()
{
    return lanes.kind;
}

bool lanesKindAvailable(LanesKind kind)
{
    return lanesKindRunsOn(kind, processorFeatures());
}

bool useLanesKind(LanesKind kind)
{
    // A kind the processor cannot run is refused, and the table is left unchanged.
    if (!lanesKindAvailable(kind))
        return false;
    lanes.use(kind);
    return true;
}

void exp2Lanes(double* x, int rows)
{
    lanes.exp2(x, rows);
}

void tanLanes(double* x, int rows)
{
    lanes.tan(x, rows);
}

void tanhLanes(double* x, int rows)
{
    lanes.tanh(x, rows);
}
