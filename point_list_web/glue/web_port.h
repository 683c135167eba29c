// The library's port as the page's glue has it (step.h): what the library
// writes to stdout reaches the step it belongs to, and the demo's code page
// 949 texts are read by the browser's decoder. One for every part of the
// glue, as there is one stdout.
#ifndef WEB_PORT_H
#define WEB_PORT_H

#include "step.h"

// The port. Can't fail.
LibraryPort WebLibraryPort();

#endif
