#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless.h"
#include "support/machine_checks.h"

namespace qw::kit {

// The kit on the headless machine; every program name can be started except
// "NOWHERE.OVL".
class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    box.machine.program_exists = [](std::string_view name) {
      return !SameFileName(name, "NOWHERE.OVL");
    };
  }

  int Beeps() const { return testing::ErrorBeeps(box); }
  bool CapsLock() { return box.machine.keyboard.CapsLockOn(); }
  void SetCapsLock(bool on) { box.machine.keyboard.buffer().caps_lock = on; }
  // A key already in the type-ahead buffer, as if typed before the call.
  void TypeAhead(char code) {
    box.machine.keyboard.buffer().codes.push_back(
        static_cast<std::uint8_t>(code));
  }
  // Keys pressed one after another, extended ones by their scan code.
  void Press(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
      if (key.extended()) {
        box.PressExtended(key.scan);
      } else {
        box.Type(std::string(1, static_cast<char>(key.code)));
      }
    }
  }
  double Now() { return box.machine.clock.Now(); }

  headless::HeadlessMachine box;
  Machine& machine = box.machine;
};

// A fixture of the kit whose cases come from a table.
template <typename Case>
class KitTableTest : public KitTest,
                     public ::testing::WithParamInterface<Case> {};

}  // namespace qw::kit
