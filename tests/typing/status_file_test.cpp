/*
 * Checks how a slot's twenty status elements are written to its file and read back, on a disk held
 * in memory that can be told to fail. The reading cases put raw bytes on the disk and compare the
 * array, the count of good lines and the disk's result. The saving tests start from an enrolled
 * student in slot 2 with an old file in place, and run the course's own save. Since a failed save
 * waits for a key, failures and the keys that answer them must be set up before the call.
 */
#include "typing/status_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.h"
#include "typing/kernel_test.h"

namespace qw::typing {
namespace {

using qw::testing::CaseName;
using qw::testing::PrintTo;

using headless::MemoryDisk;
using headless::ScriptEnded;

std::string Repeat(std::string_view line, int times) {
  std::string bytes;
  for (int i = 0; i < times; ++i) {
    bytes += line;
  }
  return bytes;
}

TEST(StatusFile, NameAndLineBytes) {
  EXPECT_EQ(FilesOfSlot(1).status, "STATUS 1");
  EXPECT_EQ(FilesOfSlot(3).status, "STATUS 3");
  EXPECT_EQ(FilesOfSlot(3).history, "HISTORY 3");
  // A sign place, a digit and a blank come before the line end, so either value takes five bytes
  // and twenty lines take 100.
  EXPECT_EQ(StatusLine(TRUE), "-1 \r\n");
  EXPECT_EQ(StatusLine(FALSE), " 0 \r\n");
}

// Reading

struct ReadCase {
  const char* name;
  std::optional<std::string> bytes;  // nothing: no such file
  bool read_fails;
  DiskResult disk;
  // Counts the lines that hold a valid number, not the lines present: Garbage has eight lines and
  // one good one.
  int good_lines;
  // Elements 1 to 20 afterwards; shorter lists are padded with FALSE.
  std::vector<std::int16_t> elements;
};

class ReadStatusTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadStatusTest, MissingOrBadLinesBecomeFalse) {
  const ReadCase& read = GetParam();
  MemoryDisk disk;
  if (read.bytes) {
    disk.Put("status 2", *read.bytes);
  }
  if (read.read_fails) {
    disk.FailAt(MemoryDisk::Operation::kRead);
  }
  typing::StatusArray status;
  status.fill(7);  // so that every element the reading sets shows
  const StatusReading reading = ReadStatusFile(disk, "STATUS 2", status);
  EXPECT_EQ(reading.disk, read.disk);
  EXPECT_EQ(reading.good_lines, read.good_lines);
  EXPECT_EQ(reading.complete(),
            read.disk == DiskResult::kOk && read.good_lines == 20);
  EXPECT_EQ(status[0], 7) << "element 0 is not in the file";
  for (int k = 1; k <= 20; ++k) {
    const std::int16_t expected = k <= static_cast<int>(read.elements.size())
                                      ? read.elements[k - 1]
                                      : FALSE;
    EXPECT_EQ(status[k], expected) << "element " << k;
  }
}

// A line's place decides its element, so a bad or blank line still uses one up: in Garbage the
// only good line is the eighth and sets element 8. Values must fit 16 bits, which -32768 does and
// 99999 does not. BinaryBytes gives its length of 10 because the text starts with a NUL, where a
// plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    StatusFile,
    ReadStatusTest,
    ::testing::Values(
        ReadCase{"Missing", std::nullopt, false, DiskResult::kNotFound, 0, {}},
        ReadCase{"Unreadable",
                 Repeat("-1 \r\n", 20),
                 true,
                 DiskResult::kFailed,
                 0,
                 {}},
        ReadCase{"Complete",
                 "-1 \r\n 0 \r\n" + Repeat("-1 \r\n", 18),
                 false,
                 DiskResult::kOk,
                 20,
                 {-1, 0,  -1, -1, -1, -1, -1, -1, -1, -1,
                  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        ReadCase{"Empty", "", false, DiskResult::kOk, 0, {}},
        ReadCase{"Short",
                 Repeat("-1 \r\n", 5),
                 false,
                 DiskResult::kOk,
                 5,
                 {-1, -1, -1, -1, -1}},
        ReadCase{"BareLineFeedsAndNoLastLineEnd",
                 "-1\n 0\n2",
                 false,
                 DiskResult::kOk,
                 3,
                 {-1, 0, 2}},
        ReadCase{"BlanksAroundAndSigns",
                 "  -1  \r\n+3\r\n\t5\t\r\n-32768\r\n",
                 false,
                 DiskResult::kOk,
                 4,
                 {-1, 3, 5, -32768}},
        ReadCase{"Garbage",
                 "abc\r\n\r\n1x\r\n--1\r\n99999\r\n-\r\n1 2\r\n-1 \r\n",
                 false,
                 DiskResult::kOk,
                 1,
                 {0, 0, 0, 0, 0, 0, 0, -1}},
        ReadCase{"BinaryBytes",
                 std::string("\0\xff\x1a\r\n-1 \r\n", 10),
                 false,
                 DiskResult::kOk,
                 1,
                 {0, -1}},
        ReadCase{"LinesAfterTheTwentiethAreIgnored",
                 Repeat(" 0 \r\n", 20) + "junk\r\n-1 \r\n",
                 false,
                 DiskResult::kOk,
                 20,
                 {}},
        ReadCase{"BareCarriageReturns",
                 Repeat("-1 \r", 19) + " 0 \r",
                 false,
                 DiskResult::kOk,
                 20,
                 {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                  -1, -1, -1, -1, -1, -1, -1, -1, -1, 0}},
        // Whole at its start, but no status file is that large: damaged.
        ReadCase{"LargerThanAnyCourseFile",
                 Repeat("-1 \r\n", 20) + std::string(kLargestFile, '\n'),
                 false,
                 DiskResult::kTooLarge,
                 0,
                 {}}),
    CaseName());

// Saving

class SaveStatusTest : public KernelTest {
 protected:
  SaveStatusTest() {
    state.Slot = 2;
    // The fill has to come before the enrolled mark is set, or it would wipe the mark and nothing
    // would be saved.
    state.Status.fill(FALSE);
    state.Status[element::kEnrolled] = TRUE;
    // The member is declared further down, but its initializer has run by the time the
    // constructor's body starts.
    box.disk.Put("STATUS 2", kOldFile);
  }
  std::optional<std::string> File() const { return box.disk.Get("status 2"); }
  void ExpectErrorScreen(std::string_view drive_line) {
    EXPECT_EQ(box.TextAt(1, 1, 25), " * * *  E R R O R * * *  ") << box.Dump();
    EXPECT_EQ(box.ColourAt(1, 1), "0 on 7");
    EXPECT_EQ(box.ColourAt(1, 24), "0 on 7");
    const std::vector<std::string> lines = {
        "There was an error in saving the status records.", "",
        std::string(drive_line), "", "Then press any key to continue."};
    // Rows 6 to 10 are compared over all 80 columns, so remains of an earlier screen would show.
    // Each text must fit in 80 characters, because the padding is an unsigned difference that
    // would wrap around.
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(box.Row(6 + i),
                lines[i] + std::string(80 - lines[i].size(), ' '));
    }
    EXPECT_EQ(box.ColourAt(6, 1), "4 on 0");
    EXPECT_EQ(box.Row(25), std::string(80, ' ')) << "the screen is cleared";
  }

  // Differs from kLessonOneFile in the second line alone, which is enough to tell whether a save
  // took effect.
  const std::string kOldFile = Repeat(" 0 \r\n", 20);
  // Unit 1 Lesson 1 completed, the introduction not seen.
  const std::string kLessonOneFile = " 0 \r\n-1 \r\n" + Repeat(" 0 \r\n", 18);
};

TEST_F(SaveStatusTest, WritesTheTwentyElementsAfterTheNotice) {
  struct Case {
    bool introduction_seen;
    std::string bytes;
  };
  const std::string notice = "  One Moment Please...       ";  // UNIT3's
  variant.save.notice = notice;
  for (const Case& save :
       {Case{false, kLessonOneFile},
        Case{true, "-1 \r\n-1 \r\n" + Repeat(" 0 \r\n", 18)}}) {
    state.Status[element::kIntroduction] =
        save.introduction_seen ? TRUE : FALSE;
    state.Status[2] = TRUE;
    const auto before = state.Status;
    // The row of # shows exactly which columns the notice covers: 24 stay to its left, and those
    // after its end stay too.
    box.machine.screen.PrintAt(25, 1, std::string(80, '#'));
    course.SaveStatus();
    EXPECT_EQ(File(), save.bytes);
    EXPECT_EQ(File()->size(), 100u);
    EXPECT_EQ(box.disk.files().size(), 1u) << "written in place of the old";
    EXPECT_EQ(state.Status, before);
    EXPECT_EQ(box.Row(25), std::string(24, '#') + notice +
                               std::string(80 - 24 - notice.size(), '#'));
    EXPECT_EQ(box.machine.screen.cursor_column(),
              25 + static_cast<int>(notice.size()));
  }
  EXPECT_TRUE(box.tones().empty());
}

TEST_F(SaveStatusTest, TheNoticeIsOnTheTerminalWhileTheFileIsWritten) {
  state.Status[2] = TRUE;
  course.SaveStatus();
  // The next screen clears at once, before any wait sends it.
  box.machine.screen.Clear();
  // The screen was cleared after the save returned, so a notice found in the first screen sent can
  // only have been sent during the save.
  const std::vector<std::string>& shown = box.backend.presented_screens;
  ASSERT_FALSE(shown.empty()) << "nothing was sent before the save";
  EXPECT_NE(shown.front().find(variant.save.notice), std::string::npos)
      << shown.front();
  EXPECT_EQ(File(), kLessonOneFile);
}

TEST_F(SaveStatusTest, WhatWasSavedReadsBackWhole) {
  for (int k : {1, 3, 6, 12, 17, 20}) {
    state.Status[k] = TRUE;
  }
  course.SaveStatus();
  typing::StatusArray read{};
  // Element 0 is not in the file, so it is set by hand to make the whole arrays comparable.
  read[0] = TRUE;
  EXPECT_TRUE(ReadStatusFile(box.disk, "STATUS 2", read).complete());
  EXPECT_EQ(read, state.Status);
}

TEST_F(SaveStatusTest, OnlyAnEnrolledStudentIsSaved) {
  // Being nonzero is not enough: TRUE is -1 in these files, and 1 and 2 must be turned away just
  // like FALSE.
  for (const std::int16_t enrolled :
       {FALSE, std::int16_t{1}, std::int16_t{2}}) {
    state.Status[element::kEnrolled] = enrolled;
    state.Status[2] = TRUE;
    box.machine.screen.PrintAt(25, 1, "guest screen");
    const Grid before = box.machine.screen.cells();
    course.SaveStatus();
    EXPECT_EQ(File(), kOldFile);
    EXPECT_FALSE(box.disk.writing());
    EXPECT_EQ(box.machine.screen.cells(), before);
  }
}

struct FailureCase {
  const char* name;
  MemoryDisk::Operation operation;
  int nth;
  int failures;  // in a row, from that call of the operation on
};

class SaveFailureTest : public SaveStatusTest,
                        public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFailureTest, ErrorScreenThenAKeyRetriesTheFailedStep) {
  const FailureCase& failure = GetParam();
  state.Status[2] = TRUE;
  // Each retry makes a further call of the operation, so the failing calls are numbered in a row.
  // For FifthLineThreeTimes these are writes 5, 6 and 7, answered by three keys, and write 8 goes
  // through.
  for (int i = 0; i < failure.failures; ++i) {
    box.disk.FailAt(failure.operation, failure.nth + i);
  }
  // The keys that answer the error screens are typed ahead: they count.
  for (int i = 0; i < failure.failures; ++i) {
    TypeAhead(' ');
  }
  course.SaveStatus();
  EXPECT_EQ(File(), kLessonOneFile);
  EXPECT_FALSE(box.disk.writing());
  EXPECT_FALSE(box.machine.keyboard.KeyWaiting()) << "one key per failure";
  // The error screen stays for the caller to replace.
  ExpectErrorScreen(variant.save.drive_line);
}

INSTANTIATE_TEST_SUITE_P(
    SaveStatus,
    SaveFailureTest,
    ::testing::Values(
        FailureCase{"Creation", MemoryDisk::Operation::kCreate, 1, 1},
        FailureCase{"FifthLine", MemoryDisk::Operation::kWrite, 5, 1},
        FailureCase{"LastLine", MemoryDisk::Operation::kWrite, 20, 1},
        FailureCase{"Closing", MemoryDisk::Operation::kClose, 1, 1},
        FailureCase{"FifthLineThreeTimes", MemoryDisk::Operation::kWrite, 5, 3},
        FailureCase{"ClosingFourTimes", MemoryDisk::Operation::kClose, 1, 4}),
    CaseName());

TEST_F(SaveStatusTest, WhileTheDiskFailsTheOldFileStaysWhole) {
  variant.save.drive_line =
      "Be sure both diskettes are in the correct drives... and the doors are "
      "closed.";
  state.Status[2] = TRUE;
  for (const auto operation :
       {MemoryDisk::Operation::kCreate, MemoryDisk::Operation::kWrite,
        MemoryDisk::Operation::kClose}) {
    // Lifts the failure set in the round before, so that only the operation of this round fails.
    box.disk.Heal();
    box.disk.FailAlways(operation);
    box.Type("abc");  // three retries, then the program waits on
    // The first try and the three retries all fail. The fourth error screen then finds no key left
    // in the script, and the exception is the way out of a wait that would not end.
    EXPECT_THROW(course.SaveStatus(), ScriptEnded);
    EXPECT_TRUE(box.backend.ScriptDone());
    // This holds even when only the closing fails, so new lines may not take the old file's place
    // before the close succeeds.
    EXPECT_EQ(File(), kOldFile);
    ExpectErrorScreen(variant.save.drive_line);
  }
}

}  // namespace
}  // namespace qw::typing
