#pragma once

#include <span>
#include <string_view>

namespace qw::typing {

// The lesson menu of a unit, as UNIT1, UNIT2 and UNIT3 draw it: a single-line
// box from row 1, column 11 to row `box_bottom`, column 70 with the title on
// its top edge; the items "[i] text" in colour 11 two rows apart from row 4,
// column 28, a smiling face at column 24 beside each lesson whose status
// element is set; the legend and the prompt line. The last item leads back
// to the course menu and has no element.
struct UnitMenu {
  std::span<const std::string_view> items;
  int first_element;  // the status element of item 1
  int box_bottom;
  int title_column;
  std::string_view title;
  int legend_row;
  int prompt_row;
  // Items 2 to this one want every item before them done; 0 when none do.
  int last_needing_earlier = 0;
};

}  // namespace qw::typing
