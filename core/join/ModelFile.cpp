/*
 * Writes the character model's arrays into one binary file and reads them back. The file holds a
 * 64-byte header (magic at 0, format version at 8, byte-order mark at 12, the source checksum from
 * 16, the array count at 48), then one 16-byte table slot per array, the arrays each starting on a
 * multiple of 8, and last an 8-byte checksum of everything before it. WriteModelFile lays this
 * out, and ReadModelFile checks header and trailer, then points views into the bytes and checks
 * the small arrays fit together. Each refusal is a ModelFault whose code ModelFaultName names.
 */
#include "join/ModelFile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/Checksum.h"

namespace zelk::join {

namespace {

constexpr std::string_view kMagic = "ZELKJOIN";
// Stored in native order; read on a machine of the other byte order it no longer equals this
// value.
constexpr std::uint32_t kByteOrderMark = 0x01020304;
constexpr std::size_t kHeaderSize = 64;
// Each slot is an 8-byte offset from the start of the file, then an 8-byte length counted in
// uint32 elements, not bytes.
constexpr std::size_t kTableSize = kModelArrayCount * 16;
constexpr std::size_t kTrailerSize = 8;

static_assert(std::endian::native == std::endian::little,
              "model files are little-endian, as the machines that run the program");

// Copies raw bytes, so out must already reach at + sizeof value.
template <typename T>
void Put(std::string& out, std::size_t at, T value) {
    std::memcpy(out.data() + at, &value, sizeof value);
}

// memcpy allows any alignment; the caller must have checked that at + sizeof(T) lies within bytes.
template <typename T>
T Get(std::span<const std::byte> bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// This order is the file's layout: slot i holds this array, and the reading ArraysOf builds Views
// from the slots in the same order.
std::array<const std::vector<std::uint32_t>*, kModelArrayCount> ArraysOf(
    const CharacterModelArrays& a) {
    return {&a.bmpIds,          &a.otherCharacters, &a.otherIds,        &a.counts,
            &a.firstFollower,   &a.followers,       &a.firstHistory,    &a.historyPrevious,
            &a.firstTriple,     &a.triples,         &a.alternativeKeys, &a.firstAlternative,
            &a.alternativeParts};
}

// An index array must run from 0 up to the end of what it indexes.
bool IsIndexOver(std::span<const std::uint32_t> index, std::size_t size) {
    return !index.empty() && index.front() == 0 && index.back() == size &&
           std::is_sorted(index.begin(), index.end());
}

}  // namespace

const char* ModelFaultName(ModelFaultCode fault) {
    switch (fault) {
        case ModelFaultCode::Unreadable:
            return "ModelUnreadable";
        case ModelFaultCode::NotAModel:
            return "ModelNotAModel";
        case ModelFaultCode::CutShort:
            return "ModelCutShort";
        case ModelFaultCode::ByteOrder:
            return "ModelByteOrder";
        case ModelFaultCode::OtherVersion:
            return "ModelOtherVersion";
        case ModelFaultCode::Damaged:
            return "ModelDamaged";
        case ModelFaultCode::OtherBuild:
            return "ModelOtherBuild";
    }
    // Reached only for a value outside the enumerators.
    return "ModelUnreadable";
}

std::string WriteModelFile(const CharacterModelArrays& arrays, const SourceChecksum& source) {
    // Header and table start zeroed, so unused header bytes are zero and each slot is filled as
    // its array is appended.
    std::string out(kHeaderSize + kTableSize, '\0');
    std::memcpy(out.data(), kMagic.data(), kMagic.size());
    Put(out, 8, kModelFormatVersion);
    Put(out, 12, kByteOrderMark);
    std::memcpy(out.data() + 16, source.data(), source.size());
    Put(out, 48, static_cast<std::uint32_t>(kModelArrayCount));
    std::size_t slot = kHeaderSize;
    for (const std::vector<std::uint32_t>* array : ArraysOf(arrays)) {
        // Pads to the next multiple of 8 (a size of 100 becomes 104), so every offset passes the
        // reader's offset % 8 check.
        out.resize((out.size() + 7) / 8 * 8, '\0');
        // The offset is taken after padding, so it is exactly where the array's bytes begin.
        Put(out, slot, static_cast<std::uint64_t>(out.size()));
        Put(out, slot + 8, static_cast<std::uint64_t>(array->size()));
        slot += 16;
        out.append(reinterpret_cast<const char*>(array->data()), array->size() * 4);
    }
    // The trailer starts on a multiple of 8; the checksum covers header, table, arrays and padding
    // alike.
    out.resize((out.size() + 7) / 8 * 8, '\0');
    const std::uint64_t checksum =
        base::Checksum64(std::as_bytes(std::span(out.data(), out.size())));
    out.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
    return out;
}

namespace {

// A fault of the named model file.
[[noreturn]] void Fail(std::string_view name, ModelFaultCode fault, const std::string& what) {
    throw ModelFault(fault, "the join model '" + std::string(name) + "' " + what);
}

// The header and the trailer: the file is a model of this program, of this
// format and byte order, whole, and (when expected is given) of this build.
void CheckHeader(std::span<const std::byte> bytes, std::string_view name,
                 const SourceChecksum* expected) {
    // The magic is checked before the size, so a short file of another kind is reported as no
    // model rather than cut short.
    if (bytes.size() < kMagic.size() ||
        std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
        Fail(name, ModelFaultCode::NotAModel, "is no model file of this program");
    }
    // The least a file can be: header, full table and trailer, even with every array empty.
    if (bytes.size() < kHeaderSize + kTableSize + kTrailerSize)
        Fail(name, ModelFaultCode::CutShort, "is cut short; build or install it again");
    if (Get<std::uint32_t>(bytes, 12) != kByteOrderMark) {
        Fail(name, ModelFaultCode::ByteOrder,
             "was written in another byte order than this machine's");
    }
    if (const auto version = Get<std::uint32_t>(bytes, 8); version != kModelFormatVersion) {
        Fail(name, ModelFaultCode::OtherVersion,
             "has format " + std::to_string(version) + ", and this program reads format " +
                 std::to_string(kModelFormatVersion) + "; build or install it again");
    }
    // Every byte counts: a file cut short or changed anywhere is refused.
    const std::span<const std::byte> body = bytes.first(bytes.size() - kTrailerSize);
    // The stored checksum is the last 8 bytes, which begin at body.size().
    if (base::Checksum64(body) != Get<std::uint64_t>(bytes, body.size())) {
        Fail(name, ModelFaultCode::Damaged,
             "is damaged or cut short (its checksum does not match); build or install it again");
    }
    if (Get<std::uint32_t>(bytes, 48) != kModelArrayCount)
        Fail(name, ModelFaultCode::Damaged, "is damaged (its array table)");
    // A null expected skips the build check.
    if (expected && std::memcmp(bytes.data() + 16, expected->data(), expected->size()) != 0) {
        Fail(name, ModelFaultCode::OtherBuild,
             "comes from another build of the program (it was made from other counts); build "
             "or install it again");
    }
}

// The arrays where they lie, as the table places them.
CharacterModel::Views ArraysOf(std::span<const std::byte> bytes, std::string_view name) {
    // Arrays are bounded by the body, so none reaches into the trailer.
    const std::span<const std::byte> body = bytes.first(bytes.size() - kTrailerSize);
    std::array<std::span<const std::uint32_t>, kModelArrayCount> arrays;
    for (std::size_t i = 0; i < kModelArrayCount; ++i) {
        const auto offset = Get<std::uint64_t>(bytes, kHeaderSize + 16 * i);
        const auto length = Get<std::uint64_t>(bytes, kHeaderSize + 16 * i + 8);
        // Dividing instead of computing offset + 4 * length cannot overflow: with a body of 1000
        // bytes and offset 992, at most 2 elements fit.
        if (offset % 8 != 0 || offset > body.size() || length > (body.size() - offset) / 4)
            Fail(name, ModelFaultCode::Damaged,
                 "is cut short or damaged; build or install it again");
        arrays[i] = {reinterpret_cast<const std::uint32_t*>(bytes.data() + offset),
                     static_cast<std::size_t>(length)};
    }
    return CharacterModel::Views{arrays[0],  arrays[1],  arrays[2], arrays[3], arrays[4],
                                 arrays[5],  arrays[6],  arrays[7], arrays[8], arrays[9],
                                 arrays[10], arrays[11], arrays[12]};
}

}  // namespace

CharacterModel ReadModelFile(std::span<const std::byte> bytes, std::shared_ptr<const void> owner,
                             std::string_view name, const SourceChecksum* expected) {
    CheckHeader(bytes, name, expected);
    const CharacterModel::Views views = ArraysOf(bytes, name);
    // The small arrays are checked whole; the large ones at every use.
    if (views.bmpIds.size() != 0x10000 || views.otherIds.size() != views.otherCharacters.size() ||
        views.counts.empty() || views.firstFollower.size() != views.counts.size() + 1 ||
        views.firstHistory.size() != views.counts.size() + 1 ||
        views.firstTriple.size() != views.historyPrevious.size() + 1 ||
        !IsIndexOver(views.firstFollower, views.followers.size()) ||
        !IsIndexOver(views.firstHistory, views.historyPrevious.size()) ||
        views.firstAlternative.size() != views.alternativeKeys.size() + 1 ||
        !IsIndexOver(views.firstAlternative, views.alternativeParts.size()) ||
        !std::is_sorted(views.alternativeKeys.begin(), views.alternativeKeys.end())) {
        Fail(name, ModelFaultCode::Damaged,
             "is damaged (its arrays do not fit together); build or install it again");
    }
    // owner is handed on with the views, which point into bytes rather than holding copies.
    return CharacterModel(views, std::move(owner));
}

// Each byte comes from two digits, high first: "1f" gives 0x1F. Either case is accepted; any other
// character, or a length other than 64, throws invalid_argument.
SourceChecksum ParseChecksum(std::string_view hex) {
    SourceChecksum checksum{};
    if (hex.size() != 64) throw std::invalid_argument("a checksum is 64 hexadecimal digits");
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument("a checksum is 64 hexadecimal digits");
    };
    for (std::size_t i = 0; i < checksum.size(); ++i)
        checksum[i] = static_cast<std::uint8_t>(digit(hex[2 * i]) << 4 | digit(hex[2 * i + 1]));
    return checksum;
}

}  // namespace zelk::join
