#include "final_fixture.h"

namespace qw::final {

// clang-format off
const std::string kTestKeys =
    "Word processing is a buzzword that identifies the effort currently being\r"
    "made to enable an executive to turn his or her ideas into letters and\r"
    "reports at top speed, with utmost accuracy, with the least work, and at\r"
    "the lowest cost.  The equipment that plays the most vital part in this\r"
    "process is the computer.  Many competent experts report that the frequency\r"
    "of the use of writing papers by this new process will multiply by more\r"
    "than twelve times in just the next few years.\r";
// clang-format on

}  // namespace qw::final
