// A file name taken for a file written later (a report's PDF): an empty file made exclusively, so that no
// other run picks the same name meanwhile, beside a hidden owner file that this process holds locked while
// the name is reserved. A reservation whose process died (killed mid-run) is recognised by its owner file
// no longer being locked, and its empty file is taken again by the next run instead of standing in the
// way as a name in use.
#pragma once

#include <filesystem>
#include <string_view>

namespace tespr {

// `base`, or "stem (2).ext", "stem (3).ext" and so on: the first name in `folder` that no file holds and no
// live process has reserved, reserved for this process. Another's file, even an empty one, is never
// taken. When no name can be reserved (the folder is not writable) the answer is `folder` / `base`,
// unreserved.
std::filesystem::path reserveFileName(const std::filesystem::path& folder, std::string_view base);

// Gives a reservation back: the file goes when nothing was written to it; a written file stays. A name
// this process did not reserve is only removed when it is empty.
void releaseFileName(const std::filesystem::path& file);

// The hidden owner file that marks `file` reserved.
std::filesystem::path reservationOwnerFile(const std::filesystem::path& file);

} // namespace tespr
