// The reader of compiled terminfo entries over any file content: whatever
// it gives lies inside the bytes it was given.
//
// Input: the bytes of a file named like the terminal's entry.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/terminal/terminfo_file.h"

namespace {

// Past the largest counts of today's library, and below them.
constexpr int kIndices = 500;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<qw::TerminfoEntry> entry =
      qw::TerminfoEntry::Parse(bytes);
  if (!entry) {
    return 0;
  }
  FUZZ_CHECK(size >= 12);
  for (int index = -1; index <= kIndices; ++index) {
    entry->Flag(index);
    const std::optional<int> number = entry->Number(index);
    FUZZ_CHECK(!number || *number >= 0);
    const std::optional<std::string> text = entry->String(index);
    if (text) {
      // A string is stored with its NUL, in the bytes given.
      FUZZ_CHECK(text->find('\0') == std::string::npos);
      FUZZ_CHECK(bytes.find(std::string(*text) + '\0') !=
                 std::string_view::npos);
    }
  }
  // What follows the standard capabilities does not change them.
  const std::optional<qw::TerminfoEntry> longer =
      qw::TerminfoEntry::Parse(std::string(bytes) + "\xff\xff");
  FUZZ_CHECK(longer);
  for (int index = 0; index <= kIndices; ++index) {
    FUZZ_CHECK(longer->Flag(index) == entry->Flag(index));
    FUZZ_CHECK(longer->Number(index) == entry->Number(index));
    FUZZ_CHECK(longer->String(index) == entry->String(index));
  }
  return 0;
}
