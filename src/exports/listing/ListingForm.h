#pragma once

#include "platform/report/ReportFormDescription.h"

// The card listing report "TFormRel": a framed title, then one line per card of the listing table
// with its six-digit number, check digit and 25 number places, in Courier New so the places line up.
ReportFormDescription listingFormDescription();
