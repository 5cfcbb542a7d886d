#pragma once

#include "platform/Clock.h"

// Waits the given number of milliseconds while window events go on being handled (see Clock::pause).
inline void Pause(int milliseconds, Clock::UserInput input = Clock::UserInput::Handled)
{
    Clock::pause(milliseconds, input);
}
