// Hands the app's accessible tree and announcements to the page (shell/mirror.js), only when
// they changed.
#pragma once

#include "app/screen_mirror.h"

namespace web {

void PublishMirror(app::ScreenMirror& mirror);

}  // namespace web
