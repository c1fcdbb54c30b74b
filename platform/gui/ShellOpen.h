#pragma once

// Opens a document with the application the desktop associates with its type, as a double click in the file manager
// would. Which application that is, and whether it shows the file, is up to the desktop.

#include <QString>

namespace zq::platform {

// False when the file does not exist or no handler accepted it.
bool openDocument(const QString& path);

} // namespace zq::platform
