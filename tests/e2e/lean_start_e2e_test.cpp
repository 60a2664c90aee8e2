// What the real program holds once its first page is up: no sound library
// without sound, as ALSA's is loaded only to play.
#include <fstream>
#include <sstream>

#include "tmux_session.h"

namespace qw::e2e {
namespace {

// The maps of the program running over `course_dir`, or "" when it is not
// found.
std::string MapsOfProgramOver(const std::string& course_dir) {
  std::istringstream pids(
      RunCommand("pgrep -f -- " + ShellQuote("--dir " + course_dir)));
  std::string maps;
  for (std::string pid; pids >> pid;) {
    std::ifstream file("/proc/" + pid + "/maps");
    std::string text;
    std::getline(file, text, '\0');
    maps += text;
  }
  return maps;
}

TEST(LeanStartE2e, NoSoundLibraryIsMappedWithoutSound) {
  TmuxSession session;
  ASSERT_TRUE(session.Shows("M A I N   S E L E C T I O N   P A G E"));
  const std::string maps = MapsOfProgramOver(session.CourseDirectory());
  ASSERT_NE(maps.find("quillowick"), std::string::npos) << "program not found";
  EXPECT_EQ(maps.find("libasound"), std::string::npos) << maps;
}

}  // namespace
}  // namespace qw::e2e
