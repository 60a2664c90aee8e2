/*
 * Supplies the steps ADMIN's tests share. A test puts files on the box's disk and queues keys,
 * calls Run, and then reads the disk, the screen and the beeps of that same box.
 */
#include "admin_fixture.h"

#include <cctype>

#include "admin/admin.h"
#include "platform/disk.h"
#include "typing/status_file.h"

namespace qw::admin {

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) {
    repeated += text;
  }
  return repeated;
}

qw::testing::Outcome AdminTest::Run() {
  return harness.Run(qw::admin::Run);
}

void AdminTest::PutRoster(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += TextLine(line);
  }
  box.disk.Put("students", bytes);
}

// Cuts after each LF and drops the last two characters, so "Ann Lee\r\n" gives 7 of its 9. Each
// line must therefore end in CR LF; text after the last LF is left out.
std::vector<std::string> AdminTest::Roster() const {
  std::vector<std::string> lines;
  if (const auto bytes = box.disk.Get("students")) {
    std::string line;
    for (char c : *bytes) {
      line += c;
      if (c == '\n') {
        lines.push_back(line.substr(0, line.size() - 2));
        line.clear();
      }
    }
  }
  return lines;
}

void AdminTest::PutStatus(int slot, const std::vector<int>& values, int lines) {
  std::string bytes;
  for (int i = 0; i < lines; ++i) {
    // Elements past the end of `values` become 0, and values beyond `lines` are dropped.
    const int value = i < static_cast<int>(values.size()) ? values[i] : 0;
    bytes += typing::StatusLine(static_cast<std::int16_t>(value));
  }
  box.disk.Put(typing::FilesOfSlot(slot).status, bytes);
}

// Spelled out without typing::StatusLine, so a comparison with it does not depend on that
// function.
std::string AdminTest::ZeroStatus() const {
  std::string bytes;
  for (int i = 0; i < typing::kStatusLines; ++i) {
    bytes += " 0 \r\n";
  }
  return bytes;
}

int AdminTest::Beeps() const {
  return qw::testing::ErrorBeeps(box);
}

void AdminTest::TypeEnrolment(const std::string& first,
                              const std::string& initial,
                              const std::string& last) {
  // An empty field still gets its Enter.
  box.Type("1\r" + first + "\r" + initial + "\r" + last + "\ry");
}

bool AdminTest::ShowsMainMenu() const {
  return box.Row(1).find(" C O U R S E    A D M I N I S T R A T I O N ") !=
         std::string::npos;
}

}  // namespace qw::admin
