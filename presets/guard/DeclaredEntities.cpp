#include "presets/guard/DeclaredEntities.h"

#include <algorithm>

namespace
{
// The characters the reader's comparison of two texts steps through: up to the first that
// differs, or through the end of both.
int64_t comparisonSteps(const juce::String& a, const juce::String& b, bool& equal)
{
    int64_t steps = 1;
    for (auto p = a.getCharPointer(), q = b.getCharPointer();; ++steps)
    {
        const auto c = p.getAndAdvance();
        if (c != q.getAndAdvance())
        {
            equal = false;
            return steps;
        }
        if (c == 0)
        {
            equal = true;
            return steps;
        }
    }
}
} // namespace

DeclaredEntities::DeclaredEntities(juce::String typeDeclaration, DocumentWork& documentWork,
                                   bool stopAtBudget)
    : work(documentWork), stopsAtBudget(stopAtBudget), declaration(std::move(typeDeclaration))
{
}

void DeclaredEntities::fail(ReaderFault fault)
{
    if (found == ReaderFault::none)
        found = fault;
}

void DeclaredEntities::chargeSearch(int64_t steps)
{
    searchSteps += steps;
    work.chargeReading(WorkUnit::entityStep, steps);
    if (spent())
        fail(ReaderFault::endlessEntity);
}

void DeclaredEntities::chargeCopy(int64_t steps)
{
    copySteps += steps;
    work.chargeReading(WorkUnit::entityStep, steps);
}

bool DeclaredEntities::spent() const
{
    return stopsAtBudget && work.exceeded();
}

// The reader's search of the declaration's tokens for an entity of that name, "<!ENTITY name"
// or "<!ENTITY % name", comparison by comparison: the token of its name, or -1. Each
// comparison costs the reader a few calls besides its characters.
int DeclaredEntities::findEntityToken(const juce::String& name, bool parameter)
{
    int64_t steps = 0;
    int at = -1;
    for (int i = 0; i < tokens.size() && at < 0; ++i)
    {
        bool equal = false;
        steps += 8 + 2 * comparisonSteps(tokens[i], name, equal);
        if (equal && (parameter ? tokens[i - 1] == "%" && tokens[i - 2].equalsIgnoreCase("<!entity")
                                : tokens[i - 1].equalsIgnoreCase("<!entity")))
            at = i;
    }
    chargeSearch(steps);
    return at;
}

// The reader's own reading of the declaration: its tokens between the first '[' and the
// last ']' (an external subset reads as nothing: a text has no files beside it), with every
// "%name;" token replaced by the tokens of that parameter entity, from the last one back.
void DeclaredEntities::readDeclaration()
{
    declarationRead = true;
    if (declaration.isEmpty())
        return;

    declaration = declaration.trimCharactersAtEnd(">");
    tokens.addTokens(declaration, true);
    const bool external =
        tokens[tokens.size() - 2].equalsIgnoreCase("system") && tokens[tokens.size() - 1].isQuotedString();
    tokens.clear();
    if (!external)
    {
        const int openBracket = declaration.indexOfChar('[');
        if (openBracket > 0)
        {
            const int closeBracket = declaration.lastIndexOfChar(']');
            if (closeBracket > openBracket)
                tokens.addTokens(declaration.substring(openBracket + 1, closeBracket), true);
        }
    }

    for (int i = tokens.size(); --i >= 0 && found == ReaderFault::none;)
    {
        if (tokens[i].startsWithChar('%') && tokens[i].endsWithChar(';'))
        {
            const auto parsed = parameterEntity(tokens[i].substring(1, tokens[i].length() - 1));
            juce::StringArray replacement;
            replacement.addTokens(parsed, true);
            // The removal and every insertion move the tokens after it along: counted as the whole
            // list, a bound that real declarations never come near.
            chargeSearch((int64_t)(replacement.size() + 1) * tokens.size());
            if (found != ReaderFault::none)
                return;
            tokens.remove(i);
            for (int j = replacement.size(); --j >= 0;)
                tokens.insert(i, replacement[j]);
        }
    }
}

juce::String DeclaredEntities::parameterEntity(const juce::String& name)
{
    const int i = findEntityToken(name, true);
    if (i < 0)
        return name;
    const auto value = tokens[i + 1].trimCharactersAtEnd(">");
    if (value.equalsIgnoreCase("system"))
        return {}; // an external file: nothing, for a text
    return value.trim().unquoted();
}

DeclaredEntities::Expanded DeclaredEntities::expand(const juce::String& name)
{
    if (!declarationRead)
        readDeclaration();

    // The reader expands every reference afresh: an expansion met before costs its work again.
    if (const auto known = expansions.find(name); known != expansions.end())
    {
        chargeSearch(known->second.searchSteps);
        chargeCopy(known->second.copySteps);
        return known->second.expanded;
    }

    const int64_t searchedBefore = searchSteps;
    const int64_t copiedBefore = copySteps;
    Expanded expanded{name}; // unknown: the reader keeps the name itself
    const int i = findEntityToken(name, false);
    expanded.declared = i >= 0;
    if (expanded.declared && found == ReaderFault::none && !spent())
        expanded.text = expandDeclared(i, name);
    expanded.bytes = (int64_t)expanded.text.getNumBytesAsUTF8();
    if (found == ReaderFault::none && !spent())
        expansions[name] = {expanded, searchSteps - searchedBefore, copySteps - copiedBefore};
    return expanded;
}

// A reference met inside an entity's value: the standard names and numbered characters the
// reader resolves itself, anything else is looked up again.
juce::String DeclaredEntities::expandReference(const juce::String& reference)
{
    for (const auto& [entityName, character] :
         {std::pair{"amp", '&'}, std::pair{"quot", '"'}, std::pair{"apos", '\''}, std::pair{"lt", '<'},
          std::pair{"gt", '>'}})
        if (reference.equalsIgnoreCase(entityName))
            return juce::String::charToString((juce::juce_wchar)character);

    if (reference[0] == '#')
    {
        const auto kind = reference[1];
        if (kind == 'x' || kind == 'X')
            return juce::String::charToString((juce::juce_wchar)reference.substring(2).getHexValue32());
        if (kind >= '0' && kind <= '9')
            return juce::String::charToString((juce::juce_wchar)reference.substring(1).getIntValue());
        return "&";
    }
    return expand(reference).text;
}

// The value of the entity declared at token `index`, with its references replaced as the
// reader replaces them: each reference's name is taken from the value's character index + 1
// (the token's index, not the reference's), up to the first ';' from there.
juce::String DeclaredEntities::expandDeclared(int index, const juce::String& name)
{
    if (std::find(beingExpanded.begin(), beingExpanded.end(), name) != beingExpanded.end())
    {
        fail(ReaderFault::endlessEntity); // it names itself: the reader recurses until the stack is gone
        return {};
    }
    if ((int)beingExpanded.size() >= maxDocumentNesting)
    {
        fail(ReaderFault::tooDeep);
        return {};
    }
    beingExpanded.push_back(name);

    auto value = tokens[index + 1].trimCharactersAtEnd(">").trim().unquoted();
    chargeCopy(value.length() + 1);
    for (int ampersand = value.indexOfChar('&'); ampersand >= 0 && found == ReaderFault::none && !spent();)
    {
        const int semicolon = value.indexOf(index + 1, ";");
        if (semicolon < 0)
            break;
        if (semicolon < ampersand)
        {
            // The reader copies the text between the two back in front of the '&' and finds
            // that '&' again, with the same ';' before it, without end.
            fail(ReaderFault::endlessEntity);
            break;
        }
        const auto resolved = expandReference(value.substring(index + 1, semicolon));
        value = value.substring(0, ampersand) + resolved + value.substring(semicolon + 1);
        // Each pass searches, cuts and joins the whole value: a few steps a character of it.
        chargeCopy(4 * (int64_t)(value.length() + 1));
        ampersand = value.indexOfChar(semicolon + 1, '&');
    }

    beingExpanded.pop_back();
    return value;
}
