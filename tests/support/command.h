#pragma once

#include <sys/wait.h>
#include <cstdio>
#include <optional>
#include <string>

namespace qw::shell {

// What a shell command printed on its standard output, and how it ended.
struct Run {
  std::string output;
  bool started = false;
  int status = -1;  // the exit status, -1 where it did not exit
  bool ok() const { return started && status == 0; }
};

// Runs `command` (a shell line, its words already quoted) to its end.
inline Run RunCommand(const std::string& command) {
  Run run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  run.started = true;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    run.output.append(buffer, read);
  }
  const int ended = pclose(pipe);
  if (ended != -1 && WIFEXITED(ended)) {
    run.status = WEXITSTATUS(ended);
  }
  return run;
}

}  // namespace qw::shell
