#pragma once

#include "platform/machine.h"

namespace qw::kit {

// The corners of a box: its frame stands on these rows and columns.
struct Box {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// A frame of double or single lines in the current colours, drawn one
// character at a time clockwise from the top-left corner; the inside is left
// as it stands.
void DrawDoubleBox(Machine& machine, const Box& box);
void DrawSingleBox(Machine& machine, const Box& box);

}  // namespace qw::kit
