// The course directory over a file store: the disk's rules, and the archive
// a teacher downloads and loads, with what a damaged or hostile one does.
#include "platform/web/course_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace qw {
namespace {

// The browser's storage as a map; `refuse` stands for a full or forbidden
// one.
class MemoryStore : public FileStore {
 public:
  // Names come back in the map's order, spelled exactly as they were stored.
  std::vector<std::string> Names() override {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
      names.push_back(name);
    }
    return names;
  }
  // The lookup is exact about case, so finding "Roster.Dat" under "ROSTER.DAT" is left to the disk
  // above. An empty file gives an empty string, which differs from the nullopt of a missing one.
  std::optional<std::string> Get(const std::string& name) override {
    const auto found = files.find(name);
    return found == files.end() ? std::nullopt
                                : std::optional<std::string>(found->second);
  }
  // A refusal comes before the map is touched, so the old bytes stay.
  bool Put(const std::string& name, std::string_view bytes) override {
    if (refuse) {
      return false;
    }
    files[name] = std::string(bytes);
    return true;
  }
  void Remove(const std::string& name) override { files.erase(name); }
  // All or nothing: a refusal leaves the old map whole, and success drops the files that are not
  // in the new list.
  bool ReplaceAll(const std::vector<std::pair<std::string, std::string>>&
                      replacing) override {
    if (refuse) {
      return false;
    }
    files = {replacing.begin(), replacing.end()};
    return true;
  }

  std::map<std::string, std::string> files;
  bool refuse = false;
};

TEST(StoreDisk, KeepsFilesWholeUnderTheirFirstSpelling) {
  MemoryStore store;
  StoreDisk disk(store);
  // Create and the writes gather the file, and Close puts it in the store. The second write adds
  // to the first, so the bytes read back are both lines.
  ASSERT_EQ(disk.Create("Roster.Dat"), DiskResult::kOk);
  ASSERT_EQ(disk.Write("ANN\r\n"), DiskResult::kOk);
  ASSERT_EQ(disk.Write("BO\r\n"), DiskResult::kOk);
  EXPECT_FALSE(disk.Exists("ROSTER.DAT"));  // not before it is closed
  ASSERT_EQ(disk.Close(), DiskResult::kOk);
  std::string bytes;
  ASSERT_EQ(disk.Read("ROSTER.DAT", bytes), DiskResult::kOk);
  EXPECT_EQ(bytes, "ANN\r\nBO\r\n");
  // Creating the file again in another case replaces its bytes but keeps the first spelling. The
  // whole map is compared below, so a second entry named "roster.dat" would fail the test.
  ASSERT_EQ(disk.Create("roster.dat"), DiskResult::kOk);
  ASSERT_EQ(disk.Write("CY\r\n"), DiskResult::kOk);
  ASSERT_EQ(disk.Close(), DiskResult::kOk);
  EXPECT_EQ(store.files,
            (std::map<std::string, std::string>{{"Roster.Dat", "CY\r\n"}}));
  EXPECT_EQ(disk.Read("NONE", bytes), DiskResult::kNotFound);
}

// A save the browser refuses is an error for the program to show, the old
// file kept and the new one still open to try again.
TEST(StoreDisk, ARefusedSaveIsAnErrorAndCanBeTriedAgain) {
  MemoryStore store;
  store.files["STATUS1"] = "old";
  StoreDisk disk(store);
  // The store refuses from the start, yet Create and Write succeed, because the save is tried at
  // Close.
  store.refuse = true;
  ASSERT_EQ(disk.Create("STATUS1"), DiskResult::kOk);
  ASSERT_EQ(disk.Write("new"), DiskResult::kOk);
  EXPECT_EQ(disk.Close(), DiskResult::kFailed);
  EXPECT_EQ(store.files["STATUS1"], "old");
  // An append has its own save to make and fails by itself. The file still open is not disturbed
  // by it.
  EXPECT_EQ(disk.AppendLine("HISTORY1", "x\r\n"), DiskResult::kFailed);
  store.refuse = false;
  // The same Close is repeated without a new Write: the bytes gathered before the refusal are
  // still held.
  EXPECT_EQ(disk.Close(), DiskResult::kOk);
  EXPECT_EQ(store.files["STATUS1"], "new");
  EXPECT_EQ(disk.Close(), DiskResult::kFailed);  // nothing open
}

TEST(StoreDisk, AppendsLinesAndEndsACutShortOne) {
  MemoryStore store;
  StoreDisk disk(store);
  ASSERT_EQ(disk.AppendLine("history1", "a\r\n"), DiskResult::kOk);
  ASSERT_EQ(disk.AppendLine("HISTORY1", "b\r\n"), DiskResult::kOk);
  EXPECT_EQ(store.files["history1"], "a\r\nb\r\n");
  // The last line has no CR LF. The append must end it first, or "half" and "c" would run together
  // as one line.
  store.files["history1"] = "a\r\nhalf";
  ASSERT_EQ(disk.AppendLine("HISTORY1", "c\r\n"), DiskResult::kOk);
  EXPECT_EQ(store.files["history1"], "a\r\nhalf\r\nc\r\n");
  // With two bytes left below the limit, the three bytes of the new line already go past it. The
  // size is checked afterwards to show that nothing was added in part.
  store.files["history1"] = std::string(kLargestFile - 2, 'x');
  EXPECT_EQ(disk.AppendLine("HISTORY1", "c\r\n"), DiskResult::kTooLarge);
  EXPECT_EQ(store.files["history1"].size(), kLargestFile - 2);
}

TEST(StoreDisk, AFileLargerThanAnyCourseFileIsTooLarge) {
  MemoryStore store;
  // One byte over the limit, put straight into the store so that Read is what meets it. The same
  // excess in a Write gives kFailed, not kTooLarge.
  store.files["TOP10"] = std::string(kLargestFile + 1, 'x');
  StoreDisk disk(store);
  std::string bytes;
  EXPECT_EQ(disk.Read("TOP10", bytes), DiskResult::kTooLarge);
  ASSERT_EQ(disk.Create("BIG"), DiskResult::kOk);
  EXPECT_EQ(disk.Write(std::string(kLargestFile + 1, 'x')),
            DiskResult::kFailed);
}

TEST(CourseArchive, LoadsWhatWasPackedInPlaceOfAllThatWasKept) {
  MemoryStore from;
  // The sizes try the padding: 700 bytes fill one block of 512 and part of a second, leaving 324
  // to pad, while the empty file is a header with no data block.
  from.files = {
      {"ROSTER", "ANN\r\n"}, {"STATUS1", std::string(700, 's')}, {"EMPTY", ""}};
  const std::string archive = PackCourse(from);
  EXPECT_EQ(archive.size() % 512, 0u);
  EXPECT_EQ(archive.substr(257, 5), "ustar");
  MemoryStore to;
  // A file missing from the archive must be gone after the load, since the archive replaces the
  // course and is not merged into it.
  to.files = {{"OLD", "gone"}};
  EXPECT_EQ(LoadCourse(archive, to), "");
  EXPECT_EQ(to.files, from.files);
}

// A tar header as tar writes it, with its checksum.
std::string Header(std::string_view name, std::size_t size, char type = '0') {
  std::string header(512, '\0');
  header.replace(0, name.size(), name);
  char field[16];
  // Sizes are octal text of eleven digits, so 6 bytes become "00000000006". The NUL after them is
  // already there from the fill.
  std::snprintf(field, sizeof field, "%011zo", size);
  header.replace(124, 11, field);
  header.replace(100, 7, "0000644");
  header[156] = type;
  header.replace(257, 5, "ustar");
  std::size_t sum = 0;
  for (std::size_t i = 0; i < 512; ++i) {
    // The checksum's own eight bytes count as spaces, as tar defines it. The cast keeps bytes
    // above 127 from being added as negative numbers where char is signed.
    sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(header[i]);
  }
  std::snprintf(field, sizeof field, "%06zo", sum);
  header.replace(148, 7, field, 7);
  return header;
}

std::string Member(std::string_view name,
                   std::string_view bytes,
                   char type = '0') {
  std::string member = Header(name, bytes.size(), type) + std::string(bytes);
  // Rounded up to whole blocks: a header and 6 bytes make 518, which becomes 1024, while a header
  // alone stays 512.
  member.resize((member.size() + 511) / 512 * 512, '\0');
  return member;
}

// Two blocks of zeros, the mark that ends a tar archive.
const std::string kEnd(1024, '\0');

// The archive of a terminal's course directory, `tar -C DIR -cf - .`.
TEST(CourseArchive, TakesTheArchiveOfATerminalsDirectory) {
  MemoryStore store;
  // The entry for the directory itself, type '5', is passed over, and "./" is taken off the file's
  // name.
  const std::string archive =
      Member("./", "", '5') + Member("./ROSTER", "ANN\r\n") + kEnd;
  EXPECT_EQ(LoadCourse(archive, store), "");
  EXPECT_EQ(store.files,
            (std::map<std::string, std::string>{{"ROSTER", "ANN\r\n"}}));
}

TEST(CourseArchive, ADamagedOrHostileArchiveChangesNothing) {
  // The name changes after the checksum was made: 'r' is 32 more than 'R', so the sum is out by
  // 32.
  std::string bad_sum = Member("ROSTER", "x") + kEnd;
  bad_sum[0] = 'r';
  std::string huge = Header("ROSTER", 0) + kEnd;
  huge.replace(124, 11, "77777777777");
  std::string many;
  // The names differ and the files are empty, so it is their number that is refused, not a repeat
  // or a size.
  for (int i = 0; i < 300; ++i) {
    many += Member("F" + std::to_string(i), "");
  }
  // The first cut leaves 512 of the 600 data bytes. The second keeps the one data byte and loses
  // part of the padding after it. "twice" holds two spellings of one name, which count as the same
  // file.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not a tar", std::string(2048, 'x')},
      {"bad checksum", bad_sum},
      {"cut short", Member("ROSTER", std::string(600, 'x')).substr(0, 1024)},
      {"cut in the padding", Member("ROSTER", "x").substr(0, 700)},
      {"no end", Member("ROSTER", "x")},
      {"size beyond the file", huge},
      {"a path", Member("../ROSTER", "x") + kEnd},
      {"a folder", Member("sub/ROSTER", "x") + kEnd},
      {"a link", Member("ROSTER", "", '2') + kEnd},
      {"a hidden file", Member(".quillowick.lock", "") + kEnd},
      {"a control character", Member("RO\x1bSTER", "x") + kEnd},
      {"twice", Member("ROSTER", "a") + Member("roster", "b") + kEnd},
      {"too large",
       Member("ROSTER", std::string(kLargestFile + 1, 'x')) + kEnd},
      {"too many", many + kEnd},
  };
  // A new store for each case, so that what one archive did cannot hide what the next does.
  for (const auto& [what, archive] : cases) {
    MemoryStore store;
    store.files = {{"KEPT", "kept"}};
    EXPECT_NE(LoadCourse(archive, store), "") << what;
    EXPECT_EQ(store.files,
              (std::map<std::string, std::string>{{"KEPT", "kept"}}))
        << what;
  }
}

TEST(CourseArchive, AStoreWithoutRoomKeepsTheOldCourse) {
  MemoryStore store;
  store.files = {{"KEPT", "kept"}};
  store.refuse = true;
  // The archive itself is sound, so the message can come only from the store's refusal.
  EXPECT_NE(LoadCourse(Member("ROSTER", "x") + kEnd, store), "");
  EXPECT_EQ(store.files["KEPT"], "kept");
}

}  // namespace
}  // namespace qw
