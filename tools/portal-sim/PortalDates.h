#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace portalsim {

// A calendar date read from the texts the client writes: "05/Mar/2024" (its
// keys), "3/05/2024" (month first, its report SQL) or "2024-03-05".
std::optional<int> portalDateOrdinal(std::string_view text);

// The order of the date collation: dates by calendar, before every other text,
// which compares byte by byte.
int comparePortalTexts(std::string_view left, std::string_view right);

// "dd/MMM/yyyy" of a date given as year, month (1..12), day.
std::string portalDateText(int year, int month, int day);

// Replaces the date literals #M/dd/yyyy# that the backup report host is sent
// by quoted texts, outside quoted texts and names.
std::string quoteHashDates(const std::string& sql);

} // namespace portalsim
