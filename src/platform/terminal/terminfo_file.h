#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qw {

// Where each capability read stands in a compiled entry's flags, numbers
// and strings: the fixed order of the terminfo library's term.h.
namespace terminfo {
inline constexpr int kGenericType = 6;           // gn
inline constexpr int kHardCopy = 7;              // hc
inline constexpr int kMaxColors = 13;            // colors
inline constexpr int kCursorAddress = 10;        // cup
inline constexpr int kEnterAltCharsetMode = 25;  // smacs
inline constexpr int kEnterCaMode = 28;          // smcup
inline constexpr int kExitAltCharsetMode = 38;   // rmacs
inline constexpr int kExitCaMode = 40;           // rmcup
inline constexpr int kEnaAcs = 155;              // enacs
}  // namespace terminfo

// One compiled terminfo entry (term(5)): the legacy format with 16-bit
// numbers and the extended-number one with 32-bit numbers. Only the
// standard capabilities are read; the extended ones that may follow are not
// needed.
class TerminfoEntry {
 public:
  // The most of a file that is read: the format's own limit on an entry.
  static constexpr std::size_t kLargest = 32768;

  // The entry held by `bytes`, or nullopt where they are none (a wrong
  // magic number, a header that is cut short or counts past the end).
  static std::optional<TerminfoEntry> Parse(std::string_view bytes);

  // False where the entry lacks the flag or cancels it.
  bool Flag(int index) const;
  // nullopt where the entry lacks the number or cancels it.
  std::optional<int> Number(int index) const;
  // The string's bytes as stored (padding and parameters uninterpreted);
  // nullopt where the entry lacks or cancels it, or where its offset leads
  // out of the string table or to a string without its terminating NUL.
  std::optional<std::string> String(int index) const;

 private:
  explicit TerminfoEntry(std::string_view bytes) : bytes_(bytes) {}
  int Short(std::size_t at) const;

  std::string bytes_;
  std::size_t flags_ = 0;  // where each section begins, and its count
  int flag_count_ = 0;
  std::size_t numbers_ = 0;
  int number_count_ = 0;
  int number_size_ = 2;  // bytes of a number: 2, or 4 in the extended form
  std::size_t strings_ = 0;
  int string_count_ = 0;
  std::size_t table_ = 0;
  std::size_t table_size_ = 0;
};

// The directories searched for an entry, first first, as the terminfo
// library searches them (terminfo(5)), from the environment's values (null
// or empty where unset): TERMINFO, then HOME's .terminfo, then each of
// TERMINFO_DIRS (an empty one meaning /etc/terminfo), then the system's.
std::vector<std::string> TerminfoDirectories(const char* terminfo,
                                             const char* home,
                                             const char* terminfo_dirs);

// The entry of the terminal `name` from the first of `directories` holding
// a regular file of that name that is an entry, under the name's first
// character or its two hexadecimal digits; nullopt where none does, and
// for a name that would lead out of the directory (empty, "." or "..", or
// with a "/"), which comes from outside and is no terminal's.
std::optional<TerminfoEntry> FindTerminfoEntry(
    std::string_view name,
    const std::vector<std::string>& directories);

}  // namespace qw
