#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace qw {

// Thrown by Machine::StartProgram; the runner catches it and starts the
// program in place of the one that threw.
struct ProgramStart {
  std::string name;
};

// Thrown by Machine::End: the run is over and control returns to the shell.
struct EndOfRun {};

// The course directory as programs reach it: the screen is shown before
// each disk operation. The screen is otherwise sent only while the program
// waits, so a notice drawn before a save would never be seen.
class PresentingDisk : public Disk {
 public:
  PresentingDisk(Disk& disk, Backend& backend, const Screen& screen)
      : disk_(disk), backend_(backend), screen_(screen) {}

  DiskResult Read(std::string_view name, std::string& bytes) override;
  bool Exists(std::string_view name) override;
  DiskResult Create(std::string_view name) override;
  DiskResult Write(std::string_view bytes) override;
  DiskResult Close() override;
  DiskResult AppendLine(std::string_view name, std::string_view line) override;
  LockResult TryLock() override { return disk_.TryLock(); }
  void Unlock() override { disk_.Unlock(); }
  LockProblem LastLockProblem() const override {
    return disk_.LastLockProblem();
  }
  SharingProblem LastSharingProblem() const override {
    return disk_.LastSharingProblem();
  }

 private:
  Disk& disk_;
  Backend& backend_;
  const Screen& screen_;
};

// The printer as programs reach it: the screen is shown before each
// operation, so the notice drawn before printing stands while the printer
// or the spooler takes its time.
class PresentingPrinter : public Printer {
 public:
  PresentingPrinter(Printer& printer, Backend& backend, const Screen& screen)
      : printer_(printer), backend_(backend), screen_(screen) {}

  void NameJob(std::string_view title) override { printer_.NameJob(title); }
  bool Send(std::string_view bytes) override;
  bool EndJob() override;

 private:
  Printer& printer_;
  Backend& backend_;
  const Screen& screen_;
};

// The machine a program runs on: screen, keyboard, clock, speaker, disk and
// printer, and the hand-over to another program. Built the same over every
// backend.
class Machine {
 public:
  Machine(Backend& backend, Disk& disk, Printer& printer);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Screen screen;
  Keyboard keyboard;
  Clock clock;
  Speaker speaker;
  Random random;
  PresentingDisk disk;
  PresentingPrinter printer;

  // Ends the running program and starts `name` in its place (names are the
  // programs' file names, matched without regard to case: "SYLLABUS.OVL",
  // "select.exe", "SELECT", "arcadia"). Returns false, having done nothing,
  // when no such program can be started; otherwise it does not return.
  bool StartProgram(std::string_view name);
  // Ends the run: control returns to the shell.
  [[noreturn]] void End();

  // Which names StartProgram can start; set by the runner (or a test).
  std::function<bool(std::string_view)> program_exists;
};

}  // namespace qw
