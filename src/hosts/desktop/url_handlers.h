// Whether the desktop has something that takes a link. Links go to the desktop's opener
// without waiting for it, so a machine with no browser, or none for the store's scheme, would
// otherwise fail unseen.
#pragma once

#include <string>

namespace desktop {

// True when the desktop names a handler for the link's scheme (the freedesktop query on
// Linux; elsewhere the opener is trusted). A query that has not answered within `seconds` is
// stopped (its whole process group) and counts as no handler.
bool DesktopHandles(const std::string& url, double seconds);

}  // namespace desktop
