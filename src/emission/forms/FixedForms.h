#pragma once

#include "platform/report/ReportFormDescription.h"

// The fixed sheet forms, one function each, grouped by how their cards share the page.
namespace sheetform {

// One card per sheet, its grids, lines or frames over the page.
ReportFormDescription formCar();
ReportFormDescription formCar2();
ReportFormDescription formCar3();
ReportFormDescription formCar4a6();
ReportFormDescription formCar10();

// Several cards per sheet in page columns.
ReportFormDescription formCar4();
ReportFormDescription formCar12();
ReportFormDescription formCar40();
ReportFormDescription formCarDuasG();
ReportFormDescription formCar66();

// Five cards per sheet, each with its side stub.
ReportFormDescription form15Can();
ReportFormDescription form20Can();
ReportFormDescription form25Can();
ReportFormDescription form5Dia();

// The kit sheets: a page header for the kit, the cards below it.
ReportFormDescription formCar12D();
ReportFormDescription formCar25D();

} // namespace sheetform
