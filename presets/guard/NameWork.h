#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the framework spends on the names of a document's elements and attributes, in steps
// (DocumentWork.h prices them). Every name goes into the framework's one sorted pool of names:
// a binary search, whose comparisons may run the whole name, and for a name new to the pool an
// insertion that moves the names after it. The comparisons with the instrument's own few short
// names cost a bounded amount per name, part of the reader's one pass; the document's own
// names are counted. Later, the value tree and the XML writer look each property up among the
// names its element already holds.
class NameWork
{
public:
    // An element's name; its attributes follow.
    int64_t element(std::string_view name);
    int64_t attribute(std::string_view name);
    // The element's attributes are all read: the steps of looking each up among the others.
    int64_t endOfAttributes();

    // The names met so far, each counted once.
    int64_t distinctNames() const { return (int64_t)names.size(); }

private:
    int64_t pooled(std::string_view name, int& index);

    std::deque<std::string> names;
    std::unordered_map<std::string_view, int> indexOf;
    std::vector<int64_t> lastElementOf; // per name, the element that last held it
    int64_t elementNumber = 0;
    int64_t attributes = 0;
    int64_t distinctAttributes = 0;
};
