#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace qw::kit {

// How a program updates a file that other terminals share (the roster, the
// TOP 10 lists): the headings of its error pages, its drive line, and how
// it tries again.
struct SharedFileForm {
  std::string_view name;
  std::size_t most_lines;
  // The headings of the error pages: another terminal holds the lock; the
  // file cannot be read again; it cannot be written.
  std::string_view in_use;
  std::string_view unreadable;
  std::string_view unwritable;
  std::string_view drive_line;
  // A file that cannot be read again: true, its page offers another try or
  // Esc; false, its page waits for any key and the update is given up.
  bool unreadable_offers_retry = true;
  // A failed write: true, the failed step is tried again, the lock held;
  // false, the lock is let go and the whole update begins again, reading
  // the file afresh.
  bool write_retries_step = false;
  // The program's own screen after each page that offers another try, with
  // whether the student asked for one.
  std::function<void(bool again)> after_page{};
};

// What became of an update.
enum class SharedUpdate {
  kWritten,
  kUnchanged,  // the change wrote nothing
  kGivenUp,    // Esc on an error page, or the file could not be read
};

// Lock, read again, change, write: the course directory's lock is taken
// (behind the in-use and cannot-lock pages), the file read again under it
// (a missing file is no lines), `change` given its lines, and the lines it
// returns (without their line ends) written whole before the lock is let
// go. A file that is there
// but cannot be read is never written over. `change` returns nothing to
// leave the file as it is; it runs with the lock held, and may itself write
// other files that go with the change.
SharedUpdate UpdateSharedFile(
    Machine& machine,
    const SharedFileForm& form,
    const std::function<std::optional<std::vector<std::string>>(
        const std::vector<std::string>& lines)>& change);

}  // namespace qw::kit
