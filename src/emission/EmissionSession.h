#pragma once

#include "emission/PrintRun.h"

class EventSession;

// The emission of cards in this event, beside the event session: the one print run over the
// event's card bank, authentication codes and working folder, with the installation's web address
// for the sheets that print it. The request panel fills and shows the run; the designer windows
// compose and preview the same run and end it when they close, so none of them owns it.
class EmissionSession
{
public:
    explicit EmissionSession(const EventSession &event);
    EmissionSession(const EmissionSession &) = delete;
    EmissionSession &operator=(const EmissionSession &) = delete;

    PrintRun &printRun() { return m_run; }

private:
    PrintRun m_run;
};
