#pragma once

#include "presets/guard/ParserGuard.h"
#include "presets/guard/ReadingWork.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <vector>

// The entities that a document's type declaration declares, expanded exactly as the
// framework's XML reader expands them, so that the guard knows the text the reader puts in
// place of a reference and whether the reader would ever finish making it. The reader reads
// the declaration once, at the first reference it cannot resolve by itself, and re-reads
// nothing after that; every expansion is therefore a pure function of the name.
class DeclaredEntities
{
public:
    // The declaration's text as the reader keeps it: what follows "<!DOCTYPE" up to its
    // closing '>', trimmed. The work of reading it and of every expansion is charged to the
    // document's reading work as well.
    DeclaredEntities(juce::String typeDeclaration, ReadingWork& readingWork);

    // The text the reader puts in place of "&name;" (any name but the five standard ones and
    // the numbered characters, which the reader resolves itself). Meaningless once fault()
    // is no longer ReaderFault::none.
    juce::String expand(const juce::String& name);

    ReaderFault fault() const { return found; }

    // Adds reading work done with expanded text, counted against maxEntityWork and the
    // document's budget; past either, the expansion counts as endless.
    void charge(int64_t work);

private:
    void readDeclaration();
    juce::String expandReference(const juce::String& reference);
    juce::String expandDeclared(int index, const juce::String& name);
    juce::String parameterEntity(const juce::String& name);
    int findEntityToken(const juce::String& name, bool parameter);
    void fail(ReaderFault fault);

    ReadingWork& reading;

    juce::String declaration;
    bool declarationRead = false;
    juce::StringArray tokens;
    std::vector<juce::String> beingExpanded;
    struct Expansion
    {
        juce::String text;
        int64_t work;
    };
    std::map<juce::String, Expansion> expansions;
    int64_t entityWork = 0;
    ReaderFault found = ReaderFault::none;
};
