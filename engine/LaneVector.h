#pragma once

#include "engine/PhaseWrap.h"
#include "engine/VoiceLanes.h"

#include <cstdint>

// A row of eight voice lanes as one value, so that one operation runs the same step for
// every voice. W is the width of the vector registers in doubles (2 or 4);
// a row is eight lanes in 8 / W registers. Each operation rounds exactly as the scalar one
// would; a lane mask has all bits set where it is true. Only the voice render uses these,
// always inlined into it.
namespace lanevec
{
#define TALVIK_LANES static inline __attribute__((always_inline))

// The register types of each width (attributes on dependent types are not kept, so each
// width is spelt out).
template <int W> struct Registers;
template <> struct Registers<2>
{
    typedef double Doubles __attribute__((vector_size(16)));
    typedef double LooseDoubles __attribute__((vector_size(16), aligned(8), may_alias));
    typedef long long Bits __attribute__((vector_size(16)));
    typedef float Singles __attribute__((vector_size(8)));
};
template <> struct Registers<4>
{
    typedef double Doubles __attribute__((vector_size(32)));
    typedef double LooseDoubles __attribute__((vector_size(32), aligned(8), may_alias));
    typedef long long Bits __attribute__((vector_size(32)));
    typedef float Singles __attribute__((vector_size(16)));
};

template <int W> struct Mask
{
    using V = typename Registers<W>::Bits;
    static constexpr int parts = voiceLanes / W;
    V p[(unsigned)parts];

    long long operator[](int l) const { return p[l / W][l % W]; }
    void set(int l, bool on) { p[l / W][(unsigned long)(l % W)] = on ? -1 : 0; }
};

template <int W> struct Row
{
    using V = typename Registers<W>::Doubles;
    static constexpr int parts = voiceLanes / W;
    V p[(unsigned)parts];

    double operator[](int l) const { return p[l / W][l % W]; }
    void set(int l, double x) { p[l / W][(unsigned long)(l % W)] = x; }
};

template <int W> TALVIK_LANES Row<W> splat(double x)
{
    Row<W> r;
    for (int i = 0; i < Row<W>::parts; ++i)
        for (int j = 0; j < W; ++j)
            r.p[i][j] = x;
    return r;
}

#define TALVIK_ROW_OPERATOR(op)                                                                              \
    template <int W> TALVIK_LANES Row<W> operator op(const Row<W>& a, const Row<W>& b)                       \
    {                                                                                                        \
        Row<W> r;                                                                                            \
        for (int i = 0; i < Row<W>::parts; ++i)                                                              \
            r.p[i] = a.p[i] op b.p[i];                                                                       \
        return r;                                                                                            \
    }                                                                                                        \
    template <int W> TALVIK_LANES Row<W> operator op(const Row<W>& a, double b)                              \
    {                                                                                                        \
        Row<W> r;                                                                                            \
        for (int i = 0; i < Row<W>::parts; ++i)                                                              \
            r.p[i] = a.p[i] op b;                                                                            \
        return r;                                                                                            \
    }                                                                                                        \
    template <int W> TALVIK_LANES Row<W> operator op(double a, const Row<W>& b)                              \
    {                                                                                                        \
        Row<W> r;                                                                                            \
        for (int i = 0; i < Row<W>::parts; ++i)                                                              \
            r.p[i] = a op b.p[i];                                                                            \
        return r;                                                                                            \
    }
TALVIK_ROW_OPERATOR(+)
TALVIK_ROW_OPERATOR(-)
TALVIK_ROW_OPERATOR(*)
TALVIK_ROW_OPERATOR(/)
#undef TALVIK_ROW_OPERATOR

#define TALVIK_ROW_COMPARISON(op)                                                                            \
    template <int W> TALVIK_LANES Mask<W> operator op(Row<W> a, Row<W> b)                                    \
    {                                                                                                        \
        Mask<W> m;                                                                                           \
        for (int i = 0; i < Row<W>::parts; ++i)                                                              \
            m.p[i] = a.p[i] op b.p[i];                                                                       \
        return m;                                                                                            \
    }                                                                                                        \
    template <int W> TALVIK_LANES Mask<W> operator op(Row<W> a, double b)                                    \
    {                                                                                                        \
        return a op splat<W>(b);                                                                             \
    }                                                                                                        \
    template <int W> TALVIK_LANES Mask<W> operator op(double a, Row<W> b)                                    \
    {                                                                                                        \
        return splat<W>(a) op b;                                                                             \
    }
TALVIK_ROW_COMPARISON(<)
TALVIK_ROW_COMPARISON(<=)
TALVIK_ROW_COMPARISON(>)
TALVIK_ROW_COMPARISON(>=)
#undef TALVIK_ROW_COMPARISON

#define TALVIK_MASK_OPERATOR(op)                                                                             \
    template <int W> TALVIK_LANES Mask<W> operator op(const Mask<W>& a, const Mask<W>& b)                    \
    {                                                                                                        \
        Mask<W> r;                                                                                           \
        for (int i = 0; i < Mask<W>::parts; ++i)                                                             \
            r.p[i] = a.p[i] op b.p[i];                                                                       \
        return r;                                                                                            \
    }
TALVIK_MASK_OPERATOR(&)
TALVIK_MASK_OPERATOR(|)
#undef TALVIK_MASK_OPERATOR

template <int W> TALVIK_LANES Mask<W>& operator|=(Mask<W>& a, Mask<W> b)
{
    return a = a | b;
}

template <int W> TALVIK_LANES Mask<W> operator~(const Mask<W>& a)
{
    Mask<W> r;
    for (int i = 0; i < Mask<W>::parts; ++i)
        r.p[i] = ~a.p[i];
    return r;
}

// Equality as two ordered comparisons, which the compiler keeps in the vector registers
// (a NaN equals nothing either way).
template <int W> TALVIK_LANES Mask<W> operator==(const Row<W>& a, double b)
{
    return (a >= b) & (a <= b);
}
template <int W> TALVIK_LANES Mask<W> operator!=(const Row<W>& a, double b)
{
    return ~(a == b);
}

template <int W> TALVIK_LANES Row<W> pick(const Mask<W>& m, const Row<W>& a, const Row<W>& b)
{
    Row<W> r;
    for (int i = 0; i < Row<W>::parts; ++i)
        r.p[i] = m.p[i] ? a.p[i] : b.p[i];
    return r;
}

// |x| with the sign bit cleared, as std::abs does.
template <int W> TALVIK_LANES Row<W> magnitude(Row<W> x)
{
    using V = typename Row<W>::V;
    using M = typename Mask<W>::V;
    const M sign = (M)splat<W>(-0.0).p[0];
    for (int i = 0; i < Row<W>::parts; ++i)
        x.p[i] = (V)((M)x.p[i] & ~sign);
    return x;
}

// Rounded to single precision and back.
template <int W> TALVIK_LANES Row<W> toSingle(Row<W> x)
{
    using V = typename Row<W>::V;
    using S = typename Registers<W>::Singles;
    for (int i = 0; i < Row<W>::parts; ++i)
        x.p[i] = __builtin_convertvector(__builtin_convertvector(x.p[i], S), V);
    return x;
}

template <int W> TALVIK_LANES Mask<W> isFinite(const Row<W>& x)
{
    return magnitude(x) <= 1.7976931348623157e308;
}

template <int W> TALVIK_LANES bool any(const Mask<W>& m)
{
    typename Mask<W>::V folded = m.p[0];
    for (int i = 1; i < Mask<W>::parts; ++i)
        folded |= m.p[i];
    long long bits = 0;
    for (int j = 0; j < W; ++j)
        bits |= folded[j];
    return bits != 0;
}

// Eight lanes from or to memory (any alignment of a double).
template <int W> TALVIK_LANES Row<W> load(const double* x)
{
    using Loose = typename Registers<W>::LooseDoubles;
    Row<W> r;
    for (int i = 0; i < Row<W>::parts; ++i)
        r.p[i] = *reinterpret_cast<const Loose*>(x + i * W);
    return r;
}

template <int W> TALVIK_LANES void store(double* x, Row<W> r)
{
    using Loose = typename Registers<W>::LooseDoubles;
    for (int i = 0; i < Row<W>::parts; ++i)
        *reinterpret_cast<Loose*>(x + i * W) = r.p[i];
}

// A point of the cycle offset by less than a cycle, kept below 1: one cycle comes off.
template <int W> TALVIK_LANES Row<W> wrapOnce(const Row<W>& p)
{
    return pick(p >= 1.0, p - 1.0, p);
}

// A phase moved on by one step, kept in [0, 1) as the scalar wrapPhase keeps it. One cycle
// comes off in the registers; when a step passed more in any lane (or a lane is no number),
// the lanes are wrapped one by one, out of the way of the usual path.
template <int W> TALVIK_LANES Row<W> wrapPhase(const Row<W>& p)
{
    const Row<W> r = wrapOnce(p);
    if (!any(~(r < 1.0)))
        return r;
    double lanes[voiceLanes];
    store(lanes, p);
    wrapPhases(lanes, voiceLanes);
    return load<W>(lanes);
}
} // namespace lanevec
