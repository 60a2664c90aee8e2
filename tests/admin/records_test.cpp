#include <set>
#include <string>
#include <utility>
#include <vector>

#include "admin_fixture.h"
#include "images/image_service.h"

namespace qw::admin {
namespace {

using Kind = qw::testing::Outcome::Kind;
using admin::PrintTo;
using Operation = headless::MemoryDisk::Operation;

constexpr int kSlotColumns[] = {49, 55, 61, 67, 73};

// The asterisks on the grid, as (row, column).
std::set<std::pair<int, int>> Marks(const headless::HeadlessMachine& box) {
  std::set<std::pair<int, int>> marks;
  for (int row = 2; row <= 24; ++row) {
    for (int column : kSlotColumns) {
      if (box.TextAt(row, column, 1) == "*") {
        marks.insert({row, column});
      }
    }
  }
  return marks;
}

TEST_F(AdminTest, RecordsGridMarksEachCompletedItem) {
  PutRoster({"Ann Lee", "", "Cy Young", "Di Ho", ""});
  // Introduction and the first two lessons; element 20 is never shown.
  std::vector<int> first(20, 0);
  first[0] = first[1] = first[2] = first[19] = -1;
  PutStatus(1, first);
  // A deleted student's file stays on the diskette but has no column.
  PutStatus(2, std::vector<int>(20, -1));
  // Unit 4 and a final test value of 2: any value but 0 is a mark. Nineteen
  // lines are all the view reads.
  std::vector<int> third(19, 0);
  third[17] = -1;
  third[18] = 2;
  PutStatus(3, third, 19);
  PutStatus(4, {});  // newly enrolled
  box.Type("3\r");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);

  EXPECT_EQ(box.TextAt(1, 1, 75),
            "STUDENT STATUS RECORDS                        - - - - - Students "
            " - - - - -");
  EXPECT_EQ(Marks(box), (std::set<std::pair<int, int>>{
                            {4, 49}, {5, 49}, {6, 49}, {21, 61}, {22, 61}}))
      << box.Dump();
  EXPECT_EQ(box.ColourAt(4, 49), "7 on 0");
  EXPECT_EQ(box.TextAt(25, 3, 75),
            "Press a Number (1 - 5) to see student's name.... or ENTER to "
            "return to Menu");
  EXPECT_GE(box.machine.clock.Now(), 2.0);
}

TEST_F(AdminTest, NumberKeyNamesTheStudentOfAColumn) {
  const std::string long_name = "Bartholomew Q. Abcdefghijklmnopqrst";
  PutRoster({long_name, "", "Cy Young", "", ""});
  PutStatus(1, {});
  PutStatus(3, {});
  box.Type("3\r1");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(24, 17, 12 + long_name.size()),
            "Student 1 - " + long_name);

  // A shorter name replaces all of a longer one.
  box.Type("3\r13");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.Row(24), std::string(16, ' ') + "Student 3 - Cy Young" +
                             std::string(44, ' '));

  box.Type("3\r25x");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(Beeps(), 3);
  EXPECT_EQ(box.Row(24), std::string(80, ' '));

  box.Type("3\r\x1b");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsMainMenu());
}

TEST_F(AdminTest, RecordsWithNoStudentsOfferOnlyTheReturn) {
  PutStatus(1, std::vector<int>(20, -1));
  box.Type("3\r1");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(Marks(box).empty());
  EXPECT_EQ(box.TextAt(25, 3, 74),
            " The are no students currently registered... press ENTER to "
            "return to Menu");
  EXPECT_EQ(Beeps(), 1);

  box.Type("3\r\r");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsMainMenu());
}

// Every cell ADMIN writes over the records picture is blank in it, and each
// grid column carries its slot number on row 2.
TEST(StatsPicture, LeavesRoomForWhatTheRecordsViewWrites) {
  const std::optional<Grid> picture = images::Picture("stats");
  ASSERT_TRUE(picture.has_value());
  const auto code = [&](int row, int column) {
    return (*picture)[(row - 1) * kColumns + column - 1].code;
  };
  for (int slot = 1; slot <= 5; ++slot) {
    const int column = kSlotColumns[slot - 1];
    EXPECT_EQ(code(2, column), '0' + slot);
    for (int row = 4; row <= 22; ++row) {
      EXPECT_EQ(code(row, column), ' ') << row << ", " << column;
    }
  }
  for (int column = 1; column <= kColumns; ++column) {
    EXPECT_EQ(code(1, column), ' ') << column;
    EXPECT_EQ(code(24, column), ' ') << column;
    EXPECT_EQ(code(25, column), ' ') << column;
  }
}

// What is wrong with the status file of slot 3 ("Cy Young").
struct ReadFault {
  const char* what;
  int lines;               // lines in the file; -1 for no file
  bool unreadable;         // the read itself fails
  int garbled = 0;         // a line that holds no number
  bool too_large = false;  // whole lines, then more than any file holds
};

class DiskErrorTest : public AdminTest,
                      public ::testing::WithParamInterface<ReadFault> {};

TEST_P(DiskErrorTest, NamesTheStudentAndReturnsToTheMenu) {
  const ReadFault& fault = GetParam();
  PutRoster({"Ann Lee", "", "Cy Young", "Di Ho", ""});
  PutStatus(1, {-1});
  PutStatus(4, {-1});
  if (fault.lines >= 0) {
    PutStatus(3, {-1}, fault.lines);
  }
  if (fault.garbled > 0) {
    std::string bytes = *box.disk.Get("STATUS 3");
    bytes.replace(5 * (fault.garbled - 1), 3, "o-k");
    box.disk.Put("STATUS 3", bytes);
  }
  if (fault.too_large) {
    box.disk.Put("STATUS 3",
                 *box.disk.Get("STATUS 3") + std::string(kLargestFile, '\n'));
  }
  const auto fail_reading = [&] {
    if (fault.unreadable) {
      // "students", then slot 1's file, then slot 3's.
      box.disk.FailAt(Operation::kRead, 3);
    }
  };
  fail_reading();
  box.Type("3\r");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_EQ(box.TextAt(1, 1, 20), " *** DISC ERROR *** ") << fault.what;
  EXPECT_EQ(box.ColourAt(1, 1), "0 on 7");
  EXPECT_EQ(box.TextAt(6, 10, 56),
            "You have encountered an error in reading student records");
  EXPECT_EQ(box.ColourAt(6, 10), "2 on 0");
  EXPECT_EQ(box.TextAt(7, 1, 23), "         for Cy Young. ") << fault.what;
  EXPECT_EQ(box.TextAt(10, 23, 29), "Press ENTER to return to menu");

  fail_reading();
  box.Type("3\rx");
  EXPECT_EQ(Run().kind, Kind::kWaitingForKey);
  EXPECT_TRUE(ShowsMainMenu()) << fault.what;
}

INSTANTIATE_TEST_SUITE_P(
    Faults,
    DiskErrorTest,
    ::testing::Values(ReadFault{"missing", -1, false},
                      ReadFault{"eighteen lines", 18, false},
                      ReadFault{"empty", 0, false},
                      ReadFault{"unreadable", 20, true},
                      ReadFault{"garbled line 5", 20, false, 5},
                      ReadFault{"larger than any file", 20, false, 0, true}),
    CaseName());

}  // namespace
}  // namespace qw::admin
