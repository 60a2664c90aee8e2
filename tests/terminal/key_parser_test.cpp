/*
 * Feeds byte batches, as a terminal would send them, to a KeyParser on made-up times and compares
 * the key bytes that come out. Tables of cases go through Check, which gives each case a parser of
 * its own; Run plays the case's steps into it, and Check then asks the same parser whether it
 * still waits for something. Because the time is passed in with each step, a timeout is tested
 * without sleeping. One test drives the parser by hand, since it looks at the deadline between
 * steps.
 */
#include "platform/terminal/key_parser.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qw {
namespace {

// How long a lone ESC stays undecided before it counts as the Esc key, in the unit of Step::time.
constexpr double kEscapeTimeout = 0.02;
// How long a begun sequence, such as ESC [ in one batch, may stay incomplete. It is much longer
// than the wait for a lone ESC, so the timed cases can tell which of the two applies.
constexpr double kSequenceTimeout = 0.5;

// ESC followed by `rest`; written so that a hex digit after \x1b cannot
// run into the escape.
std::string Esc(std::string_view rest = {}) {
  return "\x1b" + std::string(rest);
}

// One batch of bytes arriving at `time`; no bytes: only the time passes.
struct Step {
  double time;
  std::string bytes;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  // The bytes expected, in order. An extended key takes two entries, 0 and then its code, so {0,
  // 72, 0, 80} is two keys and {13, 13} is two as well.
  std::vector<int> keys;
};

// The parser is the caller's, so that its state after the last step can still be examined. Keys
// from all steps gather in one queue; a case therefore fixes their order but not which step gave
// them.
std::vector<int> Run(const std::vector<Step>& steps, KeyParser& parser) {
  std::deque<std::uint8_t> keys;
  for (const Step& step : steps) {
    if (step.bytes.empty()) {
      parser.Expire(step.time, keys);
    } else {
      parser.Feed(step.bytes, step.time, keys);
    }
  }
  return {keys.begin(), keys.end()};
}

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // A new parser for each case: a half-read sequence or a remembered CR must not reach the next
    // one.
    KeyParser parser(kEscapeTimeout, kSequenceTimeout);
    EXPECT_EQ(Run(c.steps, parser), c.keys) << c.name;
    // Every case ends with nothing left waiting.
    EXPECT_EQ(parser.deadline(), std::numeric_limits<double>::infinity())
        << c.name;
  }
}

// A whole batch at time 0.
std::vector<Step> At0(std::string bytes) {
  // No Expire follows the batch, so such a case passes only if the parser decides every byte
  // within Feed.
  return {{0, std::move(bytes)}};
}

// The expected codes are the PC's extended keys: 0, then the scan code. A terminal may send ESC [
// or ESC O for the same key depending on its mode, and Home and End have several numbers, so
// different sequences must meet in one code.
TEST(KeyParserTest, CursorAndEditingKeys) {
  Check({
      {"up", At0(Esc("[A")), {0, 72}},
      {"down", At0(Esc("[B")), {0, 80}},
      {"right", At0(Esc("[C")), {0, 77}},
      {"left", At0(Esc("[D")), {0, 75}},
      {"up, application mode", At0(Esc("OA")), {0, 72}},
      {"down, application mode", At0(Esc("OB")), {0, 80}},
      {"right, application mode", At0(Esc("OC")), {0, 77}},
      {"left, application mode", At0(Esc("OD")), {0, 75}},
      {"home", At0(Esc("[H")), {0, 71}},
      {"end", At0(Esc("[F")), {0, 79}},
      {"home 1~", At0(Esc("[1~")), {0, 71}},
      {"end 4~", At0(Esc("[4~")), {0, 79}},
      {"home rxvt", At0(Esc("[7~")), {0, 71}},
      {"end rxvt", At0(Esc("[8~")), {0, 79}},
      {"home SS3", At0(Esc("OH")), {0, 71}},
      {"end SS3", At0(Esc("OF")), {0, 79}},
      {"page up", At0(Esc("[5~")), {0, 73}},
      {"page down", At0(Esc("[6~")), {0, 81}},
      {"insert", At0(Esc("[2~")), {0, 82}},
      {"delete", At0(Esc("[3~")), {0, 83}},
  });
}

// F1 to F10 are 59 to 68, but F11 and F12 are 133 and 134. The numbers before ~ have gaps at 16
// and 22, so no single offset serves: 11 gives 59 and 15 gives 63, yet 17 gives 64, not 65. In the
// Linux console's form the second [ does not end the sequence; the letter after it does.
TEST(KeyParserTest, FunctionKeys) {
  Check({
      {"F1 SS3", At0(Esc("OP")), {0, 59}},
      {"F2 SS3", At0(Esc("OQ")), {0, 60}},
      {"F3 SS3", At0(Esc("OR")), {0, 61}},
      {"F4 SS3", At0(Esc("OS")), {0, 62}},
      {"F1 CSI", At0(Esc("[P")), {0, 59}},
      {"F1 11~", At0(Esc("[11~")), {0, 59}},
      {"F2 12~", At0(Esc("[12~")), {0, 60}},
      {"F3 13~", At0(Esc("[13~")), {0, 61}},
      {"F4 14~", At0(Esc("[14~")), {0, 62}},
      {"F5 15~", At0(Esc("[15~")), {0, 63}},
      {"F6 17~", At0(Esc("[17~")), {0, 64}},
      {"F7 18~", At0(Esc("[18~")), {0, 65}},
      {"F8 19~", At0(Esc("[19~")), {0, 66}},
      {"F9 20~", At0(Esc("[20~")), {0, 67}},
      {"F10 21~", At0(Esc("[21~")), {0, 68}},
      {"F11 23~", At0(Esc("[23~")), {0, 133}},
      {"F12 24~", At0(Esc("[24~")), {0, 134}},
      {"F1 Linux console", At0(Esc("[[A")), {0, 59}},
      {"F5 Linux console", At0(Esc("[[E")), {0, 63}},
      {"F12 then a key", At0(Esc("[24~") + "x"), {0, 134, 'x'}},
  });
}

TEST(KeyParserTest, ModifiedFunctionKeysGiveThePcKeyboardsCodes) {
  // F1 to F10 start at 84 with Shift, 94 with Ctrl and 104 with Alt. For ctrl-shift-F3 the
  // parameter is 6; less 1 that is 5, Ctrl 4 and Shift 1; Ctrl wins, and 94 + 2 = 96. Parameter 9
  // leaves 8, Meta, which counts as Alt: 104 + 1 = 105 for F2. F11 and F12 have pairs of their own
  // from 135 on.
  Check({
      // xterm: the modifier parameter is 1 + Shift 1, Alt 2, Ctrl 4.
      {"shift-F1", At0(Esc("[1;2P")), {0, 84}},
      {"shift-F4", At0(Esc("[1;2S")), {0, 87}},
      {"shift-F5", At0(Esc("[15;2~")), {0, 88}},
      {"shift-F10", At0(Esc("[21;2~")), {0, 93}},
      {"ctrl-F1", At0(Esc("[1;5P")), {0, 94}},
      {"ctrl-F10", At0(Esc("[21;5~")), {0, 103}},
      {"alt-F1", At0(Esc("[1;3P")), {0, 104}},
      {"alt-F10", At0(Esc("[21;3~")), {0, 113}},
      {"meta-F2 as alt", At0(Esc("[1;9Q")), {0, 105}},
      {"shift-F11", At0(Esc("[23;2~")), {0, 135}},
      {"shift-F12", At0(Esc("[24;2~")), {0, 136}},
      {"ctrl-F11", At0(Esc("[23;5~")), {0, 137}},
      {"ctrl-F12", At0(Esc("[24;5~")), {0, 138}},
      {"alt-F11", At0(Esc("[23;3~")), {0, 139}},
      {"alt-F12", At0(Esc("[24;3~")), {0, 140}},
      // Held together, Alt counts before Ctrl and Ctrl before Shift.
      {"ctrl-shift-F3", At0(Esc("[1;6R")), {0, 96}},
      {"ctrl-alt-F6", At0(Esc("[17;7~")), {0, 109}},
      {"shift-alt-ctrl-F12", At0(Esc("[24;8~")), {0, 140}},
      // Older terminals: the modifier as the one parameter of ESC O.
      {"shift-F1 SS3", At0(Esc("O2P")), {0, 84}},
      {"ctrl-F4 SS3", At0(Esc("O5S")), {0, 97}},
      // rxvt and the Linux console: Shift-F3 to Shift-F10 are F13 to F20.
      {"shift-F3 25~", At0(Esc("[25~")), {0, 86}},
      {"shift-F4 26~", At0(Esc("[26~")), {0, 87}},
      {"shift-F5 28~", At0(Esc("[28~")), {0, 88}},
      {"shift-F6 29~", At0(Esc("[29~")), {0, 89}},
      {"shift-F7 31~", At0(Esc("[31~")), {0, 90}},
      {"shift-F8 32~", At0(Esc("[32~")), {0, 91}},
      {"shift-F9 33~", At0(Esc("[33~")), {0, 92}},
      {"shift-F10 34~", At0(Esc("[34~")), {0, 93}},
      // rxvt: ^ is Ctrl, $ Shift, @ Ctrl and Shift.
      {"rxvt ctrl-F1", At0(Esc("[11^")), {0, 94}},
      {"rxvt shift-F11", At0(Esc("[23$")), {0, 135}},
      {"rxvt ctrl-shift-F12", At0(Esc("[24@")), {0, 138}},
  });
}

TEST(KeyParserTest, ModifiedCursorAndEditingKeysGiveThePlainKey) {
  // The modifier has to be read and then ignored, not taken for an unknown key. Tab is the
  // exception: with Shift it becomes the extended key 15, where plain Tab is the single byte 9.
  Check({
      {"ctrl-up", At0(Esc("[1;5A")), {0, 72}},
      {"shift-end", At0(Esc("[1;2F")), {0, 79}},
      {"alt-page-up", At0(Esc("[5;3~")), {0, 73}},
      {"ctrl-delete", At0(Esc("[3;5~")), {0, 83}},
      {"rxvt shift-page-up", At0(Esc("[5$")), {0, 73}},
      {"rxvt ctrl-page-down", At0(Esc("[6^")), {0, 81}},
      {"rxvt ctrl-shift-insert", At0(Esc("[2@")), {0, 82}},
      {"rxvt ctrl-up", At0(Esc("Oa")), {0, 72}},
      {"rxvt shift-left", At0(Esc("[d")), {0, 75}},
      {"shift-tab", At0(Esc("[Z")), {0, 15}},
      {"ctrl-shift-tab", At0(Esc("[1;6Z")), {0, 15}},
  });
}

// Any other complete sequence is one unknown key; a terminal's report and
// the marks around pasted text are none.
TEST(KeyParserTest, UnknownSequencesAreOneUnknownKey) {
  // {0, 255} stands for an unknown key, and {} for input that gives no key. The sequence must be
  // consumed to its final byte, or its tail would come out as typed text; the 'b' after the very
  // long one checks this. A marker such as ? changes the outcome: ESC [ 5 ~ is Page Up, but ESC [
  // ? 5 ~ gives nothing. A control character that breaks off a sequence discards it but still
  // counts itself.
  Check({
      {"F13 of a VT keyboard", At0(Esc("[27~")), {0, 255}},
      {"unknown number", At0(Esc("[99~")), {0, 255}},
      {"no number", At0(Esc("[~")), {0, 255}},
      {"unknown final", At0(Esc("[q")), {0, 255}},
      {"keypad centre", At0(Esc("[E")), {0, 255}},
      {"key with a code point", At0(Esc("[97;5u")), {0, 255}},
      {"sub-parameters", At0(Esc("[1:2A")), {0, 255}},
      {"modifier out of range", At0(Esc("[1;17P")), {0, 255}},
      {"modifier zero", At0(Esc("[15;0~")), {0, 255}},
      {"unknown SS3", At0(Esc("OZ")), {0, 255}},
      {"SS3 with two parameters", At0(Esc("O1;2P")), {0, 255}},
      {"keypad key with a parameter", At0(Esc("O2p")), {0, 255}},
      {"unknown Linux function", At0(Esc("[[Z")), {0, 255}},
      {"very long",
       At0(Esc("[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15A") + "b"),
       {0, 255, 'b'}},
      {"two unknown keys", At0(Esc("[99~") + Esc("OZ")), {0, 255, 0, 255}},
      {"mouse report", At0(Esc("[<0;12;5M")), {}},
      {"device attributes", At0(Esc("[?1;2c")), {}},
      {"private marker with tilde", At0(Esc("[?5~")), {}},
      {"bracketed paste", At0(Esc("[200~") + "a" + Esc("[201~")), {'a'}},
      {"two keys in one batch", At0(Esc("[A") + Esc("OB")), {0, 72, 0, 80}},
      {"control character breaks off a sequence", At0(Esc("[1") + "\r"), {13}},
      {"escape breaks off a sequence", At0(Esc("[1") + Esc("[C")), {0, 77}},
      {"a character breaks off a Linux function", At0(Esc("[[") + "\r"), {13}},
  });
}

TEST(KeyParserTest, ControlKeys) {
  // CR must be remembered so that an LF right after it adds no second Enter, while LF then CR
  // gives two. NUL is dropped because 0 opens an extended key: passed on, it would turn the 'b'
  // after it into a scan code. The keypad letters expected here lie 64 above their characters, 'p'
  // (112) for '0' (48) and 'M' (77) for Enter (13), except X for '='.
  Check({
      {"backspace DEL", At0("\x7f"), {8}},
      {"backspace BS", At0("\b"), {8}},
      {"enter CR", At0("\r"), {13}},
      {"enter LF", At0("\n"), {13}},
      {"CR LF is one enter", At0("\r\n"), {13}},
      {"two enters", At0("\r\r"), {13, 13}},
      {"LF CR is two", At0("\n\r"), {13, 13}},
      {"tab", At0("\t"), {9}},
      {"ctrl-a", At0("\x01"), {1}},
      {"NUL is dropped", At0(std::string("a\0b", 3)), {'a', 'b'}},
      {"keypad enter", At0(Esc("OM")), {13}},
      {"keypad digit", At0(Esc("Op")), {'0'}},
      {"keypad star", At0(Esc("Oj")), {'*'}},
      {"keypad plus", At0(Esc("Ok")), {'+'}},
      {"keypad minus", At0(Esc("Om")), {'-'}},
      {"keypad point", At0(Esc("On")), {'.'}},
      {"keypad slash", At0(Esc("Oo")), {'/'}},
      {"keypad nine", At0(Esc("Oy")), {'9'}},
      {"keypad equals", At0(Esc("OX")), {'='}},
  });
}

TEST(KeyParserTest, TextIsDecodedToCodePage437) {
  // A valid character without a code gives {0, 255}, but malformed bytes give nothing, so a typed
  // U+FFFD must stay distinct from a decoding error. The byte that reveals a character cut short
  // is kept, as the 'x' after \xc3. Overlong forms may not stand in for keys: \xe0\x80\x8d would
  // decode to 13, Enter. The literal before "b" is split because b is a hex digit and would run
  // into \xac.
  Check({
      {"ascii", At0("Hello"), {'H', 'e', 'l', 'l', 'o'}},
      {"e acute", At0("\xc3\xa9"), {130}},
      {"pound", At0("\xc2\xa3"), {156}},
      {"shade block", At0("\xe2\x96\x91"), {176}},
      // A character without a code is a key no program accepts.
      {"euro has no code",
       At0("a\xe2\x82\xac"
           "b"),
       {'a', 0, 255, 'b'}},
      {"emoji has no code", At0("\xf0\x9f\x98\x80"), {0, 255}},
      {"replacement character typed", At0("\xef\xbf\xbd"), {0, 255}},
      {"stray continuation byte", At0("\x80x"), {'x'}},
      {"character cut short", At0("\xc3x"), {'x'}},
      {"overlong form", At0("\xc0\xaf"), {}},
      {"overlong Enter",
       At0("\xe0\x80\x8d"
           "x"),
       {'x'}},
      {"overlong Esc", At0("\xf0\x80\x80\x9b"), {}},
      {"split across batches", {{0, "\xc3"}, {0.001, "\xa9"}}, {130}},
  });
}

TEST(KeyParserTest, LoneEscapeIsDecidedByTheTimeout) {
  KeyParser parser(kEscapeTimeout, kSequenceTimeout);
  std::deque<std::uint8_t> keys;
  // Arriving at 1.0 rather than 0 shows that the deadline is counted from the ESC's own time.
  parser.Feed(Esc(), 1.0, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_DOUBLE_EQ(parser.deadline(), 1.0 + kEscapeTimeout);
  parser.Expire(1.0 + kEscapeTimeout / 2, keys);
  EXPECT_TRUE(keys.empty());
  // The deadline itself is already late enough: a caller that waits until deadline() and passes
  // that time to Expire gets the key.
  parser.Expire(1.0 + kEscapeTimeout, keys);
  EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), std::vector<int>{27});
}

// Arrival in one batch separates Alt from Esc: ESC and 'n' together are an Alt key, but an 'n'
// 0.005 later is Esc and then 'n', though the timeout has not passed. Only [ or O may still
// continue an ESC from an earlier batch. If nothing completes it, ESC [ from one batch becomes Alt
// and [, from two batches Esc and [, and a sequence that already has parameters is dropped.
TEST(KeyParserTest, TimedSequences) {
  // 0.04: past the wait for a lone ESC, well within the one for a sequence.
  const double late = kEscapeTimeout * 2;
  // In "escape, then a key after the timeout" no Expire comes between, so Feed has to settle the
  // overdue ESC before it reads the new bytes. In "esc, then [ soon after" the [ arrives at 0.005
  // and must be settled by 0.5, so its wait cannot be a full kSequenceTimeout from its own
  // arrival, which would end at 0.505.
  Check({
      {"escape, then expiry", {{0, Esc()}, {late, ""}}, {27}},
      {"sequence split in time",
       {{0, Esc()}, {0.005, "["}, {0.01, "A"}},
       {0, 72}},
      {"escape, then a key after the timeout",
       {{0, Esc()}, {late, "[A"}},
       {27, '[', 'A'}},
      {"escape twice", {{0, Esc() + Esc()}, {late, ""}}, {27, 27}},
      // Alt and a letter or digit is the PC's extended Alt key, not Esc.
      {"alt and a letter", At0(Esc("x")), {0, 45}},
      {"alt and a capital", At0(Esc("Q")), {0, 16}},
      {"alt and a digit", At0(Esc("1")), {0, 120}},
      {"alt and zero", At0(Esc("0")), {0, 129}},
      // So is Alt and any other printable character: the PC's scan code of
      // its key, shifted or not, never Esc and then the character.
      {"alt and a comma", At0(Esc(",")), {0, 51}},
      {"alt and a full stop", At0(Esc(".")), {0, 52}},
      {"alt and a shifted comma", At0(Esc("<")), {0, 51}},
      {"alt and a shifted digit", At0(Esc("!")), {0, 120}},
      {"alt and minus", At0(Esc("-")), {0, 130}},
      {"alt and a quote", At0(Esc("'")), {0, 40}},
      {"alt and a backslash", At0(Esc("\\")), {0, 43}},
      {"alt and a blank", At0(Esc(" ")), {0, 57}},
      {"alt and a letter beyond ASCII",
       At0(Esc("\xc3\xa9") + "x"),
       {0, 255, 'x'}},
      {"alt and a character cut short", At0(Esc("\xc3") + "x"), {'x'}},
      {"esc, then a letter soon after", {{0, Esc()}, {0.005, "n"}}, {27, 'n'}},
      {"esc, then a comma soon after", {{0, Esc()}, {0.005, ","}}, {27, ','}},
      {"esc, then a letter beyond ASCII soon after",
       {{0, Esc()}, {0.005, "\xc3\xa9"}},
       {27, 130}},
      {"alt and [ with nothing after",
       {{0, Esc("[")}, {kSequenceTimeout, ""}},
       {0, 26}},
      {"alt and O with nothing after",
       {{0, Esc("O")}, {kSequenceTimeout, ""}},
       {0, 24}},
      {"esc, then [ soon after",
       {{0, Esc()}, {0.005, "["}, {kSequenceTimeout, ""}},
       {27, '['}},
      {"sequence cut off is dropped",
       {{0, Esc("[1;")}, {kSequenceTimeout, ""}},
       {}},
      {"CR, LF much later", {{0, "\r"}, {1.0, "\n"}}, {13, 13}},
  });
}

}  // namespace
}  // namespace qw
