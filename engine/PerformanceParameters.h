#pragma once

// The performance settings a preset load leaves alone, in the order they are restored.
inline constexpr const char* performanceParameterIds[16] = {
    "key_root", "key_scale", "key_on", "key_host", "arp",      "transpose",  "spread",     "invert",
    "strum",    "smooth",    "sync",   "mod_oct",  "ext_mode", "plate_hold", "plate_mode", "mono"};
