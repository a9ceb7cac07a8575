/*
 * Reads the running program's own ELF file and keeps each function symbol with its run-time
 * address range, sorted by start so address lookups are binary searches. load must run before
 * rangeOf or nameAt find anything; once the table is filled, further calls return at once. Only
 * the executable's static symbol table is read, so shared-library addresses give "?".
 */
#include "alloc/SymbolTable.h"

#include <cxxabi.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
struct FunctionSymbol
{
    const char* begin;
    const char* end;
    std::string name;
};

// Filled by load, then only read by rangeOf and nameAt.
std::vector<FunctionSymbol> functions; // sorted by address

// Returning 1 stops the walk after the first object, leaving the program's load bias in result.
int mainProgramBias(dl_phdr_info* info, size_t, void* result)
{
    // The first object listed is the program itself.
    *static_cast<ElfW(Addr)*>(result) = info->dlpi_addr;
    return 1;
}
} // namespace

void symbols::load()
{
    if (!functions.empty())
        return;

    std::ifstream file("/proc/self/exe", std::ios::binary);
    const std::vector<char> image{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // An unreadable or short file leaves the table empty, so a later load tries again.
    if (image.size() < sizeof(ElfW(Ehdr)))
        return;

    ElfW(Addr) bias = 0;
    dl_iterate_phdr(mainProgramBias, &bias);

    const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(image.data());
    const auto* sections = reinterpret_cast<const ElfW(Shdr)*>(image.data() + header->e_shoff);
    for (int s = 0; s < header->e_shnum; ++s)
    {
        if (sections[s].sh_type != SHT_SYMTAB)
            continue;
        // A symbol table's sh_link is the index of its string table.
        const char* names = image.data() + sections[sections[s].sh_link].sh_offset;
        const auto* table = reinterpret_cast<const ElfW(Sym)*>(image.data() + sections[s].sh_offset);
        const size_t count = sections[s].sh_size / sizeof(ElfW(Sym));
        for (size_t i = 0; i < count; ++i)
        {
            // Undefined functions imported from libraries have address 0 and are skipped.
            if (ELF64_ST_TYPE(table[i].st_info) != STT_FUNC || table[i].st_value == 0)
                continue;
            // A symbol at 0x1000 in a program loaded with bias 0x400000 begins at 0x401000.
            const auto* begin = reinterpret_cast<const char*>(bias + table[i].st_value);
            functions.push_back({begin, begin + table[i].st_size, names + table[i].st_name});
        }
    }
    std::sort(functions.begin(), functions.end(),
              [](const FunctionSymbol& a, const FunctionSymbol& b) { return a.begin < b.begin; });
}

symbols::Range symbols::rangeOf(const char* mangledName)
{
    for (const auto& f : functions)
        if (f.name == mangledName)
            return {f.begin, f.end};
    return {};
}

std::string symbols::nameAt(const void* address)
{
    const auto* a = static_cast<const char*>(address);
    // With symbols at 100–150 and 200–260, address 220 lands in the second and is named, while
    // address 170 falls past the end of the first and gives "?"; zero-size symbols never match.
    auto after = std::upper_bound(functions.begin(), functions.end(), a,
                                  [](const char* x, const FunctionSymbol& f) { return x < f.begin; });
    if (after == functions.begin() || a >= std::prev(after)->end)
        return "?";

    const auto& name = std::prev(after)->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string text = status == 0 && demangled != nullptr ? demangled : name;
    std::free(demangled);
    return text;
}
