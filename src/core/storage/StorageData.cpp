/*
 * Turns the save record into bytes and back through the shared binary record functions.
 */
#include "core/storage/StorageData.h"

namespace gf {

std::string EncodeStorageData(const StorageData& data) {
    return WriteBinaryRecord(data);
}

StorageData DecodeStorageData(std::string_view bytes) {
    return ReadBinaryRecord<StorageData>(bytes);
}

} // namespace gf
