// zv::StoreError: the one exception the progress store throws.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace zv {

/// Raised when the progress store cannot be opened, read or written; what() is a full sentence
/// fit to show the player and names the file involved.
class StoreError : public std::runtime_error {
public:
    /// An error with a message and, when a damaged store file was moved aside, where it now lies.
    explicit StoreError(const std::string& message, std::filesystem::path damagedCopy = {});

    /// True when progress.db was not a usable store: it was kept under damagedCopy() and a new,
    /// empty store was started and is open.
    bool wasRecovered() const;
    /// Where the damaged store file was kept (empty unless wasRecovered()).
    const std::filesystem::path& damagedCopy() const;

private:
    std::filesystem::path damagedCopy_;
};

} // namespace zv
