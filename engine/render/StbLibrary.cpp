// stb's implementation, compiled into this module only in the fuzz build, so the fuzzer's
// coverage and the sanitizers reach inside it, and in the browser build, which has no system
// libraries (elsewhere the system's libstb provides it).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
