#pragma once
// Whole-file reads and crash-safe writes for everything the game keeps on disk.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes the text to a temp file of its own in the same folder (file + ".tmp-PID-N",
// created exclusively), flushes it to disk, then renames it over the file: a crash at any
// point leaves either the old file or the new one, never half of either, and writers racing
// on one file each put a whole text in place. Missing parent folders are created. On failure
// returns false, the old file is untouched, the temp file is gone and *error (when given)
// says what went wrong.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text,
                     std::string* error = nullptr);

// Removes the temp files that writes killed half-way left in `folder` (names ending in
// ".tmp-PID-N"), and returns how many. Only for a folder no other writer is using, such as
// the data folder while this game holds its lock: a live writer's temp file would go too.
int RemoveLeftTemps(const std::filesystem::path& folder);

// The whole content of a regular file; nullopt when it is missing, cannot be read or is
// anything else (a FIFO, a device, a folder: reading one could wait or run forever), and
// then *error (when given) says why, naming the file. Every file the game or a tool reads
// goes through here.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
