// The save reader on arbitrary bytes: it reads a record or fails with its own error, and whatever it
// reads writes back to bytes that read to the same record.

#include "core/storage/StorageData.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    gf::StorageData record;
    try {
        record = gf::DecodeStorageData(bytes);
    } catch (const gf::BinaryRecordError&) {
        return 0;
    }
    std::string written = gf::EncodeStorageData(record);
    if (gf::EncodeStorageData(gf::DecodeStorageData(written)) != written) std::abort();
    return 0;
}
