// Orders by any columns of a file, as a list's column headers name them ("+UPPER(PRS:STATENAME),-PRS:RATE"),
// the field labels that tie a list's columns to the file's columns, and what a form asks of a file's keys:
// the part of a file's list and form that needs no record type.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Database.h"

namespace tespr {

// The column a field label names ("PRS:StateName"; the file's prefix may be left off); -1 when none.
int labelledColumn(const Schema& s, std::string_view label);
// The label of the field whose first element starts at a byte offset of the C++ record; blank when none.
std::string fieldLabelAt(const Schema& s, std::size_t offset);
// The order an expression names: elements separated by commas, each a sign ('-' descending), then a label
// or UPPER(label) for text compared without regard to case. Nothing when an element names no column.
std::optional<std::vector<OrderPart>> parseColumnOrder(const Schema& s, std::string_view expression);

// Whether a blank row is safe to store: every unique key holds an auto-numbered column (a unique state
// code or deduction number left blank would collide with the next user's blank row), and some key numbers.
bool numbersNewRows(const Schema& s);
// The label ("PRS:StateID") of the first column of a unique key the record leaves blank, other than an
// auto-numbered one; nothing when every such column is filled.
std::optional<std::string> missingKeyColumn(const Schema& s, const void* record);

} // namespace tespr
