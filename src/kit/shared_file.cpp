/*
 * Runs a lock, read, change and write cycle on one file, starting over when the user asks for
 * another try. Each new pass makes its own lock and reads the file afresh, so `change` can run
 * more than once in one update and should work from the lines it is given.
 */
#include "kit/shared_file.h"

#include "kit/directory_lock.h"
#include "kit/disk_errors.h"

namespace qw::kit {
namespace {

// The page that offers another try, then the program's own screen.
bool TryAgain(Machine& machine,
              const SharedFileForm& form,
              std::string_view failure) {
  const bool again = AskToTryAgain(machine, failure, form.drive_line);
  // The program's screen follows either answer, before the caller acts on it.
  if (form.after_page) {
    form.after_page(again);
  }
  return again;
}

}  // namespace

SharedUpdate UpdateSharedFile(
    Machine& machine,
    const SharedFileForm& form,
    const std::function<std::optional<std::vector<std::string>>(
        const std::vector<std::string>& lines)>& change) {
  for (;;) {
    DirectoryLock lock(machine);
    if (const LockResult taken = lock.Take(); taken != LockResult::kTaken) {
      // Esc leaves also while another program holds the lock: one that
      // hangs holding it would otherwise keep this one waiting for good.
      if (!TryAgain(machine, form,
                    taken == LockResult::kBusy
                        ? std::string(form.in_use)
                        : CannotLockText(lock.Problem()))) {
        return SharedUpdate::kGivenUp;
      }
      continue;
    }
    std::vector<std::string> lines;
    const DiskResult read =
        ReadLines(machine.disk, form.name, lines, form.most_lines);
    // A missing file passes this test and reaches `change` as no lines, so the first write can
    // create it.
    if (read != DiskResult::kOk && read != DiskResult::kNotFound) {
      // The lock is let go before the error page, which may stand for a long time, so that other
      // terminals are not kept waiting.
      lock.Release();
      if (!form.unreadable_offers_retry) {
        ShowDiskError(machine, form.unreadable, form.drive_line);
        return SharedUpdate::kGivenUp;
      }
      if (!TryAgain(machine, form, form.unreadable)) {
        return SharedUpdate::kGivenUp;
      }
      continue;
    }
    const std::optional<std::vector<std::string>> changed = change(lines);
    if (!changed) {
      return SharedUpdate::kUnchanged;
    }
    if (form.write_retries_step) {
      std::vector<std::string> text;
      for (const std::string& line : *changed) {
        text.push_back(TextLine(line));
      }
      // Here `change` is not run again: only the write is repeated, with the same text.
      return WriteUnlessGivenUp(machine, form.name, text, form.unwritable,
                                form.drive_line)
                 ? SharedUpdate::kWritten
                 : SharedUpdate::kGivenUp;
    }
    if (WriteLines(machine.disk, form.name, *changed) == DiskResult::kOk) {
      return SharedUpdate::kWritten;
    }
    // Another terminal may alter the file while the page stands, so the lines in hand are dropped
    // and the next pass reads it again.
    lock.Release();
    if (!TryAgain(machine, form, form.unwritable)) {
      return SharedUpdate::kGivenUp;
    }
  }
}

}  // namespace qw::kit
