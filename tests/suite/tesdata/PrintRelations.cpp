// Prints the rows of the "Owned" table of docs/relations.md from the delete rules the dictionary declares;
// the last column, what the rows are, is the writer's.
#include <algorithm>
#include <iostream>
#include <vector>

#include "tests/suite/tesdata/RelationsTable.h"

int main()
{
    std::vector<const tespr::Ownership*> all;
    for (const tespr::Ownership& o : tespr::ownerships())
        all.push_back(&o);
    std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) {
        return std::tie(a->parent->table, a->child->table) < std::tie(b->parent->table, b->child->table);
    });
    for (const tespr::Ownership* o : all)
        std::cout << tespr::relations_table::rowOf(*o) << '\n';
}
