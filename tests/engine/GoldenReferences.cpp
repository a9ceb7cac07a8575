/*
 * Holds what each golden scenario must render to, keyed by the scenario's name: one output hash,
 * plus one state hash for each of the scalar, AVX2 and AVX-512 routines. It also holds the
 * expected maths fingerprint for each set of routines. The test looks up an entry by name and
 * compares the output hash under every set of routines. It compares the state hash only for a set
 * whose fingerprint here matches the one computed on the running machine; otherwise that state
 * shows as skipped.
 */
#include "GoldenRenders.h"

namespace
{
// Made from the instrument as it renders today; see GoldenRenders.h.
const GoldenReference references[] = {
    // name, output, state with the scalar, AVX2 and AVX-512 routines
    {"default 48k b64", "4a3a89a2d5211efb", "51e3ffaeb9b9439f", "cf64fe8a4fa0fd90", "03b5d893f85b9d11"},
    {"default 44k b333", "779fc1f5eda3e454", "aab5e18845bcafd1", "08464354494c91ed", "1776e31bc5f49803"},
    {"default 96k b4096", "31d45bebbb90299d", "0d8fe63bf6261720", "32b30177d7055834", "9b70ed12da9212f5"},
    {"default 48k b1", "d22365eef2b327ea", "895a254f61c6e80b", "fae6a4ee588bc97d", "3c8452c5f6fb9da2"},
    {"single notes 48k b64", "ffcc3841dcc16014", "a98bbb2aeb52700d", "7418169f37ba8048", "f0cf9dd328bbbd77"},
    {"every effect 48k b64", "b957ae6d492061aa", "452c8116c3dc39fb", "c64a6f2660f775e9", "e7d19dd656c006ba"},
    {"every effect 44k b333", "58ac17043b92c2d3", "3d8bd21c4d291885", "e564b9b3614c9a5c", "7e2989b0f7a1da2b"},
    {"every effect 96k b4096", "0d3c1211f3fa2449", "0a56600f8f468d86", "1b6f1e3bf4999d84",
     "43ee93b4caf1ea8a"},
    {"every effect 48k b1", "2b177db5addd701d", "57561b24eb6724a6", "065546bd21588322", "41112358c1eb2104"},
    {"every effect mono bus 48k b333", "d23edcfe33263a95", "f0a708642459bd5a", "223132feb0bc97b9",
     "c891e6d6f98227ef"},
    {"noise and modulation 48k b333", "500fba1ec90b83e2", "2ecfeb9eb65f12ff", "b1b3daf407e49911",
     "2f595289a7b8f833"},
    {"portamento 96k b64", "5f7e582e2effa42f", "bd7c05b5ad55b233", "f8db1971371d264d", "b0e3ccf85a9f50a8"},
    {"mono 44k b4096", "f05790c56d75a2cf", "962510e50051e730", "10f9b3af62b9b0a7", "7e1fa97f86e572aa"},
    {"arpeggiator 48k b64", "77701cadfe6dee98", "ce2eb3d7ec7ab311", "73e343208a283237", "94664abad4b7b619"},
    {"key chords 44k b333", "7f7a7e60d4f55ed1", "01ff804a5cf00110", "647d382e44085f12", "3700258a7b422026"},
    {"gate and self-oscillation 48k b333", "914efc4612303f26", "81573917ae659eeb", "b1f5e06f18f4c706",
     "c020db0124faea7c"},
    {"extremes 96k b333", "bddd7fdae141a82c", "683e9d31362cd9be", "b7e2f54f5a47ad6b", "e678c97bfd958f7e"},
    {"automation 48k b64", "247a98c312877108", "56fc841b6e0503b2", "ffb2d01187327caf", "35ec2c83329a0e43"},
    {"automation 44k b1", "765c270bc547b703", "857375d3a3853bc0", "a9e410f68b07572e", "0d4fd4f3e46ab2d7"},
};
} // namespace

// This is a linear scan with exact string equality that returns the first matching entry. A
// scenario with no entry gets nullptr, which the test's SetUp turns into a failed assertion, so
// renaming a scenario needs the same rename here.
const GoldenReference* goldenReferenceFor(const std::string& name)
{
    for (const auto& r : references)
        if (name == r.name)
            return &r;
    return nullptr;
}

std::string goldenMathsFingerprint(LanesKind kind)
{
    // Any kind other than avx512 and avx2 falls to the scalar fingerprint, the same fallback
    // stateFor uses when it picks a state hash.
    return kind == LanesKind::avx512 ? "0e545da549b13eb5"
           : kind == LanesKind::avx2 ? "a4bdaf4e80af809e"
                                     : "5dbfb08129df08d8";
}
