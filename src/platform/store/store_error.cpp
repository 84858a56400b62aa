/*
 * Carries the store's failure message with the path of the moved-aside file; a non-empty path
 * alone marks a recovered store.
 */
#include "platform/store/store_error.hpp"

#include <utility>

namespace zv {

StoreError::StoreError(const std::string& message, std::filesystem::path damagedCopy)
    : std::runtime_error(message), damagedCopy_(std::move(damagedCopy)) {}

bool StoreError::wasRecovered() const { return !damagedCopy_.empty(); }

const std::filesystem::path& StoreError::damagedCopy() const { return damagedCopy_; }

} // namespace zv
