#include "emission/EmissionSession.h"

#include "shell/EventSession.h"

EmissionSession::EmissionSession(const EventSession &event)
    : m_run(event.cardBank(), event.authenticator(), event.folder())
{
    m_run.setWebAddress(event.settings().webAddressLabel);
}
