#pragma once

// Waits the given number of milliseconds while window events go on being handled, so the window
// stays responsive. The caller is responsible for refusing commands meanwhile.
void Pause(int milliseconds);
