#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw::kit {

// UTF-8 texts measured in screen cells, one a character as the screen
// prints them: a byte that starts no character takes a cell of its own.

// How many screen cells a UTF-8 text takes.
int CellWidth(std::string_view utf8);
// The first `cells` characters of a UTF-8 text (all of it when it is
// shorter), cut between characters: a text built from a name stays within
// its row.
std::string FitToCells(std::string_view utf8, int cells);
// As much of a UTF-8 text as stands on its row from `column`: what would run
// past column 80 is cut off.
std::string_view FitToRow(int column, std::string_view utf8);
// A sentence that names a student, written from `column`: `before`, the
// name and `after`, the name cut so that the sentence ends within its row.
// A long name never wraps into the rows below, which hold texts of their
// own; every page that puts a name in a sentence follows this one rule.
std::string SentenceWithName(int column,
                             std::string_view before,
                             std::string_view name,
                             std::string_view after);
// A UTF-8 text on as many rows of `cells` as it needs, broken at blanks
// (the blank dropped); a word longer than a row is broken where the row
// ends.
std::vector<std::string> WrapToRows(std::string_view utf8, int cells);

}  // namespace qw::kit
