// Where the running program's executable lies, so that data installed beside it can be found
// wherever the program was installed or copied to.
#pragma once

#include <filesystem>

namespace engine {

/// The folder of the running executable (symbolic links resolved), or an empty path when the
/// platform cannot say.
std::filesystem::path ExecutableDirectory();

} // namespace engine
