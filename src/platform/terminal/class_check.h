#pragma once

#include <string>

namespace qw {

// What `quillowick --check` finds: whether this user can take part in a
// class at `directory`, told line by line, with what to run to mend each
// thing that is not right. Nothing is made or changed.
struct ClassCheck {
  bool ok = false;
  std::string text;
};
ClassCheck CheckClassDirectory(const std::string& directory);

}  // namespace qw
