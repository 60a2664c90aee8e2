#pragma once

#include <functional>
#include <string>

namespace qw::test_child {

// Runs `work` in a child process once `become` has made it who it is to be
// (another account, its groups, its umask; false when it could not), and
// returns what `work` wrote, or "child failed".
std::string InChild(const std::function<bool()>& become,
                    const std::function<std::string()>& work);

}  // namespace qw::test_child
