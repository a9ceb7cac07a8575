#pragma once

#include "presets/guard/DocumentWork.h"
#include "presets/guard/ParserGuard.h"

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
    // document's work. Past its budget, expanding stops (unless the walk is to go through):
    // when the reader's searches of the declaration took it there, the expansion counts as
    // endless; when the copies of the values it made did, the document simply costs too much.
    DeclaredEntities(juce::String typeDeclaration, DocumentWork& documentWork, bool stopAtBudget);

    // The text the reader puts in place of "&name;" (any name but the five standard ones and
    // the numbered characters, which the reader resolves itself). Meaningless once fault()
    // is no longer ReaderFault::none or the budget is spent.
    struct Expanded
    {
        juce::String text;
        bool declared = false; // the declaration names it: the text of an unknown one is its name
        int64_t bytes = 0;     // of the text
    };
    Expanded expand(const juce::String& name);

    ReaderFault fault() const { return found; }

private:
    void readDeclaration();
    juce::String expandReference(const juce::String& reference);
    juce::String expandDeclared(int index, const juce::String& name);
    juce::String parameterEntity(const juce::String& name);
    int findEntityToken(const juce::String& name, bool parameter);
    void fail(ReaderFault fault);

    // Steps of searching the declaration's tokens, and of copying values.
    void chargeSearch(int64_t steps);
    void chargeCopy(int64_t steps);
    bool spent() const;

    DocumentWork& work;
    bool stopsAtBudget;

    juce::String declaration;
    bool declarationRead = false;
    juce::StringArray tokens;
    std::vector<juce::String> beingExpanded;
    struct Expansion
    {
        Expanded expanded;
        int64_t searchSteps;
        int64_t copySteps;
    };
    std::map<juce::String, Expansion> expansions;
    int64_t searchSteps = 0;
    int64_t copySteps = 0;
    ReaderFault found = ReaderFault::none;
};
