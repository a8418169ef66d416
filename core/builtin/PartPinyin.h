#pragma once

#include "text/PartReadings.h"

namespace zelk::builtin {

// The readings of the parts the shipped sets write (data/part-readings.tsv),
// built in.
const text::PartReadings& PartPinyin();

}  // namespace zelk::builtin
