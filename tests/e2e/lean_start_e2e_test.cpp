// What the real program holds once its first page is up: no sound library
// without sound, nor with sound before its first tone, as ALSA's is loaded
// only to play.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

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

// A sound server of the test's own, as on a desktop: PulseAudio with a null
// sink, which ALSA's pulse plugin reaches through the runtime directory.
class SoundServer {
 public:
  SoundServer() {
    char dir_template[] = "/tmp/qw-e2e-sound-XXXXXX";
    if (mkdtemp(dir_template) == nullptr) {
      return;
    }
    runtime_ = dir_template;
    RunCommand(Environment() +
               " pulseaudio --daemonize=yes -n --exit-idle-time=-1"
               " --load='module-null-sink sink_name=rec'"
               " --load=module-native-protocol-unix >/dev/null 2>&1");
  }
  ~SoundServer() {
    if (runtime_.empty()) {
      return;
    }
    RunCommand(Environment() + " pulseaudio --kill >/dev/null 2>&1");
    std::error_code ignored;
    std::filesystem::remove_all(runtime_, ignored);
  }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  bool running() const {
    return !runtime_.empty() &&
           std::filesystem::exists(std::filesystem::path(runtime_) / "pulse" /
                                   "native");
  }
  // The variable that leads a client to it, for `env`.
  std::string Environment() const {
    return "env XDG_RUNTIME_DIR=" + ShellQuote(runtime_);
  }

 private:
  std::string runtime_;
};

TEST(LeanStartE2e, WithSoundTheSoundLibraryIsMappedAtTheFirstTone) {
  if (RunCommand("command -v pulseaudio").empty()) {
    GTEST_SKIP() << "needs pulseaudio (with libasound2-plugins) for a sound "
                    "server";
  }
  const SoundServer server;
  ASSERT_TRUE(server.running()) << "the sound server did not start";
  char dir_template[] = "/tmp/qw-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string course_dir = dir_template;
  {
    TmuxSession session(server.Environment(), course_dir, {}, Sound::kOn);
    ASSERT_TRUE(session.Shows("M A I N   S E L E C T I O N   P A G E"));
    const std::string before = MapsOfProgramOver(course_dir);
    ASSERT_NE(before.find("quillowick"), std::string::npos)
        << "program not found";
    EXPECT_EQ(before.find("libasound"), std::string::npos) << before;
    // A key the page refuses: the error beep, the program's first tone.
    session.Type("x");
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::string after = MapsOfProgramOver(course_dir);
    while (after.find("libasound") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      after = MapsOfProgramOver(course_dir);
    }
    EXPECT_NE(after.find("libasound"), std::string::npos) << after;
    // The beep was played, so the bell did not ring for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(session.HasRung());
  }
  std::error_code ignored;
  std::filesystem::remove_all(course_dir, ignored);
}

}  // namespace
}  // namespace qw::e2e
