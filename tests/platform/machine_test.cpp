/*
 * Exercises the machine layer (keyboard, clock, screen, speaker, random numbers, disk and
 * calendar) with no real hardware. Tests that need a machine build their own HeadlessMachine,
 * script key presses on it, call the program-facing objects under box.machine, then check what
 * box.backend and box.disk recorded. Time is virtual: it moves when the program pauses, waits for
 * a key or plays a tone, so times can be checked to a fraction of a tick. Timed keys arrive at
 * their moment, while untimed keys and steps are handed over as the program waits for them. A wait
 * that the script can't end throws instead of hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace qw {
namespace {

using headless::HeadlessMachine;

TEST(Keyboard, ExtendedKeysArriveWholeOrAsTwoCharacters) {
  HeadlessMachine box;
  box.PressExtended(kScanUp);
  box.PressExtended(kScanDown);
  box.Type("a");
  // ReadKey takes an extended key in one piece. ReadChar splits it over two calls, first 0 and
  // then the scan code, so Down reads as 0 and 80.
  const Key up = box.machine.keyboard.ReadKey();
  EXPECT_TRUE(up.extended());
  EXPECT_EQ(up.last(), 72);
  EXPECT_EQ(box.machine.keyboard.ReadChar(), 0);
  EXPECT_EQ(box.machine.keyboard.ReadChar(), 80);
  EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('a'));
  EXPECT_THROW(box.machine.keyboard.ReadKey(), headless::ScriptEnded);
}

TEST(Keyboard, KeysTypedDuringAPauseWaitInTheBufferUntilFlushed) {
  HeadlessMachine box;
  box.TypeAt(0.5, "x");
  box.TypeAt(1.5, "y");
  // The pause runs from 0 to 1, so "x" at 0.5 lands in the buffer and "y" at 1.5 is still to come.
  box.machine.clock.Pause(1);
  EXPECT_DOUBLE_EQ(box.machine.clock.Now(), 1.0);
  EXPECT_TRUE(box.machine.keyboard.KeyWaiting());
  box.machine.keyboard.Flush();
  EXPECT_FALSE(box.machine.keyboard.KeyWaiting());
  // A key still to come is not flushed.
  EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('y'));
  // The read waited by moving the clock to the moment of the key and no further.
  EXPECT_DOUBLE_EQ(box.machine.clock.Now(), 1.5);
}

TEST(Keyboard, FlushKeepsKeysTheScriptPressesLater) {
  HeadlessMachine box;
  box.Type("k");
  // An untimed key is not in the buffer until the program waits for one, so the flush finds
  // nothing to discard.
  box.machine.keyboard.Flush();
  EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('k'));
}

// The keys waiting, each as its codes.
std::vector<std::vector<int>> KeysWaiting(HeadlessMachine& box) {
  std::vector<std::vector<int>> keys;
  // Reading takes the keys out, so a second call gives only what has arrived since.
  while (box.machine.keyboard.KeyWaiting()) {
    const Key key = box.machine.keyboard.ReadKey();
    keys.push_back(key.extended() ? std::vector<int>{0, key.scan}
                                  : std::vector<int>{key.code});
  }
  return keys;
}

// The keyboard's own beeps for keys refused by a full buffer: tunes handed
// to the sound output by the keyboard, the machine's speaker playing none.
int FullBufferBeeps(const HeadlessMachine& box) {
  return static_cast<int>(box.backend.tunes.size());
}

TEST(Keyboard, TypeAheadHoldsFifteenKeysAndRefusesTheRestWithOneBeep) {
  struct Case {
    const char* name;
    int extended;    // extended keys typed first (Up)
    int characters;  // then characters ('a', 'b', ...)
    int beeps;
  };
  // In the last case 20 keys arrive at once: the ten Ups and "a" to "e" fill the fifteen places,
  // and the other five are refused with a single beep. One burst beeps once, whether it is one key
  // too long or thousands.
  const Case cases[] = {
      {"fifteen fit", 0, 15, 0},
      {"the sixteenth is refused", 0, 16, 1},
      {"a paste of ten thousand", 0, 10000, 1},
      {"an extended key is one key", 10, 10, 1},
  };
  for (const Case& c : cases) {
    HeadlessMachine box;
    std::vector<std::vector<int>> typed;
    for (int i = 0; i < c.extended; ++i) {
      box.PressExtendedAt(0.5, kScanUp);
      typed.push_back({0, kScanUp});
    }
    std::string text;
    for (int i = 0; i < c.characters; ++i) {
      text += static_cast<char>('a' + i % 26);
      typed.push_back({'a' + i % 26});
    }
    box.TypeAt(0.5, text);
    box.machine.clock.Pause(1);
    // The keys that came first are the ones kept. The minimum stops resize from padding a shorter
    // list with empty entries.
    typed.resize(std::min<std::size_t>(typed.size(), kTypeAhead));
    EXPECT_EQ(KeysWaiting(box), typed) << c.name;
    EXPECT_EQ(FullBufferBeeps(box), c.beeps) << c.name;
    EXPECT_EQ(box.backend.bells, 0) << c.name;
  }
}

TEST(Keyboard, EachKeyTypedIntoAFullBufferBeeps) {
  HeadlessMachine box;
  Keyboard& keyboard = box.machine.keyboard;
  // Fifteen of the twenty are held. The five refused arrive at the same moment and share one beep.
  box.TypeAt(0.5, std::string(20, 'x'));
  box.machine.clock.Pause(1);
  EXPECT_EQ(FullBufferBeeps(box), 1);
  // Still full: a key typed later beeps again, as on the PC.
  box.TypeAt(1.5, "v");
  box.machine.clock.Pause(1);
  EXPECT_EQ(FullBufferBeeps(box), 2);
  // A key read makes room: "y" is taken in, "z" refused.
  EXPECT_TRUE(keyboard.ReadKey().Is('x'));
  box.TypeAt(2.5, "yz");
  box.machine.clock.Pause(1);
  EXPECT_EQ(FullBufferBeeps(box), 3);
  // One of the fifteen "x" was read, so fourteen remain in front of the "y" that took the free
  // place.
  std::vector<std::vector<int>> expected(14, {'x'});
  expected.push_back({'y'});
  EXPECT_EQ(KeysWaiting(box), expected);
}

TEST(Keyboard, WithoutSoundAFullBufferRingsTheBell) {
  HeadlessMachine box;
  // With no sound output the refusal goes to the terminal bell instead of a tune, still once for
  // the whole burst.
  box.backend.audible = false;
  box.TypeAt(0.5, std::string(20, 'x'));
  box.machine.clock.Pause(1);
  EXPECT_EQ(box.backend.bells, 1);
  EXPECT_EQ(FullBufferBeeps(box), 0);
}

TEST(Keyboard, AReadWithMoreRoomHoldsMoreOfAPasteThenTheBufferIsFifteenAgain) {
  HeadlessMachine box;
  Keyboard& keyboard = box.machine.keyboard;
  box.TypeAt(0, std::string(30, 'x'));
  // For this read the buffer takes 25 of the 30 keys and refuses five with one beep. The read
  // removes one, which leaves 24.
  EXPECT_TRUE(keyboard.ReadKey(/*room=*/25).Is('x'));
  EXPECT_EQ(FullBufferBeeps(box), 1);
  // 24 wait; nothing more is taken in until the buffer is below fifteen.
  box.TypeAt(0, "y");
  box.machine.clock.Pause(1);
  // Keys already held above the usual limit are kept, not cut back to fifteen; only new ones are
  // refused.
  EXPECT_EQ(KeysWaiting(box).size(), 24u);
  EXPECT_EQ(FullBufferBeeps(box), 2);
}

TEST(Keyboard, AHalfReadExtendedKeyHasLeftTheBuffer) {
  HeadlessMachine box;
  Keyboard& keyboard = box.machine.keyboard;
  box.PressExtendedAt(0.5, kScanDown);
  // With the Down key these make fifteen, so the buffer is exactly full and nothing has been
  // refused yet.
  box.TypeAt(0.5, std::string(14, 'x'));
  box.machine.clock.Pause(1);
  // This takes the whole key out of the buffer, and its scan code is kept apart for the next
  // ReadChar. Fourteen keys remain, so "y" is the fifteenth and "z" causes the only beep.
  EXPECT_EQ(keyboard.ReadChar(), 0);
  // Its scan code waits to be read, but "y" still finds a place.
  box.TypeAt(1.5, "yz");
  box.machine.clock.Pause(1);
  EXPECT_EQ(keyboard.ReadChar(), kScanDown);
  std::vector<std::vector<int>> expected(14, {'x'});
  expected.push_back({'y'});
  EXPECT_EQ(KeysWaiting(box), expected);
  EXPECT_EQ(FullBufferBeeps(box), 1);
}

TEST(Keyboard, ScriptedKeysAndFlushAreNotBounded) {
  // Keys without a time are pressed one at a time as the program waits for
  // them, so a long script reaches the program whole.
  HeadlessMachine box;
  // Forty is well over the fifteen places, so keys would be missing from the result if the script
  // were put into the buffer all at once.
  const std::string script(40, 'k');
  box.Type(script);
  std::string read;
  for (std::size_t i = 0; i < script.size(); ++i) {
    read += static_cast<char>(box.machine.keyboard.ReadKey().code);
  }
  EXPECT_EQ(read, script);
  // A paste that comes during a flush is discarded whole, with no bell.
  box.TypeAt(box.machine.clock.Now(), std::string(10000, 'p'));
  box.machine.keyboard.Flush();
  EXPECT_FALSE(box.machine.keyboard.KeyWaiting());
  EXPECT_EQ(box.backend.bells, 0);
}

TEST(Keyboard, PollWaitsOneTickAndWaitForKeyHonoursItsLimit) {
  HeadlessMachine box;
  EXPECT_FALSE(box.machine.keyboard.PollKey());
  // A poll that finds no key costs one tick of 1/18.2 s, about 0.055 s. This lets a polling loop
  // move time on until a scripted key is due.
  EXPECT_NEAR(box.machine.clock.Now(), 1 / 18.2, 1e-9);
  box.TypeAt(3, "z");
  EXPECT_FALSE(box.machine.keyboard.WaitForKey(1));
  EXPECT_NEAR(box.machine.clock.Now(), 1 + 1 / 18.2, 1e-9);
  // The limit would allow waiting until about 6.05, but the wait ends as soon as "z" is pressed at
  // 3.
  EXPECT_TRUE(box.machine.keyboard.WaitForKey(5));
  EXPECT_DOUBLE_EQ(box.machine.clock.Now(), 3);
}

TEST(Keyboard, AStepWaitsForItsTextAndTheKeysAfterItWaitBehind) {
  HeadlessMachine box;
  Screen& screen = box.machine.screen;
  box.TypeWhenShown(3, 10, "Menu ░", "2\r");
  box.Type("x");
  // Another page: the program gets no key.
  screen.PrintAt(3, 10, "Menu ▒");
  // Keys are left in the script, yet the read throws: a step whose text is not on the screen holds
  // back itself and the untimed keys behind it, and nothing else could end the wait.
  EXPECT_THROW(box.machine.keyboard.ReadKey(), headless::ScriptEnded);
  // The text one column off is not the text at its place.
  screen.Clear();
  screen.PrintAt(3, 11, "Menu ░");
  EXPECT_THROW(box.machine.keyboard.ReadKey(), headless::ScriptEnded);
  screen.Clear();
  screen.PrintAt(3, 10, "Menu ░");
  EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('2'));
  // The rest of the step, then what followed it, whatever the screen shows.
  screen.Clear();
  EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('\r'));
  EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('x'));
  EXPECT_TRUE(box.backend.ScriptDone());
}

TEST(Keyboard, AStepHeldDuringATimedWaitIsTypedOnceItsTextStands) {
  HeadlessMachine box;
  box.TypeWhenShown(25, 1, "Ready", "y");
  // Unlike ReadKey, a wait with a limit has an end of its own, so a held step makes it run out and
  // return false rather than throw.
  EXPECT_FALSE(box.machine.keyboard.WaitForKey(2));
  EXPECT_DOUBLE_EQ(box.machine.clock.Now(), 2);
  box.machine.screen.PrintAt(25, 1, "Ready");
  EXPECT_TRUE(box.machine.keyboard.WaitForKey(2));
  // The text already stood when the second wait began, so the key came at once and no time passed.
  // The wait leaves the key in the buffer for ReadKey.
  EXPECT_DOUBLE_EQ(box.machine.clock.Now(), 2);
  EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('y'));
}

TEST(Keyboard, CapsLockTurnsLettersAndCanBeReleased) {
  HeadlessMachine box;
  box.PressCapsLock();
  box.Type("a");
  EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('A'));
  EXPECT_TRUE(box.machine.keyboard.CapsLockOn());
  // The program itself can switch the lock off; the same scripted "a" then arrives in lower case
  // again.
  box.machine.keyboard.ReleaseCapsLock();
  box.Type("a");
  EXPECT_TRUE(box.machine.keyboard.ReadKey().Is('a'));
}

TEST(HeadlessMachine, APollLoopThatNeverLetsTimeMoveFails) {
  HeadlessMachine box;
  // KeyWaiting only looks and does not move the clock, so this loop would never end by itself.
  // BusyWait turns the hang into a failure that a test can report.
  EXPECT_THROW(
      {
        while (!box.machine.keyboard.KeyWaiting()) {
        }
      },
      headless::BusyWait);
}

TEST(HeadlessMachine, DumpShowsEveryPartOfACellsColour) {
  // Cells that differ only in foreground, background or blink dump apart.
  const int colours[][2] = {{14, 1}, {15, 1}, {14, 2}, {30, 1}};
  std::set<std::string> dumps;
  for (const auto& [foreground, background] : colours) {
    HeadlessMachine box;
    box.machine.screen.SetColour(foreground, background);
    box.machine.screen.PrintAt(1, 1, "x");
    dumps.insert(box.Dump());
  }
  // If the dump left out one part of the colour, two of the four dumps would be equal and the set
  // would hold fewer.
  EXPECT_EQ(dumps.size(), std::size(colours));
}

TEST(Clock, StopwatchCountsWholeSecondsAndTimeOfDayWraps) {
  HeadlessMachine box;
  // Half a second before midnight. After 1.9 s the sum is 86401.4, which wraps to 1.4, while the
  // stopwatch cuts its 1.9 down to 1 and is not upset by the new day.
  box.backend.start_of_day = 86399.5;
  Stopwatch watch(box.machine.clock);
  watch.Start();
  box.machine.clock.Pause(1.9);
  EXPECT_EQ(watch.Seconds(), 1);
  EXPECT_NEAR(box.machine.clock.TimeOfDay(), 1.4, 1e-9);
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
  Random a;
  Random b;
  a.Seed(42);
  b.Seed(42);
  for (int i = 0; i < 1000; ++i) {
    const float value = a.Next();
    // Exact equality is meant, and it also shows that each generator has its own state: with a
    // shared one, b would get the draw after a's.
    EXPECT_EQ(value, b.Next());
    EXPECT_GE(value, 0.0f);
    EXPECT_LT(value, 1.0f);
  }
}

TEST(Random, TheFirstDrawsAfterTheSecondsOfAMinuteSpreadOverTheRange) {
  // Seeded with the seconds 0 to 59, the first draws fall in every tenth
  // of [0, 1), and the second draws too.
  for (int draw = 1; draw <= 2; ++draw) {
    SCOPED_TRACE("draw " + std::to_string(draw));
    std::set<int> tenths;
    std::set<float> values;
    for (unsigned second = 0; second < 60; ++second) {
      // A new generator for each second makes the draw depend on the seed alone, not on earlier
      // rounds.
      Random random;
      random.Seed(second);
      float value = 0;
      for (int i = 0; i < draw; ++i) {
        value = random.Next();
      }
      // Cutting off the decimals numbers the tenths 0 to 9, so 0.37 counts as 3. Ten different
      // numbers mean that no tenth was missed.
      tenths.insert(static_cast<int>(value * 10));
      values.insert(value);
    }
    EXPECT_EQ(tenths.size(), 10u);
    EXPECT_EQ(values.size(), 60u);
  }
}

TEST(Random, RestartComesBackToTheFixedStart) {
  Random fresh;
  Random restarted;
  // The seed and the draw both move the generator away from its start, so Restart has to undo both
  // to match one that was never seeded.
  restarted.Seed(7);
  restarted.Next();
  restarted.Restart();
  std::vector<float> first;
  std::vector<float> again;
  for (int i = 0; i < 100; ++i) {
    first.push_back(fresh.Next());
    again.push_back(restarted.Next());
  }
  EXPECT_EQ(first, again);
}

TEST(Speaker, TonesTakeTheirTimeAndMusicPlaysNoteByNote) {
  HeadlessMachine box;
  box.machine.speaker.Tone(300, 3);
  EXPECT_NEAR(box.machine.clock.Now(), 3 / 18.2, 1e-9);
  // Drops the 300 hertz tone so that the music's notes are entries 0 and 1. The clock runs on,
  // hence the start time taken next.
  box.machine.speaker.ClearTimeline();
  const double start = box.machine.clock.Now();
  box.machine.speaker.Play("L16N30");
  // No length is given here: the sixteenths set by the first string still hold in the next call.
  box.machine.speaker.Play("N37");
  const auto& tones = box.tones();
  ASSERT_EQ(tones.size(), 2u);
  // Note 46 is the A of 440 hertz and each number is a semitone, so note 30 lies 16 semitones
  // lower, at about 174.6 hertz.
  EXPECT_NEAR(tones[0].hertz, 440 * std::pow(2.0, (30 - 46) / 12.0), 1e-6);
  EXPECT_NEAR(tones[1].hertz, 261.6256, 1e-3);  // middle C
  // Sixteenth notes at 120 quarter notes a minute: 0.125 s each.
  EXPECT_NEAR(tones[1].start - tones[0].start, 0.125, 1e-9);
  EXPECT_NEAR(box.machine.clock.Now() - start, 0.25, 1e-9);
}

TEST(Speaker, ATuneReachesTheSoundOutputWholeAndTakesItsLength) {
  HeadlessMachine box;
  box.machine.clock.Pause(1);
  // Each note is a pitch in hertz and a length in ticks; a pitch of 0 is a rest.
  const Note tune[] = {{300, 3}, {0, 1}, {100, 2}};
  box.machine.speaker.Tune(tune);
  // One hand-over, with every note in seconds, the rest included.
  ASSERT_EQ(box.backend.tunes.size(), 1u);
  const std::vector<TuneNote>& notes = box.backend.tunes[0];
  ASSERT_EQ(notes.size(), 3u);
  const double expected[][2] = {
      {300, 3 / 18.2}, {0, 1 / 18.2}, {100, 2 / 18.2}};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].hertz, expected[i][0]) << i;
    EXPECT_NEAR(notes[i].seconds, expected[i][1], 1e-12) << i;
  }
  // The timeline has the tones, each where the tune puts it; the caller
  // waits to the tune's end.
  const auto& tones = box.tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_NEAR(tones[0].start, 1, 1e-9);
  EXPECT_EQ(tones[0].ticks, 3);
  // The rest makes no entry of its own but still takes its tick: 3 + 1 = 4 ticks after the start.
  EXPECT_NEAR(tones[1].start, 1 + 4 / 18.2, 1e-9);
  EXPECT_EQ(tones[1].ticks, 2);
  EXPECT_NEAR(box.machine.clock.Now(), 1 + 6 / 18.2, 1e-9);
  // A music string is one tune too, its rests and articulation included.
  box.machine.speaker.Play("L16N30N37");
  EXPECT_EQ(box.backend.tunes.size(), 2u);
}

TEST(Speaker, SilentMachineRingsTheBell) {
  HeadlessMachine box;
  box.machine.speaker.BellIfSilent();
  EXPECT_EQ(box.backend.bells, 0);
  box.backend.audible = false;
  box.machine.speaker.BellIfSilent();
  EXPECT_EQ(box.backend.bells, 1);
}

TEST(MemoryDisk, NamesIgnoreCaseAndAFailedSaveLeavesTheOldFile) {
  HeadlessMachine box;
  box.disk.Put("STATUS 1", "old");
  std::string bytes;
  EXPECT_EQ(box.disk.Read("status 1", bytes), DiskResult::kOk);
  EXPECT_EQ(bytes, "old");
  box.disk.FailAt(headless::MemoryDisk::Operation::kWrite, 2);
  EXPECT_EQ(WriteLines(box.disk, "Status 1", {"a", "b", "c"}),
            DiskResult::kFailed);
  // The new contents may replace the old only once the whole save has succeeded, or a failure
  // would cost the user both.
  EXPECT_EQ(box.disk.Get("STATUS 1"), "old");
  EXPECT_EQ(WriteLines(box.disk, "Status 1", {"a", "b"}), DiskResult::kOk);
  EXPECT_EQ(box.disk.Get("STATUS 1"), "a\r\nb\r\n");
  // All the spellings lead to one entry, and neither save leaves a second file behind.
  EXPECT_EQ(box.disk.files().size(), 1u);
}

TEST(TextFiles, LinesEndInCrLfOrBareLf) {
  HeadlessMachine box;
  box.disk.Put("students", "Ann\r\n\r\nBob\nCy");
  std::vector<std::string> lines;
  EXPECT_EQ(ReadLines(box.disk, "STUDENTS", lines), DiskResult::kOk);
  // An empty line is kept, and text after the last line end still counts as a line.
  EXPECT_EQ(lines, (std::vector<std::string>{"Ann", "", "Bob", "Cy"}));
  EXPECT_EQ(ReadLines(box.disk, "missing", lines), DiskResult::kNotFound);
}

TEST(Machine, TheScreenIsShownBeforeEachDiskOperation) {
  // Disk work takes time without a wait: what the program drew before it
  // must be on the terminal meanwhile.
  HeadlessMachine box;
  Disk& disk = box.machine.disk;
  std::string bytes;
  // The order matters: the write and the close act on the file that the create before them opened.
  const std::vector<std::pair<std::string, std::function<void()>>> operations =
      {
          {"reading", [&] { disk.Read("notes", bytes); }},
          {"looking", [&] { disk.Exists("notes"); }},
          {"creating", [&] { disk.Create("notes"); }},
          {"writing", [&] { disk.Write("line\r\n"); }},
          {"closing", [&] { disk.Close(); }},
      };
  for (const auto& [name, operation] : operations) {
    // A new text each time means there is something to send before each operation. The blank wipes
    // the last letter of "creating" when the shorter "writing" follows.
    box.machine.screen.PrintAt(25, 1, name + " ");
    operation();
  }
  box.machine.screen.Clear();
  // A reference, so the count at the end of the test includes screens presented after this point.
  const std::vector<std::string>& shown = box.backend.presented_screens;
  ASSERT_EQ(shown.size(), operations.size());
  for (std::size_t i = 0; i < operations.size(); ++i) {
    // Row 25 comes after 24 rows of 80 columns and one separator each, so it starts at 24 * 81 =
    // 1944.
    EXPECT_EQ(shown[i].substr(24 * 81, operations[i].first.size()),
              operations[i].first);
  }
  EXPECT_EQ(box.disk.Get("notes"), "line\r\n");
  // An unchanged screen is not sent again.
  disk.Exists("notes");
  // Only the first of these two calls sends a screen, the one cleared above; hence one more in
  // all.
  disk.Exists("notes");
  EXPECT_EQ(shown.size(), operations.size() + 1);
}

TEST(TextFiles, CrLfOrCrOrLfEndsALine) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
  };
  // CR LF counts as one end but LF CR as two, which puts an empty line between "A" and "B". A lone
  // CR is one empty line, whereas an empty file has no lines.
  const Case cases[] = {
      {"Ann\rBob\rCy", {"Ann", "Bob", "Cy"}},
      {"Ann\rBob\r", {"Ann", "Bob"}},
      {"Ann\r\nBob\r\n", {"Ann", "Bob"}},
      {"Ann\nBob", {"Ann", "Bob"}},
      {"A\r\rB\n\nC\r\n\r\nD", {"A", "", "B", "", "C", "", "D"}},
      {"A\n\rB", {"A", "", "B"}},
      {"\r", {""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    HeadlessMachine box;
    box.disk.Put("students", c.bytes);
    std::vector<std::string> lines;
    EXPECT_EQ(ReadLines(box.disk, "students", lines), DiskResult::kOk)
        << c.bytes;
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
}

TEST(TextFiles, OnlyTheLinesAskedForAreTaken) {
  HeadlessMachine box;
  box.disk.Put("students", "A\r\nB\rC\nD\r\nE");
  std::vector<std::string> lines;
  // Runs from no lines to one more than the file has. The same vector is used throughout, so each
  // read must replace its contents rather than add to them.
  for (std::size_t most = 0; most <= 6; ++most) {
    EXPECT_EQ(ReadLines(box.disk, "students", lines, most), DiskResult::kOk);
    const std::vector<std::string> all = {"A", "B", "C", "D", "E"};
    EXPECT_EQ(lines, std::vector<std::string>(
                         all.begin(),
                         all.begin() + std::min<std::size_t>(most, all.size())))
        << most;
  }
}

TEST(TextFiles, AFileLargerThanAnyCourseFileIsNotRead) {
  HeadlessMachine box;
  // Five bytes over the limit. The size decides even though only five lines are asked for, and the
  // caller's old lines are cleared. A file of exactly kLargestFile bytes is still read.
  box.disk.Put("students", "Ann\r\n" + std::string(kLargestFile, '\n'));
  std::vector<std::string> lines = {"left over"};
  EXPECT_EQ(ReadLines(box.disk, "students", lines, 5), DiskResult::kTooLarge);
  EXPECT_EQ(lines, std::vector<std::string>{});
  box.disk.Put("students", std::string(kLargestFile, '\n'));
  EXPECT_EQ(ReadLines(box.disk, "students", lines, 5), DiskResult::kOk);
  EXPECT_EQ(lines, std::vector<std::string>(5));
}

TEST(Machine, StartProgramThrowsOnlyForProgramsThatExist) {
  HeadlessMachine box;
  box.machine.program_exists = [](std::string_view name) {
    return name == "SYLLABUS.OVL";
  };
  EXPECT_FALSE(box.machine.StartProgram("UNIT9.OVL"));
  try {
    box.machine.StartProgram("SYLLABUS.OVL");
    // For a program that exists, control leaves StartProgram by the exception, so reaching this
    // statement is the failure.
    FAIL() << "StartProgram returned";
  } catch (const ProgramStart& start) {
    EXPECT_EQ(start.name, "SYLLABUS.OVL");
  }
}

TEST(Calendar, MomentsRollOverDaysMonthsYearsAndLeapDays) {
  struct Case {
    DateTime start;
    long long seconds;
    DateTime moment;
  };
  // 2024 has a 29 February; 2100 has none, being a century not divisible by 400. The fifth case
  // steps backwards and shows the UTC offset of 60 minutes carried over unchanged.
  const Case cases[] = {
      {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
      {{2023, 2, 28, 23, 59, 59}, 1, {2023, 3, 1, 0, 0, 0}},
      {{1999, 12, 31, 23, 0, 0}, 3600, {2000, 1, 1, 0, 0, 0}},
      {{2100, 2, 28, 12, 0, 0}, 86400, {2100, 3, 1, 12, 0, 0}},
      {{2024, 3, 1, 0, 0, 0, 60}, -1, {2024, 2, 29, 23, 59, 59, 60}},
      {{1970, 1, 1}, 0, {1970, 1, 1}},
  };
  for (const Case& c : cases) {
    const DateTime moment = DateTimeAfter(c.start, c.seconds);
    // As vectors the seven fields are compared together, and a failure prints them all.
    EXPECT_EQ(std::vector<int>({moment.year, moment.month, moment.day,
                                moment.hour, moment.minute, moment.second,
                                moment.utc_offset_minutes}),
              std::vector<int>({c.moment.year, c.moment.month, c.moment.day,
                                c.moment.hour, c.moment.minute, c.moment.second,
                                c.moment.utc_offset_minutes}))
        << c.start.year << "-" << c.start.month << "-" << c.start.day << " + "
        << c.seconds;
  }
}

TEST(Calendar, TheHeadlessCalendarFollowsVirtualTime) {
  headless::HeadlessMachine box;
  box.backend.calendar_day = DateTime{2024, 12, 31};
  // This is 23:59:00, so 61.5 s later it is 00:00:01.5 on the next day, which is also the next
  // year. The half second is dropped.
  box.backend.start_of_day = 23 * 3600 + 59 * 60;
  box.machine.clock.Pause(61.5);
  const std::optional<DateTime> now = box.machine.clock.LocalDateTime();
  ASSERT_TRUE(now);
  EXPECT_EQ(now->year, 2025);
  EXPECT_EQ(now->month, 1);
  EXPECT_EQ(now->day, 1);
  EXPECT_EQ(now->minute, 0);
  EXPECT_EQ(now->second, 1);
  // Without a day the backend has no calendar, and the clock reports no date instead of a made-up
  // one.
  box.backend.calendar_day.reset();
  EXPECT_FALSE(box.machine.clock.LocalDateTime());
}

}  // namespace
}  // namespace qw
