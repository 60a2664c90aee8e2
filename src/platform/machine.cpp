/*
 * Builds the machine's parts over one backend and forwards disk and printer calls. The forwarding
 * methods here present the shared screen first, then pass the call on and return its result
 * unchanged. Programs are left by throwing, so the stack unwinds to the catcher.
 */
#include "platform/machine.h"

namespace qw {

Machine::Machine(Backend& backend, Disk& disk_in, Printer& printer_in)
    : keyboard(backend, screen),
      clock(backend, keyboard),
      speaker(backend, clock),
      disk(disk_in, backend, screen),
      printer(printer_in, backend, screen) {}

DiskResult PresentingDisk::Read(std::string_view name, std::string& bytes) {
  backend_.Present(screen_);
  return disk_.Read(name, bytes);
}

bool PresentingDisk::Exists(std::string_view name) {
  backend_.Present(screen_);
  return disk_.Exists(name);
}

DiskResult PresentingDisk::Create(std::string_view name) {
  backend_.Present(screen_);
  return disk_.Create(name);
}

DiskResult PresentingDisk::Write(std::string_view bytes) {
  backend_.Present(screen_);
  return disk_.Write(bytes);
}

DiskResult PresentingDisk::Close() {
  backend_.Present(screen_);
  return disk_.Close();
}

bool PresentingPrinter::Send(std::string_view bytes) {
  backend_.Present(screen_);
  return printer_.Send(bytes);
}

bool PresentingPrinter::EndJob() {
  backend_.Present(screen_);
  return printer_.EndJob();
}

bool Machine::StartProgram(std::string_view name) {
  // Calling an empty std::function would throw, so an unset program_exists counts as no such
  // program.
  if (!program_exists || !program_exists(name)) {
    return false;
  }
  // The exception owns its copy of the name, because the caller's characters may be gone once the
  // stack has unwound.
  throw ProgramStart{std::string(name)};
}

void Machine::End() {
  throw EndOfRun{};
}

}  // namespace qw
