#ifndef TESTS_ForcedColoursH
#define TESTS_ForcedColoursH

#include "arx/messages.h"

namespace testing_support {

/// Console colours on while it lives, whatever the terminal; automatic
/// again afterwards. Tests run with their output captured, not on a
/// terminal, so colours would otherwise be off.
struct ForcedColours {
	ForcedColours() { ARX::set_console_color_mode(ARX::CCM_ALWAYS); }
	~ForcedColours() { ARX::set_console_color_mode(ARX::CCM_AUTO); }
};

} // namespace testing_support

#endif // TESTS_ForcedColoursH
