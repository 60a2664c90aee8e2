/*
 * Checks the terminfo reader at three levels: parsing an entry's bytes, finding an entry in a list
 * of directories, and choosing one from the environment. The entries come from tic, which must be
 * on the PATH, from bytes assembled by hand where damage is wanted, and from the system's own
 * directories, where libtinfo gives the expected answers. Files go into temporary directories and
 * variables are set through scoped objects, so each test puts back what it changed when it ends.
 */
#include "platform/terminal/terminfo_file.h"

#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/terminal_info.h"

namespace qw {
namespace {

namespace ti = terminfo;

// A directory of its own under the temporary directory, removed with what
// the test put in it.
class TemporaryDirectory {
 public:
  // mkdtemp writes the name it chose over the X's in `pattern`. When it fails, path_ stays empty,
  // and the destructor takes that to mean there is nothing to remove.
  TemporaryDirectory() {
    std::string pattern = "/tmp/qw-terminfo-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    }
  }
  ~TemporaryDirectory() {
    if (!path_.empty()) {
      // The removal is recursive because tic makes subdirectories of its own here.
      std::system(("rm -rf '" + path_ + "'").c_str());
    }
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A file that cannot be opened gives an empty string, so callers check the size before they look
// at bytes.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compiles terminfo `source` with tic into `directory`; true when it did.
bool Compile(const std::string& directory, const std::string& source) {
  const std::string file = directory + "/entry.src";
  // The stream is a temporary, closed at the end of this statement. The source is therefore on
  // disk before tic starts. A second compile into the same directory overwrites the source but
  // leaves the earlier compiled entries.
  std::ofstream(file) << source;
  // A missing tic also gives a nonzero status, so it shows up as a failed compile; tic's warnings
  // are thrown away.
  return std::system(("tic -o '" + directory + "' '" + file + "' 2>/dev/null")
                         .c_str()) == 0;
}

// Sets an environment variable for the test's time (null: unset).
class ScopedVariable {
 public:
  // The old value is copied, since the pointer from getenv may not survive the setenv that
  // follows. The name is kept as a pointer only and must outlive the object, as a literal does.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    Set(value);
  }
  // The optional tells a variable that was unset from one that was empty, and each is put back as
  // it was.
  ~ScopedVariable() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

// Entries compiled by tic in both of its formats: 16-bit numbers where all
// fit, 32-bit ones where one does not (01036).
TEST(TerminfoFileTest, ReadsWhatTicWritesInBothFormats) {
  struct Case {
    const char* source;
    int magic;
    std::optional<int> colours;
    std::optional<std::string> cup, smcup, rmcup, enacs;
    bool hard_copy;
  };
  // Strings are expected as stored: parameters such as %p1 and the padding "$<5>" are not worked
  // out. A capability cancelled with '@' reads as one never given. The second entry's 0x1000000
  // colours are 16777216, too many for 16 bits, which makes tic choose the wider format.
  const Case cases[] = {
      {"qwlegacy|legacy test terminal,\n\tcolors#8, cup=\\E[%i%p1%d;%p2%dH$<5>,"
       " smcup=\\E7\\E[?47h, rmcup@, enacs=^N,\n",
       0432, 8, "\x1b[%i%p1%d;%p2%dH$<5>",
       "\x1b"
       "7\x1b[?47h",
       std::nullopt, "\x0e", false},
      {"qwdirect|direct colour test terminal,\n\tcolors#0x1000000, "
       "cup=\\E[%p1%d;%p2%dH, rmcup=\\E[?1049l,\n",
       01036, 1 << 24, "\x1b[%p1%d;%p2%dH", std::nullopt, "\x1b[?1049l",
       std::nullopt, false},
      {"qwpaper|paper test terminal,\n\thc, colors@, cr=\\r,\n", 0432,
       std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       true},
  };
  for (const Case& c : cases) {
    TemporaryDirectory directory;
    ASSERT_TRUE(Compile(directory.path(), c.source)) << c.source;
    // The name is what stands before the first '|': "qwlegacy". tic files an entry under its first
    // letter, hence the "/q/" below.
    const std::string name =
        std::string(c.source).substr(0, std::string(c.source).find('|'));
    const std::string bytes = ReadFile(directory.path() + "/q/" + name);
    ASSERT_GE(bytes.size(), 2U) << name;
    // The magic number is stored low byte first: 0432 is 0x011A, so the file starts with 1A 01.
    // Checking it shows that tic really wrote the format the case is meant for.
    EXPECT_EQ((static_cast<unsigned char>(bytes[0]) |
               static_cast<unsigned char>(bytes[1]) << 8),
              c.magic)
        << name;
    const std::optional<TerminfoEntry> entry =
        FindTerminfoEntry(name, {directory.path()});
    ASSERT_TRUE(entry) << name;
    EXPECT_EQ(entry->Number(ti::kMaxColors), c.colours) << name;
    EXPECT_EQ(entry->String(ti::kCursorAddress), c.cup) << name;
    EXPECT_EQ(entry->String(ti::kEnterCaMode), c.smcup) << name;
    EXPECT_EQ(entry->String(ti::kExitCaMode), c.rmcup) << name;
    EXPECT_EQ(entry->String(ti::kEnaAcs), c.enacs) << name;
    EXPECT_EQ(entry->Flag(ti::kHardCopy), c.hard_copy) << name;
    EXPECT_FALSE(entry->Flag(ti::kGenericType)) << name;
  }
}

// Low byte first, as in the file format. Masking makes negative values work too: -1 becomes FF FF
// and -2 becomes FE FF.
void PutShort(std::string& bytes, int value) {
  bytes += static_cast<char>(value & 0xff);
  bytes += static_cast<char>((value >> 8) & 0xff);
}

// An entry put together byte by byte: the header from the parts' sizes
// unless `header` gives its own six shorts.
struct Parts {
  int magic = 0432;
  std::string names = "qw|test";
  std::string flags;
  // Wide enough for either number size. -1 marks an absent number and -2 a cancelled one.
  std::vector<std::int64_t> numbers;
  // Where each string starts in `table`, with the same two negative marks.
  std::vector<int> offsets;
  std::string table;
  std::vector<int> header;
};

// Lays the parts out in the order of a compiled entry: header, names, flags, numbers, string
// offsets, string table. Sizes are not checked against a `header` given by hand, which is how a
// case can promise more than the bytes hold.
std::string Assemble(const Parts& parts) {
  const int number_size = parts.magic == 01036 ? 4 : 2;
  std::string bytes;
  if (!parts.header.empty()) {
    for (int value : parts.header) {
      PutShort(bytes, value);
    }
  } else {
    // The names' size counts the NUL written after them: "qw|test" is 7 characters and is entered
    // as 8.
    for (int value : {parts.magic, static_cast<int>(parts.names.size() + 1),
                      static_cast<int>(parts.flags.size()),
                      static_cast<int>(parts.numbers.size()),
                      static_cast<int>(parts.offsets.size()),
                      static_cast<int>(parts.table.size())}) {
      PutShort(bytes, value);
    }
  }
  bytes += parts.names;
  bytes += '\0';
  bytes += parts.flags;
  // Numbers start on an even byte. With Full's ten flags, "qw|test" gives 12 + 8 + 10 = 30 and
  // needs no padding; "qw|odd" gives 29 and gets one byte.
  if (bytes.size() % 2 == 1) {
    bytes += '\0';
  }
  for (std::int64_t number : parts.numbers) {
    // The magic number decides between two and four bytes. Shifting a negative number keeps its
    // sign, so -2 is FE FF in two bytes and FE FF FF FF in four.
    for (int byte = 0; byte < number_size; ++byte) {
      bytes += static_cast<char>((number >> (8 * byte)) & 0xff);
    }
  }
  for (int offset : parts.offsets) {
    PutShort(bytes, offset);
  }
  return bytes + parts.table;
}

// Flags, numbers and strings up to the ones the terminal reads.
Parts Full() {
  Parts parts;
  parts.flags = std::string(10, '\0');
  parts.flags[ti::kHardCopy] = 1;
  parts.numbers = std::vector<std::int64_t>(20, -1);
  parts.numbers[ti::kMaxColors] = 256;
  parts.offsets = std::vector<int>(200, -1);
  // The length is given because the text holds NULs. The first string takes bytes 0 to 3 with its
  // NUL, the second bytes 4 to 12, which gives the offsets 0 and 4 below.
  parts.table = std::string("\x1b[H\0\x1b[?1049h\0", 13);
  parts.offsets[ti::kCursorAddress] = 0;
  parts.offsets[ti::kEnterCaMode] = 4;
  return parts;
}

// Any bytes: what is no entry is none, what is out of range is absent, and
// nothing is read outside what the file holds.
TEST(TerminfoFileTest, DamagedBytesGiveNoEntryOrAbsentCapabilities) {
  struct Case {
    const char* what;
    std::string bytes;
    bool entry;
    std::optional<int> colours;
    std::optional<std::string> cup;
    std::optional<std::string> smcup;
    bool hard_copy;
  };
  const Parts full = Full();
  const std::string whole = Assemble(full);
  // Changes a fresh copy of the full entry and assembles it again. The header follows the changed
  // sizes unless the change sets `header`, so a case differs from the whole entry only in what it
  // names.
  auto with = [&full](auto change) {
    Parts parts = full;
    change(parts);
    return Assemble(parts);
  };
  // The header is 12 bytes, so 11 cut it short and 12 leave its promised sections missing. The
  // table is 13 bytes, so offset 13 is the first one past it. Offset 3 lies on the first string's
  // NUL and gives an empty string, which is present, not absent. Dropping the last byte of the
  // table loses only the second string.
  const Case cases[] = {
      {"whole", whole, true, 256, "\x1b[H", "\x1b[?1049h", true},
      {"empty", "", false, {}, {}, {}, false},
      {"header cut short", whole.substr(0, 11), false, {}, {}, {}, false},
      {"string table cut short",
       whole.substr(0, whole.size() - 1),
       false,
       {},
       {},
       {},
       false},
      {"only the header", whole.substr(0, 12), false, {}, {}, {}, false},
      {"wrong magic",
       with([](Parts& p) { p.magic = 0433; }),
       false,
       {},
       {},
       {},
       false},
      {"byte-swapped magic",
       with([](Parts& p) { p.magic = 0x1a01; }),
       false,
       {},
       {},
       {},
       false},
      {"negative count",
       with([](Parts& p) { p.header = {0432, 8, -1, 0, 0, 0}; }),
       false,
       {},
       {},
       {},
       false},
      {"names past the end",
       with([](Parts& p) { p.header = {0432, 30000, 0, 0, 0, 0}; }),
       false,
       {},
       {},
       {},
       false},
      {"no sections at all",
       with([](Parts& p) {
         // Leaves the header and the names, 20 bytes in all: still an entry, with no capability in
         // it.
         p.flags.clear();
         p.numbers.clear();
         p.offsets.clear();
         p.table.clear();
       }),
       true,
       {},
       {},
       {},
       false},
      {"counts short of the capabilities",
       with([](Parts& p) {
         // Each section ends just before the capability asked for, so its index equals the count
         // and is the first one out of range.
         p.flags.resize(ti::kHardCopy);
         p.numbers.resize(ti::kMaxColors);
         p.offsets.resize(ti::kCursorAddress);
       }),
       true,
       {},
       {},
       {},
       false},
      {"cancelled",
       with([](Parts& p) {
         // The marks for a cancelled capability: the byte FE for a flag, -2 for a number or a
         // string offset. The alternate-screen string is left alone and must still be read.
         p.flags[ti::kHardCopy] = '\xfe';
         p.numbers[ti::kMaxColors] = -2;
         p.offsets[ti::kCursorAddress] = -2;
       }),
       true,
       {},
       {},
       "\x1b[?1049h",
       false},
      {"negative number",
       with([](Parts& p) { p.numbers[ti::kMaxColors] = -7; }),
       true,
       {},
       "\x1b[H",
       "\x1b[?1049h",
       true},
      {"offset past the table",
       with([](Parts& p) { p.offsets[ti::kCursorAddress] = 13; }),
       true,
       256,
       {},
       "\x1b[?1049h",
       true},
      {"offset far out",
       with([](Parts& p) { p.offsets[ti::kCursorAddress] = -3; }),
       true,
       256,
       {},
       "\x1b[?1049h",
       true},
      {"string without its NUL",
       with([](Parts& p) { p.table.pop_back(); }),
       true,
       256,
       "\x1b[H",
       {},
       true},
      {"empty string", with([](Parts& p) { p.offsets[ti::kEnterCaMode] = 3; }),
       true, 256, "\x1b[H", "", true},
      {"odd names: the numbers padded to an even byte",
       with([](Parts& p) { p.names = "qw|odd"; }), true, 256, "\x1b[H",
       "\x1b[?1049h", true},
      {"32-bit numbers", with([](Parts& p) {
         // The new magic number makes Assemble write four bytes for each number, which 1 << 24
         // needs.
         p.magic = 01036;
         p.numbers[ti::kMaxColors] = 1 << 24;
       }),
       true, 1 << 24, "\x1b[H", "\x1b[?1049h", true},
      {"32-bit cancelled",
       with([](Parts& p) {
         // In four bytes the mark is FE FF FF FF, and it must be read as -2 there too, not as a
         // colour count.
         p.magic = 01036;
         p.numbers[ti::kMaxColors] = -2;
       }),
       true,
       {},
       "\x1b[H",
       "\x1b[?1049h",
       true},
      {"extended part after the table", whole + std::string(64, '\xff'), true,
       256, "\x1b[H", "\x1b[?1049h", true},
  };
  for (const Case& c : cases) {
    const std::optional<TerminfoEntry> entry = TerminfoEntry::Parse(c.bytes);
    // Ends the test on a mismatch, so the checks below do not look into an entry that is not
    // there.
    ASSERT_EQ(entry.has_value(), c.entry) << c.what;
    if (!entry) {
      continue;
    }
    EXPECT_EQ(entry->Number(ti::kMaxColors), c.colours) << c.what;
    EXPECT_EQ(entry->String(ti::kCursorAddress), c.cup) << c.what;
    EXPECT_EQ(entry->String(ti::kEnterCaMode), c.smcup) << c.what;
    EXPECT_EQ(entry->Flag(ti::kHardCopy), c.hard_copy) << c.what;
    // Indexes below and beyond every section must read as absent, whatever the entry holds.
    for (int index : {-1, 10000}) {
      EXPECT_FALSE(entry->Flag(index)) << c.what;
      EXPECT_FALSE(entry->Number(index)) << c.what;
      EXPECT_FALSE(entry->String(index)) << c.what;
    }
  }
}

TEST(TerminfoFileTest, DirectoriesInTheLibrarysOrder) {
  struct Case {
    const char* terminfo;
    const char* home;
    const char* terminfo_dirs;
    std::vector<std::string> first;  // before the system's three
  };
  // An empty variable counts as unset. Within TERMINFO_DIRS an empty piece stands for
  // /etc/terminfo: ":/a::" splits into "", "/a", "" and "", which gives the four directories after
  // the home one.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, {}},
      {"", "", "", {}},
      {"/t", "/h", "/a:/b", {"/t", "/h/.terminfo", "/a", "/b"}},
      {nullptr,
       "/h",
       ":/a::",
       {"/h/.terminfo", "/etc/terminfo", "/a", "/etc/terminfo",
        "/etc/terminfo"}},
      {"/t", nullptr, nullptr, {"/t"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected = c.first;
    // The system's directories follow even when an earlier piece has already named one; repeats
    // are kept.
    expected.insert(expected.end(),
                    {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"});
    EXPECT_EQ(TerminfoDirectories(c.terminfo, c.home, c.terminfo_dirs),
              expected)
        << (c.terminfo_dirs != nullptr ? c.terminfo_dirs : "(unset)");
  }
}

// The first directory holding an entry of the name gives it: a file that
// is no entry, a directory or a FIFO of that name is passed over (at once),
// and the hexadecimal form of the first letter is found too.
TEST(TerminfoFileTest, TheFirstDirectoryWithAnEntryGivesIt) {
  TemporaryDirectory top;
  const std::string& t = top.path();
  for (const char* sub :
       {"/garbage", "/fifo", "/folder", "/hex", "/huge", "/first", "/second"}) {
    ASSERT_EQ(mkdir((t + sub).c_str(), 0700), 0);
  }
  // Each compiled copy has its own colour count, so the number read back tells which directory the
  // entry came from.
  ASSERT_TRUE(Compile(t + "/first", "qwfind|test terminal,\n\tcolors#16,\n"));
  ASSERT_TRUE(Compile(t + "/second", "qwfind|test terminal,\n\tcolors#88,\n"));
  ASSERT_TRUE(Compile(t + "/hex", "qwfind|test terminal,\n\tcolors#256,\n"));
  // 'q' is 0x71. tic wrote the directory under the letter, and renaming it gives the hexadecimal
  // layout.
  ASSERT_EQ(rename((t + "/hex/q").c_str(), (t + "/hex/71").c_str()), 0);
  // Only the start of a file past any entry's size is read.
  ASSERT_TRUE(Compile(t + "/huge", "qwfind|test terminal,\n\tcolors#99,\n"));
  std::ofstream(t + "/huge/q/qwfind", std::ios::app)
      << std::string(1 << 20, '\xff');
  ASSERT_EQ(mkdir((t + "/garbage/q").c_str(), 0700), 0);
  std::ofstream(t + "/garbage/q/qwfind") << "not an entry";
  ASSERT_EQ(mkdir((t + "/fifo/q").c_str(), 0700), 0);
  // Nothing writes to this FIFO, so a plain blocking open for reading would wait here and the test
  // would hang.
  ASSERT_EQ(mkfifo((t + "/fifo/q/qwfind").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((t + "/folder/q").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((t + "/folder/q/qwfind").c_str(), 0700), 0);
  struct Case {
    std::vector<std::string> directories;
    std::optional<int> colours;  // nullopt: no entry
  };
  const Case cases[] = {
      {{t + "/first", t + "/second"}, 16},
      {{t + "/second", t + "/first"}, 88},
      {{t + "/garbage", t + "/fifo", t + "/folder", t + "/second"}, 88},
      {{t + "/missing", t + "/hex", t + "/first"}, 256},
      {{t + "/huge", t + "/first"}, 99},
      {{t + "/garbage", t + "/fifo", t + "/folder"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<TerminfoEntry> entry =
        FindTerminfoEntry("qwfind", c.directories);
    EXPECT_EQ(entry ? entry->Number(ti::kMaxColors) : std::nullopt, c.colours)
        << c.directories.size() << " directories from "
        << (c.directories.empty() ? "" : c.directories[0]);
  }
}

// The terminal's name comes from outside: one that would lead out of the
// directories is no terminal's, even where a file lies at its end.
TEST(TerminfoFileTest, ANameWithAPathIsNoTerminal) {
  TemporaryDirectory top;
  const std::string& t = top.path();
  ASSERT_TRUE(Compile(t, "qwpath|test terminal,\n\tcolors#8,\n"));
  // Shows that the entry can be found by its plain name, so the refusals below come from the names
  // and not from a missing file.
  ASSERT_TRUE(FindTerminfoEntry("qwpath", {t}));
  // The extra directories give a joined path something to hit: under t/q, "../q/qwpath" would
  // become t/q/./../q/qwpath, which is the real file. The last name holds a NUL after "qwpath";
  // passed on as a C string it would shrink to the valid name.
  for (const std::string& name :
       {std::string("../q/qwpath"), std::string("q/../q/qwpath"),
        t + "/q/qwpath", std::string("."), std::string(".."), std::string(),
        std::string("qwpath\0x", 8)}) {
    EXPECT_FALSE(FindTerminfoEntry(name, {t, t + "/q", t + "/q/q"})) << name;
  }
}

// The terminal program's view: TERM and the search variables pick the
// entry; a name with a path, a generic or a hard-copy entry is refused as an
// unknown terminal, as the terminfo library refused them.
TEST(TerminfoFileTest, QueryTerminalReadsTheEntryTheEnvironmentNames) {
  TemporaryDirectory top;
  const std::string own = top.path() + "/own";
  const std::string home = top.path() + "/home";
  ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((home + "/.terminfo").c_str(), 0700), 0);
  ASSERT_TRUE(Compile(own,
                      "qwown|test terminal,\n\tcolors#256, cup=\\E[%p1%dH, "
                      "smacs=\\E(0\\E*, rmcup@,\n"));
  ASSERT_TRUE(Compile(home + "/.terminfo",
                      "qwhome|test terminal,\n\tcolors#16, cup=\\E[%p1%dH,\n"));
  ASSERT_TRUE(Compile(own, "qwgeneric|test terminal,\n\tgn, cup=\\E[H,\n"));
  ASSERT_TRUE(Compile(own, "qwpaper|test terminal,\n\thc, cup=\\E[H,\n"));
  ASSERT_TRUE(Compile(own, "qwglass|test terminal,\n\tcolors#8,\n"));
  // The colour variables are cleared so that the depth rests on the entry's count alone, and
  // TERMINFO so that no directory from outside is searched ahead of these.
  const ScopedVariable no_color("NO_COLOR", nullptr);
  const ScopedVariable colorterm("COLORTERM", nullptr);
  const ScopedVariable terminfo("TERMINFO", nullptr);
  const ScopedVariable dirs("TERMINFO_DIRS", own.c_str());
  const ScopedVariable home_variable("HOME", home.c_str());
  const std::string unknown =
      "Quillowick needs a full-screen terminal, and terminfo knows no "
      "terminal ";
  struct Case {
    std::string term;
    std::string not_full_screen;
    ColourDepth depth;
    std::string enter_line_drawing;
    std::string leave_alternate_screen;
  };
  // An entry without smacs, or with rmcup cancelled, is expected to give the xterm sequences
  // instead. "qwglass" is known but has no cup, so it keeps its depth and strings and gets only
  // the reason; a refused entry gives no colours and empty strings.
  const Case cases[] = {
      {"qwown", "", ColourDepth::k256, "\x1b(0\x1b*", "\x1b[?1049l"},
      {"qwhome", "", ColourDepth::k16, "\x1b(0", "\x1b[?1049l"},
      {"qwglass",
       "Quillowick needs a full-screen terminal, and the terminal \"qwglass\" "
       "(TERM) cannot place the cursor",
       ColourDepth::k8, "\x1b(0", "\x1b[?1049l"},
      {"qwgeneric", unknown + "\"qwgeneric\" (TERM)", ColourDepth::kMonochrome,
       "", ""},
      {"qwpaper", unknown + "\"qwpaper\" (TERM)", ColourDepth::kMonochrome, "",
       ""},
      {own + "/q/qwown", unknown + "\"" + own + "/q/qwown\" (TERM)",
       ColourDepth::kMonochrome, "", ""},
      {"../own/q/qwown", unknown + "\"../own/q/qwown\" (TERM)",
       ColourDepth::kMonochrome, "", ""},
  };
  for (const Case& c : cases) {
    // Set anew for each case, and before QueryTerminal, which takes no arguments and gets the name
    // from here.
    const ScopedVariable term("TERM", c.term.c_str());
    const TerminalInfo info = QueryTerminal();
    EXPECT_EQ(info.not_full_screen, c.not_full_screen) << c.term;
    EXPECT_EQ(info.depth, c.depth) << c.term;
    EXPECT_EQ(info.enter_line_drawing, c.enter_line_drawing) << c.term;
    EXPECT_EQ(info.leave_alternate_screen, c.leave_alternate_screen) << c.term;
  }
}

// The terminfo library, loaded only here, as the program read the entries
// before; Debian always has it (bash needs it).
struct Library {
  // The library's own terminal type is passed as void*, so none of its headers are needed. The
  // signatures must match the library's, as nothing checks them once dlsym's result is cast.
  int (*setupterm)(const char*, int, int*) = nullptr;
  int (*tigetnum)(const char*) = nullptr;
  char* (*tigetstr)(const char*) = nullptr;
  int (*del_curterm)(void*) = nullptr;
  void* (*set_curterm)(void*) = nullptr;

  // Frees the entry the last setupterm read, whether it took it or not.
  void Release() const {
    // Setting no current terminal hands back the one before, which is then free to be deleted.
    // Without this, each entry compared would stay allocated.
    if (void* term = set_curterm(nullptr)) {
      del_curterm(term);
    }
  }
};

// The handle is left open on success, because the function pointers lead into the loaded library.
// A missing library or a missing function gives nullopt, on which the test is skipped.
std::optional<Library> LoadLibrary() {
  void* handle = dlopen("libtinfo.so.6", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    return std::nullopt;
  }
  Library library;
  library.setupterm =
      reinterpret_cast<decltype(library.setupterm)>(dlsym(handle, "setupterm"));
  library.tigetnum =
      reinterpret_cast<decltype(library.tigetnum)>(dlsym(handle, "tigetnum"));
  library.tigetstr =
      reinterpret_cast<decltype(library.tigetstr)>(dlsym(handle, "tigetstr"));
  library.del_curterm = reinterpret_cast<decltype(library.del_curterm)>(
      dlsym(handle, "del_curterm"));
  library.set_curterm = reinterpret_cast<decltype(library.set_curterm)>(
      dlsym(handle, "set_curterm"));
  if (library.setupterm == nullptr || library.tigetnum == nullptr ||
      library.tigetstr == nullptr || library.del_curterm == nullptr ||
      library.set_curterm == nullptr) {
    return std::nullopt;
  }
  return library;
}

// Walks the two levels of a terminfo tree, a directory for each first letter and the entries in
// it. A name found under several trees is listed once for each.
std::vector<std::string> SystemEntryNames() {
  std::vector<std::string> names;
  for (const char* top :
       {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    DIR* letters = opendir(top);
    if (letters == nullptr) {
      continue;
    }
    while (const dirent* letter = readdir(letters)) {
      const std::string sub = std::string(top) + "/" + letter->d_name;
      // Names with a leading dot are passed over, which leaves out "." and ".."; opendir gives
      // null for a plain file, and that is passed over too.
      DIR* entries = letter->d_name[0] == '.' ? nullptr : opendir(sub.c_str());
      if (entries == nullptr) {
        continue;
      }
      while (const dirent* entry = readdir(entries)) {
        if (entry->d_name[0] != '.') {
          names.emplace_back(entry->d_name);
        }
      }
      closedir(entries);
    }
    closedir(letters);
  }
  return names;
}

// Every entry installed reads as the terminfo library reads it: whether it
// is taken, its colours and the strings the terminal sends.
TEST(TerminfoFileTest, EveryInstalledEntryReadsAsTheLibraryReadsIt) {
  const std::optional<Library> library = LoadLibrary();
  if (!library) {
    GTEST_SKIP() << "no libtinfo.so.6 to compare with";
  }
  const std::vector<std::string> names = SystemEntryNames();
  ASSERT_FALSE(names.empty());
  // Built from the same variables the library reads, so that both sides meet the same file first
  // where a name exists in several directories.
  const std::vector<std::string> directories =
      TerminfoDirectories(std::getenv("TERMINFO"), std::getenv("HOME"),
                          std::getenv("TERMINFO_DIRS"));
  struct Capability {
    const char* name;
    int index;
  };
  const Capability strings[] = {
      {"cup", ti::kCursorAddress},         {"smcup", ti::kEnterCaMode},
      {"rmcup", ti::kExitCaMode},          {"enacs", ti::kEnaAcs},
      {"smacs", ti::kEnterAltCharsetMode}, {"rmacs", ti::kExitAltCharsetMode},
  };
  int compared = 0;
  for (const std::string& name : names) {
    int error = 0;
    // With a place for the error code, setupterm returns on failure; given null there it would
    // print a message and end the process.
    const bool taken = library->setupterm(name.c_str(), 1, &error) == 0;
    const std::optional<TerminfoEntry> entry =
        FindTerminfoEntry(name, directories);
    // setupterm also refuses generic and hard-copy terminals, while FindTerminfoEntry returns them
    // with their flags, so the flags are counted in before comparing.
    EXPECT_EQ(
        entry && !entry->Flag(ti::kGenericType) && !entry->Flag(ti::kHardCopy),
        taken)
        << name;
    if (!taken || !entry) {
      library->Release();
      continue;
    }
    const int colours = library->tigetnum("colors");
    // Both sides are brought to -1 for "no colours", since the library answers with a negative
    // number where the entry gives nullopt.
    EXPECT_EQ(entry->Number(ti::kMaxColors).value_or(-1),
              colours < 0 ? -1 : colours)
        << name;
    for (const Capability& capability : strings) {
      const char* value = library->tigetstr(capability.name);
      // tigetstr has two answers that are not strings: null for an absent or cancelled capability,
      // and the pointer -1 for a name that is no string capability.
      const bool absent =
          value == nullptr || value == reinterpret_cast<char*>(-1);
      EXPECT_EQ(entry->String(capability.index),
                absent ? std::nullopt : std::optional<std::string>(value))
          << name << " " << capability.name;
    }
    // Only now, since the strings compared above belong to the library's entry.
    library->Release();
    ++compared;
  }
  // Fails if every name was skipped, as the loop would then have compared no capabilities at all.
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace qw
