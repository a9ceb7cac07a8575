#pragma once

// The kinds of panel buttons, by the parameter id of their row.

#include <cstring>
#include <initializer_list>

// On/off buttons flip their parameter and are lit while it is above 0.5.
inline bool isOnOffButtonId(const char* paramId)
{
    for (const char* id : {"wave_pulse", "wave_saw", "key_on", "arp", "smooth", "sync", "plate_hold", "mono"})
        if (std::strcmp(paramId, id) == 0)
            return true;
    return false;
}
