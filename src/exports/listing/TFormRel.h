#pragma once

#include "platform/report/ReportForm.h"

// The card listing report: a framed title, then one line per card of the listing table with
// its six-digit number, check digit and 25 number places, in Courier New so the places line up.
class TFormRel : public ReportForm
{
public:
    TFormRel();
};
