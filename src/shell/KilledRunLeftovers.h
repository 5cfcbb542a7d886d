#pragma once

class WorkingFolder;

// Files that a killed run leaves in the working folder and that nothing would ever finish or
// remove: the temporary files of CARTGRAF exports cut short (CARTGRAF1.CSV.a1B2c3) and the lock of
// the installation settings (quinara.ini.lock). Called at start-up once the running-copy lock is
// held; a file still in use by another process (an export of the command-line tool running beside
// the window, say) is left alone.
void removeKilledRunLeftovers(const WorkingFolder &folder);
