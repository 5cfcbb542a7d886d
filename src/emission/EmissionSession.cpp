/*
 * Builds the session's one print run over the bank, authenticator and folder, then hands it the
 * web address.
 */
#include "emission/EmissionSession.h"

EmissionSession::EmissionSession(const CardBank &bank, const CardAuthenticator &authenticator,
                                 const WorkingFolder &folder, const QString &webAddress)
    : m_run(bank, authenticator, folder)
{
    m_run.setWebAddress(webAddress);
}
