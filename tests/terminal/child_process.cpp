/*
 * Does a piece of work in a forked child under another identity and brings its text back to the
 * parent through a pipe.
 */
#include "child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace qw::test_child {

std::string InChild(const std::function<bool()>& become,
                    const std::function<std::string()>& work) {
  int out[2];
  if (pipe(out) != 0) {
    return "no pipe";
  }
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    if (!become()) {
      _exit(1);
    }
    const std::string text = work();
    const bool sent = write(out[1], text.data(), text.size()) ==
                      static_cast<ssize_t>(text.size());
    _exit(sent ? 0 : 1);
  }
  // While the parent held this write end open, read would never report end of file and the loop
  // below would hang.
  close(out[1]);
  std::string text;
  char buffer[512];
  for (ssize_t count; (count = read(out[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(count));
  }
  close(out[0]);
  int status = -1;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "child failed";
}

}  // namespace qw::test_child
