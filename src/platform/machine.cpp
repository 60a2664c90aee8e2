#include "platform/machine.h"

namespace qw {

Machine::Machine(Backend& backend, Disk& disk_in, Printer& printer_in)
    : keyboard(backend, screen),
      clock(backend, keyboard),
      speaker(backend, clock),
      disk(disk_in),
      printer(printer_in) {}

bool Machine::StartProgram(std::string_view name) {
  if (!program_exists || !program_exists(name)) {
    return false;
  }
  throw ProgramStart{std::string(name)};
}

void Machine::End() {
  throw EndOfRun{};
}

}  // namespace qw
