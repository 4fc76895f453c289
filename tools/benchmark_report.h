// Text helpers of the benchmark reports, shared with other console reports.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace zel {

// Day-month-year-hour-minute of the UTC time, no leading zeros: 13-12-2026-9-5.
std::string utcDateText(std::time_t when);
// The current UTC date and time as utcDateText gives it.
std::string utcDateText();
// The number grouped by "." and right-aligned with blanks to four characters.
std::string rightAlignedCount(std::uint64_t value);

} // namespace zel
