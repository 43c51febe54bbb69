#pragma once

// Inside the parser: one reading of a normalised full name, rule by rule.
// ParseFullName (NameReading.cpp) reads a name with it until the parts read
// back as themselves.

#include "contacts/names/NameCorrectionFunctions.h"

namespace kw::contacts::names {

// The parts of a text already normalised with NormalizeNameString.
ParsedName parseOnce(const NameWordTables &words, const QString &normalized, bool checkBusiness);

} // namespace kw::contacts::names
