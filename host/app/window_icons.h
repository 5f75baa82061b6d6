#pragma once
/* The window's icons as PNG files, rendered from the program's SVG icon at build time. */
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct sorvel_icon {
  const unsigned char* png;
  size_t size;
};
extern const struct sorvel_icon sorvel_window_icons[];
extern const size_t sorvel_window_icon_count;

#ifdef __cplusplus
}
#endif
