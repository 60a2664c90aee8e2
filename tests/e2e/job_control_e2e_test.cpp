// Ctrl-Z on the real terminal where no shell looks after the program: the
// pane's "sh -c" has no job control, so the kernel drops the stop.
#include <chrono>
#include <thread>

#include "tmux_session.h"

namespace qw::e2e {
namespace {

constexpr Colours kBar{0, 7};

TEST(JobControlE2e, CtrlZWithoutAShellLeavesTheProgramAsItWas) {
  TmuxSession session;
  ASSERT_TRUE(session.ShowsAt(10, 27, " Start the Course ", kBar));
  session.Press("C-z");
  // Time for the signal to be handled; the program is never stopped.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The terminal is raw again: an arrow key acts at once, on a screen drawn
  // afresh.
  session.Press("Down");
  ASSERT_TRUE(session.ShowsAt(12, 27, " Touch Typing Exercises ", kBar));
  EXPECT_TRUE(session.ShowsAt(4, 22, "M A I N   S E L E C T I O N   P A G E"));
  session.Press("Escape");
  ASSERT_TRUE(session.ShowsAt(16, 27, " Quit ", kBar));
  session.Press("Enter");
  EXPECT_TRUE(session.Ended(0));
}

}  // namespace
}  // namespace qw::e2e
