#include "app/features.h"

#include "core/core_commands.h"
#include "display/widgets/display_commands.h"
#include "files/widgets/files_commands.h"

namespace features {

// One explicit list: a new feature adds its line here, never to the window.
void install_all(shell::Shell &sh) {
    core::install(sh);
    display::install(sh);
    files::install(sh);
}

}  // namespace features
