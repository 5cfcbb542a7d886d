#pragma once

#include "emission/PrintRun.h"

class CardBank;
class WorkingFolder;
struct CardAuthenticator;

// The emission of cards in this event, beside the event session: the one print run over the
// event's card bank, authentication codes and working folder, with the installation's web address
// for the sheets that print it. The request panel fills and shows the run; the designer windows
// compose and preview the same run and end it when they close, so none of them owns it.
class EmissionSession
{
public:
    EmissionSession(const CardBank &bank, const CardAuthenticator &authenticator, const WorkingFolder &folder,
                    const QString &webAddress);
    EmissionSession(const EmissionSession &) = delete;
    EmissionSession &operator=(const EmissionSession &) = delete;

    PrintRun &printRun() { return m_run; }

private:
    PrintRun m_run;
};
