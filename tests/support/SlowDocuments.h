#pragma once

#include "presets/guard/ParserGuard.h"
#include "tests/support/DocumentPieces.h"

#include <functional>
#include <string>
#include <vector>

struct SlowDocument
{
    const char* name;
    std::string text;
    ReaderFault fault;
};

// Documents on which the framework spends time that grows with the square of their length (or
// worse), or with their length times the depth of their nesting: at n = 100000 each of them
// costs more than the budget of its length.
inline std::vector<SlowDocument> slowDocuments(int n)
{
    const std::string deep = repeated("<a>", maxDocumentNesting);
    return {
        // Every '&' without a ';' after it is searched to the end of the text.
        {"ampersands", "<PARAMS>" + std::string(n, '&') + "</PARAMS>", ReaderFault::tooMuchWork},
        {"ampersands and spaces", "<PARAMS>" + repeated("& ", n) + "</PARAMS>", ReaderFault::tooMuchWork},
        {"ampersands in a name read as elements", "<r>&<a>" + std::string(n, '&') + "</a>;</r>",
         ReaderFault::tooMuchWork},
        // An open comment or instruction where attributes stand is searched to the end at each
        // attribute after it: a document the reader does read, in the end.
        {"open comments among attributes", "<PARAMS" + repeated(" <!--x=\"", n), ReaderFault::tooMuchWork},
        {"open instructions among attributes", "<PARAMS" + repeated(" <?x=\"", n), ReaderFault::tooMuchWork},
        // Every ancestor searches to the end again for what its child did not find.
        {"close tag without '>' under every ancestor", deep + "</" + std::string(4 * n, 'x'),
         ReaderFault::tooMuchWork},
        {"open comments under every ancestor",
         deep + repeated("<!--", maxDocumentNesting) + std::string(4 * n, 'x'), ReaderFault::tooMuchWork},
        // The value is copied whole at each reference in it.
        {"references in one value", "<PARAMS v=\"" + repeated("&amp;", n) + "\"/>", ReaderFault::tooMuchWork},
        // Every new name moves the names after it in the framework's pool of names.
        {"distinct attribute names", "<PARAMS" + numbered(" a", "=\"\"", n / 4) + "/>",
         ReaderFault::tooMuchWork},
        {"distinct element names", "<PARAMS>" + numbered("<a", "/>", n / 4) + "</PARAMS>",
         ReaderFault::tooMuchWork},
        // One name repeated, then many others: the value tree and the writer look every one up
        // among the element's names.
        {"repeated and distinct attributes",
         "<PARAMS><PARAM" + repeated(" a=\"\"", n) + numbered(" b", "=\"\"", 1000) + "/></PARAMS>",
         ReaderFault::tooMuchWork},
        // Every reference searches the type declaration's tokens.
        {"references searching a long declaration",
         "<!DOCTYPE r [" + repeated("a ", n / 2) + "<!ENTITY e \"x\">]><r>" + repeated("&e;", n / 2) + "</r>",
         ReaderFault::endlessEntity},
        {"parameter references searching a long declaration",
         "<!DOCTYPE r [<!ENTITY % p \"\">" + repeated(" %p;", n / 2) + "]><r>&x;</r>",
         ReaderFault::endlessEntity},
        // A long entity, copied at every reference.
        {"a long entity referred to often",
         "<!DOCTYPE r [<!ENTITY e \"" + std::string(n / 10, 'x') + "\">]><r>" + repeated("&e;", n / 10) +
             "</r>",
         ReaderFault::tooMuchWork},
    };
}

// The largest k for which the guard still accepts the document of k: the one that only just fits
// its budget and bounds.
inline int largestAccepted(const std::function<std::string(int k)>& document)
{
    const auto accepted = [&](int k)
    {
        const auto text = document(k);
        return isSafeForXmlReader(juce::String::fromUTF8(text.data(), (int)text.size()));
    };
    int low = 0;
    int high = 1;
    while (accepted(high))
    {
        low = high;
        high *= 2;
    }
    while (high - low > 1)
    {
        const int middle = low + (high - low) / 2;
        (accepted(middle) ? low : high) = middle;
    }
    return low;
}
