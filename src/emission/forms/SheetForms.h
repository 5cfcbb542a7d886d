#pragma once

#include "platform/report/ReportFormDescription.h"

#include <optional>

// The form of a sheet model that prints through a fixed form; nullopt for the designer
// models (4 is fixed: its stored layout) and unknown codes.
std::optional<ReportFormDescription> fixedSheetForm(int modelCode);

// The model codes that fixedSheetForm() has a form for, in ascending order.
QList<int> fixedSheetModelCodes();

// The form whose blocks the model's layout designer places; nullopt for the other models.
std::optional<ReportFormDescription> variableSheetForm(int modelCode);

class ReportForm;

// Shows the installation's web address where a sheet prints it (the lines model's page header);
// forms without a place for it are left as they are.
void setPrintedWebAddress(ReportForm &form, const QString &address);
