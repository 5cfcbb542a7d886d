#pragma once

#include "platform/report/ReportFormDescription.h"

#include <QDate>

// The printed list of the lucky spin (TFormRelGiro): a header with the day it was printed, then one
// line per card drawn, in prize order. It prints even when no card was drawn yet.
ReportFormDescription spinListFormDescription();

void fillSpinList(ReportForm &form, const QDate &printedOn);
