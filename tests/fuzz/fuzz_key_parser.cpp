// The key parser and the UTF-8 and code page 437 conversions it uses, over
// any bytes a terminal could send, in batches at any times.
//
// Input: batches, each a control byte and up to 15 bytes. The control byte's
// low four bits are the batch's length (0: only time passes, and the parser
// is asked to decide what is waiting); its high four bits pick how long after
// the previous batch it arrives, around the parser's timeouts.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/terminal/key_parser.h"

namespace {

constexpr double kEscapeTimeout = 0.02;
constexpr double kSequenceTimeout = 0.5;
constexpr double kGaps[16] = {0,     0,    0.001, 0.005, 0.0199, 0.02,
                              0.021, 0.03, 0.1,   0.25,  0.4999, 0.5,
                              0.501, 1,    10,    0};

// The scan codes the parser may give after a 0: cursor and editing keys,
// Shift-Tab, F1-F12 plain and with Shift, Ctrl or Alt, Alt with a letter, a
// digit, a punctuation key or the space bar, and the unknown key (a
// character that has no code page 437 code, a sequence that names no key).
bool KnownScanCode(int scan) {
  return (scan >= 59 && scan <= 68) || scan == 71 || scan == 72 || scan == 73 ||
         scan == 75 || scan == 77 || scan == 79 || scan == 80 || scan == 81 ||
         scan == 82 || scan == 83 || scan == 15 ||
         (scan >= 84 && scan <= 113) || (scan >= 133 && scan <= 140) ||
         (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) ||
         (scan >= 44 && scan <= 53) || (scan >= 120 && scan <= 131) ||
         (scan >= 26 && scan <= 27) || (scan >= 39 && scan <= 41) ||
         scan == 43 || scan == 57 || scan == qw::kScanNoCode;
}

// Every 0 is followed by a known scan code: no key is half an extended key.
// Checks the keys from `checked` on; returns where the check ended.
std::size_t CheckKeys(const std::deque<std::uint8_t>& keys,
                      std::size_t checked) {
  for (std::size_t i = checked; i < keys.size(); ++i) {
    if (keys[i] == 0) {
      FUZZ_CHECK(i + 1 < keys.size());
      FUZZ_CHECK(KnownScanCode(keys[i + 1]));
      ++i;
    }
  }
  return keys.size();
}

struct Batch {
  double time;
  std::string bytes;  // empty: only time passes
};

std::deque<std::uint8_t> Parse(const std::vector<Batch>& batches,
                               bool byte_by_byte) {
  qw::KeyParser parser(kEscapeTimeout, kSequenceTimeout);
  std::deque<std::uint8_t> keys;
  std::size_t checked = 0;
  for (const Batch& batch : batches) {
    if (batch.bytes.empty()) {
      parser.Expire(batch.time, keys);
    } else if (byte_by_byte) {
      for (char c : batch.bytes) {
        parser.Feed(std::string_view(&c, 1), batch.time, keys);
      }
    } else {
      parser.Feed(batch.bytes, batch.time, keys);
    }
    // Whatever waits is decided later than now, and what is out is whole.
    FUZZ_CHECK(parser.deadline() > batch.time);
    checked = CheckKeys(keys, checked);
  }
  // Once its time is up nothing is left waiting.
  const double deadline = parser.deadline();
  if (deadline != std::numeric_limits<double>::infinity()) {
    parser.Expire(deadline, keys);
  }
  FUZZ_CHECK(parser.deadline() == std::numeric_limits<double>::infinity());
  CheckKeys(keys, checked);
  return keys;
}

void CheckUtf8(std::string_view text) {
  while (!text.empty()) {
    char32_t character = 0;
    const int length = qw::DecodeUtf8(text, character);
    FUZZ_CHECK(length >= 1 && length <= 4);
    FUZZ_CHECK(static_cast<std::size_t>(length) <= text.size());
    FUZZ_CHECK(character <= 0x10FFFF);
    FUZZ_CHECK(character < 0xD800 || character > 0xDFFF);
    const std::string_view taken = text.substr(0, length);
    if (character != 0xFFFD || taken == "\xEF\xBF\xBD") {
      // A well-formed character encodes back to the bytes it came from.
      std::string again;
      qw::AppendUtf8(again, character);
      FUZZ_CHECK(again == taken);
      FUZZ_CHECK(qw::Utf8Length(static_cast<unsigned char>(text[0])) == length);
    } else {
      FUZZ_CHECK(length == 1);
    }
    const int code = qw::UnicodeToCp437(character);
    FUZZ_CHECK(code >= -1 && code <= 255);
    if (code >= 0) {
      // A code's own glyph has that code (look-alikes share it).
      FUZZ_CHECK(qw::UnicodeToCp437(qw::Cp437ToUnicode(
                     static_cast<unsigned char>(code))) == code);
    }
    text.remove_prefix(length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckUtf8(input);
  // One code for each character, "?" for those without one.
  std::size_t characters = 0;
  for (std::string_view rest = input; !rest.empty(); ++characters) {
    char32_t character = 0;
    rest.remove_prefix(qw::DecodeUtf8(rest, character));
  }
  FUZZ_CHECK(qw::ToCp437(input).size() == characters);

  std::vector<Batch> batches;
  double time = 0;
  for (std::size_t at = 0; at < size;) {
    const std::uint8_t control = data[at++];
    time += kGaps[control >> 4];
    const std::size_t length = std::min<std::size_t>(control & 15, size - at);
    batches.push_back({time, std::string(input.substr(at, length))});
    at += length;
  }
  // Bytes that arrive together give the same keys however they are read.
  FUZZ_CHECK(Parse(batches, false) == Parse(batches, true));
  return 0;
}
