#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace qw {

// Turns the bytes a terminal sends into the keys of the PC keyboard: code
// page 437 characters, and extended keys as 0 followed by the scan code. A
// complete escape sequence that names no key of the PC keyboard is one
// unknown extended key, which every program refuses.
// Pure: the caller passes in the time each batch of bytes arrived, so a lone
// Esc is told from the start of an escape sequence by a timeout alone.
class KeyParser {
 public:
  // `escape_timeout`: how long a lone ESC waits for a following byte before
  // it counts as the Esc key. `sequence_timeout`: how long a begun escape
  // sequence waits for its end before it is dropped.
  KeyParser(double escape_timeout, double sequence_timeout);

  // Takes in `bytes` that arrived at `now` and appends the finished keys.
  void Feed(std::string_view bytes, double now, std::deque<std::uint8_t>& keys);
  // Decides a sequence whose time is up at `now`.
  void Expire(double now, std::deque<std::uint8_t>& keys);
  // When Expire must next be called; infinity when nothing is waiting.
  double deadline() const;

 private:
  enum class State {
    kGround,
    kEscape,        // after ESC
    kControl,       // after ESC [
    kShift3,        // after ESC O
    kLinuxFunction  // after ESC [ [ (the Linux console's F1-F5)
  };

  void Take(std::uint8_t byte, double now, std::deque<std::uint8_t>& keys);
  void TakeText(std::uint8_t byte, double now, std::deque<std::uint8_t>& keys);
  void TakeControl(std::uint8_t byte, std::deque<std::uint8_t>& keys);
  void TakeShift3(std::uint8_t byte, std::deque<std::uint8_t>& keys);
  void TakeParameter(std::uint8_t byte);
  // The scan code of the finished sequence ESC [ ... `final_byte` or
  // ESC O ... `final_byte`: the key it names, the unknown key
  // (kScanNoCode), or 0 for a sequence that is no key.
  int ControlScan(std::uint8_t final_byte) const;
  int Shift3Scan(std::uint8_t final_byte) const;
  void Reset();

  double escape_timeout_;
  double sequence_timeout_;
  State state_ = State::kGround;
  double sequence_start_ = 0;
  // Parameter bytes of the sequence being read, and whether there were more
  // than are kept (such a sequence is read to its end and is the unknown
  // key).
  std::string parameters_;
  bool overflow_ = false;
  // The bytes so far of a UTF-8 character being put together, and whether
  // it came with an ESC, as Alt and that character.
  std::string character_;
  bool alt_character_ = false;
  // The "[" or "O" of the sequence being read came with its ESC.
  bool introducer_at_once_ = false;
  // CR LF counts as one Enter.
  bool after_cr_ = false;
  double cr_time_ = 0;
};

}  // namespace qw
