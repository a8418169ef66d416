/*
 * Gives the part readings embedded in the program. They are parsed from the embedded file's bytes
 * on the first call and kept in one static for every later call.
 */
#include "builtin/PartPinyin.h"

#include "platform/EmbeddedFile.h"

ZELK_EMBED_FILE(zelk_part_readings, ZELK_PART_READINGS);

namespace zelk::builtin {

const text::PartReadings& PartPinyin() {
    static const text::PartReadings readings(std::string_view(
        zelk_part_readings_begin,
        static_cast<std::size_t>(zelk_part_readings_end - zelk_part_readings_begin)));
    return readings;
}

}  // namespace zelk::builtin
